#!/usr/bin/env bash
# A setup file with the defaults (DisplayMode 30, directory "B:"), so that the run starts without a message.
printf '\x1e\x00\x02\x00B:' > KORVANE.CFG

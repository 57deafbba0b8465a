#!/usr/bin/env bash
# The defaults in a setup file: DisplayMode 30, directory "B:".
printf '\x1e\x00\x02\x00B:' > KORVANE.CFG

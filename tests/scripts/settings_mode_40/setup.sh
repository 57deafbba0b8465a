#!/usr/bin/env bash
# DisplayMode 40, which only a setup file can hold, with a tail after the directory.
printf '\x28\x00\x02\x00A:tail' > KORVANE.CFG

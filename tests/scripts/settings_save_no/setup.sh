#!/usr/bin/env bash
# An EGA setup with a tail after the directory, kept to compare afterwards.
printf '\x01\x00\x02\x00A:tail' > KORVANE.CFG
cp KORVANE.CFG ../original.cfg

#!/usr/bin/env bash
# A setup file (display mode 30, drawings in B:) and one drawing, EVIL.KVN, from 1994.
set -e
printf '\036\000\002\000B:' > KORVANE.CFG
mkdir -p drawings
cp KORVANE.TMP drawings/EVIL.KVN
touch -d "1994-03-05 12:00" drawings/EVIL.KVN  # a date the expected screens can show

#!/usr/bin/env bash
# A setup file (display mode 30, drawings in B:) and three drawings.
set -e
printf '\036\000\002\000B:' > KORVANE.CFG
mkdir -p drawings
for name in HOUSE BRIDGE TOWER; do
  printf '%s' "$name" > "drawings/$name.KVN"
  touch -d "1994-03-05 12:00" "drawings/$name.KVN"
done

#!/usr/bin/env bash
# EGA colours, drawings in B:, and three drawings of fixed sizes and dates.
set -e
printf '\001\000\002\000B:' > KORVANE.CFG
mkdir -p drawings
for i in 1 2 3; do
  head -c $((i * 100)) /dev/zero > "drawings/PART0$i.KVN"
  touch -d "1991-0$i-1$i 12:00" "drawings/PART0$i.KVN"
done

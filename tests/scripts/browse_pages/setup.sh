#!/usr/bin/env bash
# A setup file (EGA colours, drawings in B:) and 39 drawings of fixed sizes and dates.
set -e
printf '\001\000\002\000B:' > KORVANE.CFG
mkdir -p drawings
for i in $(seq 1 39); do
  file=$(printf 'drawings/PART%02d.KVN' "$i")
  head -c $((i * 37)) /dev/zero > "$file"
  touch -d "$((1988 + i % 20))-$(printf %02d $((i % 12 + 1)))-$(printf %02d $((i % 28 + 1))) 12:00" "$file"
done

#!/usr/bin/env bash
# A saved drawing of two lines on a blue background, turned 45, tipped 30,
# with move unit 500, line colour 4 and a window of -1500..1500.
set -e
printf "\x01\x00\x02\x00B:" > KORVANE.CFG
i16() {
  local v=$(($1 & 0xFFFF))
  printf "\\x$(printf %02x $((v & 0xFF)))\\x$(printf %02x $((v >> 8)))"
}
ints() { for v in "$@"; do i16 "$v"; done; }
mkdir -p drawings
{
  printf '\x06\x00VER5-0'
  printf '\x00\x80\xbb\xc4\x00\x80\xbb\xc4\x00\x80\xbb\x44\x00\x80\xbb\x44'  # window -1500 -1500 1500 1500
  ints 1 2 0 0 16000 12750 1000                     # background blue, axes, reserved, slots 12 13 14 42
  ints 1 2 3 4 5 20 7 56 57 58 59 60 61 62 63       # palette
  ints 100 200 300 100 200 300                      # anchor, position
  ints 4 1 45 30 15 100 8 1 500                     # line colour, plane, turn, tip, steps, zoom, hasImage, move unit
  printf '\x66\x66\x66\x3f'                         # scale factor 0.9
  ints -1 2 2 2 2 1000 50 1                         # line style, reserved, slot 45, kept setting, group
  ints 2  1 2 4 -1 1 0 0  2 3 4 -1 1 0 0           # two lines
  ints 3  0 0 0  1000 0 0  1000 1000 0              # three points
  ints 0                                            # no rows
  for _ in $(seq 120); do printf '\x02\x00[]'; done
} > drawings/BLUE.KVN
touch -d '2024-03-05 10:20:30' drawings/BLUE.KVN

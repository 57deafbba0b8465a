#!/usr/bin/env bash
# A drawing of one line and 5999 points: its point table fills before its line table.
printf "\x01\x00\x02\x00B:" > KORVANE.CFG
mkdir -p drawings
i16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
{
  printf '\x06\x00VER5-0'
  printf '\x00\x80\x3b\xc5\x00\x80\x3b\xc5\x00\x80\x3b\x45\x00\x80\x3b\x45'  # window -3000 -3000 3000 3000
  for v in 0 2 0 0 16000 12750 1000 1 2 3 4 5 20 7 56 57 58 59 60 61 62 63 0 0 0 0 0 0 15 1 30 20 15 100 8 1 200; do
    i16 "$v"
  done
  printf '\x66\x66\x66\x3f'  # scale factor 0.9
  for v in -1 2 2 2 2 1000 50 1; do i16 "$v"; done
  for v in 1 1 2 15 -1 1 0 0; do i16 "$v"; done             # L = 1: points 1 and 2
  i16 5999
  head -c $((5999 * 6)) /dev/zero                            # every point at the origin
  i16 0                                                       # A = 0
  for k in $(seq 120); do printf '\x02\x00[]'; done
} > drawings/DENSE.KVN
touch -d '2024-03-05 10:20:30' drawings/DENSE.KVN

#!/usr/bin/env bash
# A drawing that ends inside its last name.
printf "\x01\x00\x02\x00B:" > KORVANE.CFG
mkdir -p drawings
i16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
{
  printf '\x06\x00VER5-0'
  printf '\x00\x80\x3b\xc5\x00\x80\x3b\xc5\x00\x80\x3b\x45\x00\x80\x3b\x45'  # window -3000 -3000 3000 3000
  head -c 94 /dev/zero
  for v in 0 0 0; do i16 "$v"; done                          # L = 0, P = 0, A = 0
  for k in $(seq 119); do printf '\x02\x00[]'; done
  printf '\x05\x00LAS'                                        # five bytes promised, three there
} > drawings/CUT.KVN
touch -d '2024-03-05 10:20:30' drawings/CUT.KVN

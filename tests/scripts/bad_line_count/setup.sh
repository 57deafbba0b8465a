#!/usr/bin/env bash
# A drawing file whose header is sound but which claims 5000 lines.
printf "\x01\x00\x02\x00B:" > KORVANE.CFG
mkdir -p drawings
{
  printf '\x06\x00VER5-0'
  printf '\x00\x80\x3b\xc5\x00\x80\x3b\xc5\x00\x80\x3b\x45\x00\x80\x3b\x45'  # window -3000 -3000 3000 3000
  head -c 94 /dev/zero
  printf '\x88\x13'  # 5000 lines
} > drawings/HUGE.KVN
touch -d '2024-03-05 10:20:30' drawings/HUGE.KVN

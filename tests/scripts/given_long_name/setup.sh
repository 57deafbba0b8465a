#!/usr/bin/env bash
# EGA, drawings in B:; two drawings under long names in a folder of their own.
printf "\x01\x00\x02\x00B:" > KORVANE.CFG
cp KORVANE.CFG ../setup.before
mkdir -p "My Drawings"
for name in "My House.kvn" "bridge-final.kvn"; do
  cp KORVANE.TMP "My Drawings/$name"
  touch -d '2024-03-05 10:20:30' "My Drawings/$name"
done

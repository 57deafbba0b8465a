#!/usr/bin/env bash
# Drawings under long host names beside one under its own 8.3 name, and a
# hidden host file that is not listed.
printf "\x01\x00\x02\x00B:" > KORVANE.CFG
mkdir -p drawings
for name in "My House.kvn" "bridge-final.kvn" "HOUSE.KVN" ".hidden.kvn"; do
  cp KORVANE.TMP "drawings/$name"
  touch -d '2024-03-05 10:20:30' "drawings/$name"
done

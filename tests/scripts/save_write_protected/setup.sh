#!/usr/bin/env bash
# A drawing that the user may not write over.
printf "\x01\x00\x02\x00B:" > KORVANE.CFG
mkdir -p drawings
cp KORVANE.TMP drawings/LOCKED.KVN
chmod 444 drawings/LOCKED.KVN
touch -d '2024-03-05 10:20:30' drawings/LOCKED.KVN
cp drawings/LOCKED.KVN ../locked.before

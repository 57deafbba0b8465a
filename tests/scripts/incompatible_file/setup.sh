#!/usr/bin/env bash
printf "\x01\x00\x02\x00B:" > KORVANE.CFG
mkdir -p drawings
printf 'These are not the drawings you are looking for.\n' > drawings/NOTES.KVN
touch -d '2024-03-05 10:20:30' drawings/NOTES.KVN

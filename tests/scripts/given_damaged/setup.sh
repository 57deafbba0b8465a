#!/usr/bin/env bash
# A drawing cut short after its header: the load fails part-way.
printf "\x01\x00\x02\x00B:" > KORVANE.CFG
mkdir -p "Old Work"
head -c 100 KORVANE.TMP > "Old Work/cut short.kvn"

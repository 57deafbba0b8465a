#!/usr/bin/env bash
# A drawing under a name without the drawing extension.
printf "\x01\x00\x02\x00B:" > KORVANE.CFG
cp KORVANE.TMP drawings.txt

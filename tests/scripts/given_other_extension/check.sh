#!/usr/bin/env bash
[ ! -e "$OUT/after.txt" ] && [ ! -e "$OUT/final.txt" ] && cmp KORVANE.TMP drawings.txt

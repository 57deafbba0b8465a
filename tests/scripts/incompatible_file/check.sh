#!/usr/bin/env bash
# The program ended after the key: nothing later was read.
[ ! -e "$OUT/after.txt" ] && [ ! -e "$OUT/final.txt" ]

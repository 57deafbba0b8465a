#!/usr/bin/env bash
# QUIT, YES ends the program: the keys after it are never read.
[ ! -e "$OUT/after.txt" ] && [ ! -e "$OUT/final.txt" ]

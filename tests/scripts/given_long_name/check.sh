#!/usr/bin/env bash
# The long-named file holds the line; nothing else changed, the setup file included.
set -e
file="My Drawings/My House.kvn"
[ "$(head -c 8 "$file" | tail -c 6)" = VER5-0 ]
[ "$(od -An -t d2 -j 118 -N 2 "$file" | tr -d ' ')" = 1 ]
[ "$(LC_ALL=C ls -A "My Drawings" | tr '\n' '|')" = "My House.kvn|bridge-final.kvn|" ]
cmp KORVANE.TMP "My Drawings/bridge-final.kvn"
cmp KORVANE.CFG ../setup.before
# 3D DRAW listed that folder under short names (the saved one with today's date).
row=$(sed -n 4p "$OUT/listing.txt")
[[ $row == *"BRIDGE~1        125     03/05/24"* && $row == *"MYHOUS~1        630"* ]]

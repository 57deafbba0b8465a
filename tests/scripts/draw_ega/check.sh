#!/usr/bin/env bash
# The drawing file holds 3 lines and 6 points: 120 header bytes, 3 x 14, 2 + 6 x 6,
# 2 for no rows, 120 name strings "[]" of 4 bytes each.
set -e
[ "$(stat -c %s drawings/HOUSE.KVN)" = 682 ]
grep -q 'HOUSE  *682  *[0-9][0-9]/[0-9][0-9]/[0-9][0-9]' "$OUT/listing.txt"
# Opened again, the drawing screen is the one that was left: lines, colours, cursor and view.
cmp "$OUT/new_view.png" "$OUT/reopened.png"

#!/usr/bin/env bash
# The saved drawing holds the 9 lines left after ERASE LN, moved and scaled:
# every x flattened at 7000 by RIGHT and brought back to 1000 by LEFT, then
# halved and enlarged to 750; y and z moved by 200, halved and enlarged, and
# y halved once more by HEIGHT (637.5 stored as 638, the even neighbour).
set -e
file=drawings/HOUSE.KVN
field() { od -An -t d2 -j "$1" -N "$2" "$file" | tr -s ' \n' ' ' | sed 's/^ //;s/ $//'; }
[ "$(field 96 2)" = 1500 ]                                    # the move unit typed with SPECIFY
[ "$(od -An -t x1 -j 98 -N 4 "$file" | tr -d ' \n')" = 0000003f ]  # the scale factor 0.5
[ "$(field 118 2)" = 9 ]                                      # lines
points=$((120 + 9 * 14))
[ "$(field $points 2)" = 18 ]
expected="750 75 150 750 450 150 750 450 150 750 638 525 750 450 900 750 75 900 750 75 900 750 75 900
750 75 900 750 75 150 750 75 150 750 450 150 750 450 150 750 638 525 750 638 525 750 450 900 750 450 900 750 75 900"
[ "$(field $((points + 2)) 108)" = "$(echo $expected)" ]
# Opened again, the drawing screen is the one that was left.
cmp "$OUT/image.png" "$OUT/reopened.png"

#!/usr/bin/env bash
# The template is the header and a line count of 0; the new drawing saved from
# it has the blue drawing's background, angles and move unit, the template's
# window, line colour 1 and no lines.
set -e
int() { od -A n -t d2 -j "$1" -N 2 "$2" | tr -d ' '; }
real() { od -A n -t f4 -j "$1" -N 4 "$2" | tr -d ' '; }
[ "$(stat -c %s KORVANE.TMP)" = 125 ]
[ "$(head -c 13 KORVANE.TMP | tail -c 11)" = TEMPLATE-V5 ]
new=drawings/NEW.KVN
for at in 8 12; do [ "$(real $at $new)" = -3000 ]; done
for at in 16 20; do [ "$(real $at $new)" = 3000 ]; done
[ "$(int 24 $new)" = 1 ]    # background blue
[ "$(int 80 $new)" = 1 ]    # line colour
[ "$(int 84 $new)" = 45 ]   # turn
[ "$(int 86 $new)" = 30 ]   # tip
[ "$(int 96 $new)" = 500 ]  # move unit
[ "$(int 94 $new)" = 0 ]    # no image
[ "$(int 118 $new)" = 0 ]   # no lines

#!/usr/bin/env bash
# Exactly 2 + 2 + 8 bytes: DisplayMode 3, length 8, "C:\PLANS"; no other file.
set -e
printf '\x03\x00\x08\x00C:\\PLANS' > "$OUT/expected.cfg"
cmp KORVANE.CFG "$OUT/expected.cfg"
[ "$(LC_ALL=C ls -A | tr '\n' ' ')" = "KORVANE.CFG KORVANE.TMP drawings " ]

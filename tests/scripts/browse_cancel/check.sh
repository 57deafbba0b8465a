#!/usr/bin/env bash
# Esc restores the main menu exactly: the same text and the same pixels as before 3D DRAW.
cmp -s "$OUT/before.txt" "$OUT/final.txt" && cmp -s "$OUT/before.png" "$OUT/final.png"

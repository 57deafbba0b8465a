#!/usr/bin/env bash
set -e
cmp "$OUT/before.png" "$OUT/after_full_screen.png"
cmp "$OUT/before.png" "$OUT/after_black_on_white.png"

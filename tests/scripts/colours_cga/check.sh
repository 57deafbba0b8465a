#!/usr/bin/env bash
# In black and white a new background is stored without a repaint.
set -e
cmp "$OUT/colours.png" "$OUT/back_set.png"

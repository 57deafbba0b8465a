#!/usr/bin/env bash
# COLR BARS gives back the screen exactly, COLORS menu and markers included;
# opened again, the drawing shows the background, palette and line colours it
# was saved with, as its repaint before saving did.
set -e
cmp "$OUT/before_bars.png" "$OUT/after_bars.png"
cmp "$OUT/image.png" "$OUT/reopened.png"

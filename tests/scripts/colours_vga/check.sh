#!/usr/bin/env bash
# Opened again, the drawing shows the background, palette and line colours it
# was saved with, as its repaint before saving did.
set -e
cmp "$OUT/image.png" "$OUT/reopened.png"

#!/usr/bin/env bash
# Opened again, the drawing is seen through the window it was saved with.
set -e
cmp "$OUT/before_save.png" "$OUT/reopened.png"

#!/usr/bin/env bash
# Makes the metainfo's screenshot, the drawing screen in VGA with a small
# house, with the program itself: packaging/screenshots/drawing-screen.png.
# Usage: packaging/make-screenshot.sh build/src/korvane
set -euo pipefail
korvane=$(realpath "${1:?usage: make-screenshot.sh PATH/TO/korvane}")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '\x03\x00\x02\x00B:' > "$work/KORVANE.CFG"  # VGA, drawings in B:
cp "$(dirname "$korvane")/../share/korvane/KORVANE.TMP" "$work/"
# Two gable ends and the lines between them, as the house of the key-script tests.
"$korvane" --headless --nosound --cwd "$work" --out "$work" --keys-text \
'{Enter}house{Enter}{Down}{Down}{Down}{Enter}{F9}
{Right}{Right}{Enter}{Up}{Up}{Enter}{Home}{Enter}{End}{Enter}{Down}{Down}{Enter}
d{Right}{Right}{Enter}dd
{Right}{Right}{Enter}{Up}{Up}{Enter}{Home}{Enter}{End}{Enter}{Down}{Down}{Enter}
{Esc}{dump house}'
cp "$work/house.png" "$here/screenshots/drawing-screen.png"

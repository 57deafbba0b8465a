#!/usr/bin/env bash
# Makes the pictures of the README's "Your first drawing" with the program
# itself: the keys of doc/first-drawing.keys run headless on a first start
# (a new data folder, so in VGA from the setup the program came with), and
# three of its screens kept as doc/first-drawing/NAME.png.
# Usage: doc/make-pictures.sh build/src/korvane [OUT_FOLDER]
set -euo pipefail
korvane=$(realpath "${1:?usage: make-pictures.sh PATH/TO/korvane [OUT_FOLDER]}")
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-$here/first-drawing}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/dumps" "$out"
XDG_DATA_HOME="$work/data" "$korvane" --headless --nosound --out "$work/dumps" --keys "$here/first-drawing.keys"
# The drawing ends with five lines, the last one erased.
grep -q "LINE: 6" "$work/dumps/erased.txt" || { echo "make-pictures: the last line was not erased" >&2; exit 1; }
for picture in drawing plan-view select-last; do
  cp "$work/dumps/$picture.png" "$out/$picture.png"
done

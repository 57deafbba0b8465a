#!/usr/bin/env bash
# Makes the metainfo's screenshot, the drawing screen in VGA with the sample
# drawing HOUSE.KVN just opened, with the program itself:
# packaging/screenshots/drawing-screen.png.
# Usage: packaging/make-screenshot.sh build/src/korvane [OUT.png]
set -euo pipefail
korvane=$(realpath "${1:?usage: make-screenshot.sh PATH/TO/korvane}")
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-$here/screenshots/drawing-screen.png}
data="$(dirname "$korvane")/../share/korvane"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '\x03\x00\x02\x00B:' > "$work/KORVANE.CFG"  # VGA, drawings in B:
cp "$data/KORVANE.TMP" "$work/"
mkdir "$work/drawings"
cp "$data/samples/HOUSE.KVN" "$work/drawings/"
"$korvane" --headless --nosound --cwd "$work" --out "$work" --keys-text '{Enter}house{Enter}{dump house}'
cp "$work/house.png" "$out"

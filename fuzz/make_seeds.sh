#!/usr/bin/env bash
# Makes the seed corpora with the program itself, headless: drawings drawn
# with LINES and written by SAVE FILE, the default template the build writes,
# setup files written by SAVE SETUP; and the OBJ models with their material
# libraries and the DXF models that korvane export writes of those drawings.
# usage: fuzz/make_seeds.sh build/src/korvane build/share/korvane/KORVANE.TMP fuzz/corpus
set -euo pipefail
korvane=$(realpath "$1")
template=$(realpath "$2")
corpus=$3
mkdir -p "$corpus/drawing" "$corpus/template" "$corpus/setup" "$corpus/obj" "$corpus/dxf"

# Runs `keys` in a fresh program folder whose setup file says display `mode`
# and drawings in B:; prints the folder.
session() {
  local mode=$1 keys=$2 work
  work=$(mktemp -d)
  mkdir -p "$work/drawings"
  cp "$template" "$work/KORVANE.TMP"
  printf "\\x$(printf %02x "$mode")\\x00\\x02\\x00B:" > "$work/KORVANE.CFG"
  (cd "$work" && "$korvane" --headless --cwd . --out . --keys-text "$keys") > "$work/log" 2>&1
  echo "$work"
}

repeat() { local out="" i; for ((i = 0; i < $2; i++)); do out+=$1; done; printf '%s' "$out"; }

# A new drawing named `name`, LINES, `strokes`, Esc, SAVE FILE, the key after the message.
drawing() {
  local mode=$1 name=$2 strokes=$3 work
  work=$(session "$mode" "{Enter}$name{Enter}{Down}{Down}{Down}{Enter}$strokes{Esc}$(repeat '{Down}' 6){Enter}{Enter}")
  cp "$work/drawings/${name^^}.KVN" "$corpus/drawing/${name,,}.kvn"
  rm -rf "$work"
}

drawing 1 empty ''
drawing 1 house '{F9}{Right}{Right}{Enter}{Right}{Right}{Enter}{Up}{Up}{Enter}{Left}{Left}{Enter}'
drawing 3 zigzag "$(repeat '{Right}{Enter}{Up}{Enter}{Tab}{Down}{Enter}' 17)"
drawing 20 large "$(repeat '{Right}{Enter}{Left}{Up}{Enter}' 250)"
drawing 1 full "$(repeat '{Right}{Enter}{Left}{Enter}' 1500)"

cp "$template" "$corpus/template/default.tmp"

# SAVE SETUP as the program starts, and after DISPLAY VGA and DIRECTORY C:\PLANS.
setup() {
  local name=$1 keys=$2 work
  work=$(session 30 "$keys$(repeat '{Down}' 3){Enter}{Down}{Enter}{Enter}")
  cp "$work/KORVANE.CFG" "$corpus/setup/$name.cfg"
  rm -rf "$work"
}
setup start ''
setup vga_plans '{Down}{Down}{Down}{Enter}{Down}{Down}{Enter}{Down}{Down}{Enter}{Down}{Enter}C:\PLANS{Enter}'

for name in house zigzag large; do
  "$korvane" export "$corpus/drawing/$name.kvn" -o "$corpus/obj/$name.obj"
  "$korvane" export "$corpus/drawing/$name.kvn" -o "$corpus/dxf/$name.dxf"
done

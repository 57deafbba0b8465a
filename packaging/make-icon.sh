#!/usr/bin/env bash
# Makes the program's icon from the sample drawing HOUSE.KVN with the
# program's own SVG export: the drawing's solid lines (dashes would blur at
# icon sizes), bolder, cropped square on the drawing screen's black in a
# rounded frame: packaging/icons/korvane.svg.
# Usage: packaging/make-icon.sh build/src/korvane [OUT.svg]
set -euo pipefail
korvane=$(realpath "${1:?usage: make-icon.sh PATH/TO/korvane}")
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-$here/icons/korvane.svg}
sample="$(dirname "$korvane")/../share/korvane/samples/HOUSE.KVN"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$korvane" export "$sample" -o "$work/house.svg" --format svg

# The colour groups with their solid lines only, and the square about them.
awk '
  /^<g / { group = $0; lines = ""; next }
  /^<line / && !/stroke-dasharray/ {
    lines = lines $0 "\n"
    for (i = 1; i <= NF; ++i) if (match($i, /^[xy][12]="/)) {
      v = substr($i, 5); gsub(/[^0-9.-]/, "", v); v += 0
      if (substr($i, 1, 1) == "x") { if (!nx++ || v < x0) x0 = v; if (nx == 1 || v > x1) x1 = v }
      else { if (!ny++ || v < y0) y0 = v; if (ny == 1 || v > y1) y1 = v }
    }
    next
  }
  /^<\/g>/ { if (lines != "") body = body group "\n" lines "</g>\n"; next }
  END {
    side = (x1 - x0 > y1 - y0 ? x1 - x0 : y1 - y0) * 1.06
    printf "%.1f %.1f %.1f %.1f\n", (x0 + x1 - side) / 2, (y0 + y1 - side) / 2, side, side > "/dev/stderr"
    printf "%s", body
  }' "$work/house.svg" > "$work/lines" 2> "$work/box"

{
  cat <<'HEAD'
<?xml version="1.0" encoding="UTF-8"?>
<!-- KORVANE's icon: the sample drawing HOUSE.KVN as the program exports it,
     its solid lines bolder, on the drawing screen's black. Made by
     packaging/make-icon.sh; not edited by hand. -->
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <style>line { stroke-width: 9px; stroke-linecap: round; shape-rendering: geometricPrecision; }</style>
  <rect x="8" y="8" width="240" height="240" rx="28" fill="#000000" stroke="#55ffff" stroke-width="8"/>
HEAD
  echo "  <svg x=\"24\" y=\"24\" width=\"208\" height=\"208\" viewBox=\"$(cat "$work/box")\">"
  cat "$work/lines"
  echo "  </svg>"
  echo "</svg>"
} > "$out"

#!/usr/bin/env bash
# Makes the program's icon from the sample drawing HOUSE.KVN with the
# program's own SVG export: the drawing's solid lines, in their order (dashes would blur at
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

# The solid lines in their order, each in its colour class's stroke, and the square about them.
awk '
  /^\.c[0-9]+\{stroke:/ { name = substr($0, 2, index($0, "{") - 2); colour[name] = substr($0, index($0, ":") + 1, 7); next }
  /^<path class="c[0-9]+" d="M/ {
    split($0, q, "\""); name = q[2]; d = q[4]
    gsub(/[ML]/, " ", d); n = split(d, v, " ")
    if (n != 4) next
    body = body sprintf("<line x1=\"%s\" y1=\"%s\" x2=\"%s\" y2=\"%s\" stroke=\"%s\"/>\n", v[1], v[2], v[3], v[4], colour[name])
    for (i = 1; i <= 4; i += 2) {
      x = v[i] + 0; y = v[i + 1] + 0
      if (!nx++ || x < x0) x0 = x; if (nx == 1 || x > x1) x1 = x
      if (!ny++ || y < y0) y0 = y; if (ny == 1 || y > y1) y1 = y
    }
    next
  }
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

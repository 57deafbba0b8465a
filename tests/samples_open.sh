#!/usr/bin/env bash
# Asks korvane info about every sample drawing, which must find no problem
# in it, then opens it headless in EGA, VGA and black and white, as a user
# does from 3D DRAW, and saves it at once with SAVE FILE:
# - the drawing screen comes up without any message on its prompt line;
# - the saved file is the sample byte for byte, except that in black and
#   white the colour of new lines becomes 1, as opening there sets it
#   (the background of every sample is 0 already).
# The pictures are kept in $SAMPLE_PICTURES when it is set.
set -uo pipefail
korvane=$1
samples=$2
template=$3
failed=0
info=$(mktemp)
trap 'rm -f "$info"' EXIT

# IMAGE MENU's SAVE FILE is its tenth row.
save='{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{dump saved}{Enter}'
# The one byte black and white changes, as cmp -l gives it: offset 81 (1-based), 15 to 1 in octal.
declare -A changed=([1]='' [3]='' [20]='81  17   1')

for file in "$samples"/*.KVN; do
  name=$(basename "$file" .KVN)
  if ! "$korvane" info --json "$file" > "$info" 2>&1 || ! grep -q '"problems": \[\]' "$info"; then
    echo "[$name] korvane info finds a problem:"; cat "$info"; failed=$((failed + 1))
  fi
  for mode in 1 3 20; do
    work=$(mktemp -d)
    mkdir -p "$work/cwd/drawings" "$work/out"
    cp "$template" "$work/cwd/KORVANE.TMP"
    cp "$file" "$work/cwd/drawings/"
    printf "\\x$(printf %02x $mode)\\x00\\x02\\x00B:" > "$work/cwd/KORVANE.CFG"
    ok=1
    if ! timeout 60 "$korvane" --headless --cwd "$work/cwd" --out "$work/out" --nosound \
        --keys-text "{Enter}$name{Enter}{dump open}$save" > "$work/out/stdout" 2>&1; then
      echo "[$name mode $mode] the run failed"; cat "$work/out/stdout"; ok=0
    fi
    prompt=$(head -n 1 "$work/out/open.txt" | cut -c 1-68)
    if [ $ok = 1 ] && [ -n "${prompt// /}" ]; then
      echo "[$name mode $mode] a message on opening: $prompt"; ok=0
    fi
    if [ $ok = 1 ] && ! grep -q "$name has been saved" "$work/out/saved.txt"; then
      echo "[$name mode $mode] not saved:"; head -n 1 "$work/out/saved.txt"; ok=0
    fi
    differs=$(cmp -l "$file" "$work/cwd/drawings/$name.KVN" 2>&1 | tr -s ' ' | sed 's/^ //')
    expected=$(echo "${changed[$mode]}" | tr -s ' ')
    if [ $ok = 1 ] && [ "$differs" != "$expected" ]; then
      echo "[$name mode $mode] saved bytes differ from the sample (cmp -l): $differs"; ok=0
    fi
    [ -n "${SAMPLE_PICTURES:-}" ] && mkdir -p "$SAMPLE_PICTURES" && cp "$work/out/open.png" "$SAMPLE_PICTURES/$name-$mode.png"
    if [ $ok = 1 ]; then rm -rf "$work"; else failed=$((failed + 1)); echo "  (output kept in $work)"; fi
  done
done
echo "sample drawings: $failed failed"
[ $failed -eq 0 ]

#!/usr/bin/env bash
# The samples at a first start, as make run gives them: copied into the
# drawing directory of an empty data folder, and 3D DRAW lists them; a
# second start does not bring back one the user deleted; a user's drawing
# of a sample's name, in any case of its letters, is never replaced.
set -uo pipefail
korvane=$1
copy=$2
samples=$3
template=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$*"; failed=$((failed + 1)); }

names=$(cd "$samples" && ls *.KVN | sed 's/\.KVN$//')
[ -n "$names" ] || { echo "no samples in $samples"; exit 1; }

# start DATA: the copy make run makes, then the program's list of drawings in DATA/list.txt.
start() {
  "$copy" "$samples" "$1" || fail "[$1] the copy failed"
  [ -e "$1/KORVANE.TMP" ] || cp "$template" "$1/KORVANE.TMP"
  printf '\x03\x00\x02\x00B:' > "$1/KORVANE.CFG"
  timeout 60 "$korvane" --headless --cwd "$1" --out "$1" --nosound --keys-text '{Enter}{dump list}' > /dev/null 2>&1 ||
    fail "[$1] the run failed"
}
# listed DATA NAME: whether 3D DRAW lists the drawing NAME.
listed() { grep -q "[ ►]$2 " "$1/list.txt"; }

# A first start in an empty data folder.
first="$work/first"
start "$first"
for name in $names; do
  listed "$first" "$name" || fail "[first start] $name is not listed"
  cmp -s "$samples/$name.KVN" "$first/drawings/$name.KVN" || fail "[first start] $name is not the sample"
done

# The user deletes a sample; the next start leaves it deleted.
rm "$first/drawings/BRIDGE.KVN"
start "$first"
listed "$first" BRIDGE && fail "[second start] BRIDGE came back"
[ -e "$first/drawings/BRIDGE.KVN" ] && fail "[second start] BRIDGE.KVN came back"
listed "$first" HOUSE || fail "[second start] HOUSE is gone"
# Even a drawing directory emptied by hand stays empty.
rm "$first"/drawings/*.KVN
start "$first"
[ -z "$(ls "$first/drawings")" ] || fail "[third start] samples came back: $(ls "$first/drawings")"

# A user's HOUSE.KVN, and a user's house.kvn, which the program opens as HOUSE.KVN.
for own in HOUSE.KVN house.kvn; do
  data="$work/own-$own"
  mkdir -p "$data/drawings"
  printf 'the user'"'"'s own drawing' > "$data/drawings/$own"
  cp "$data/drawings/$own" "$work/before"
  start "$data"
  cmp -s "$work/before" "$data/drawings/$own" || fail "[$own] the user's file was replaced"
  [ "$(ls "$data/drawings" | grep -ic '^house\.kvn$')" = 1 ] || fail "[$own] a second HOUSE.KVN: $(ls "$data/drawings")"
  listed "$data" SPRING || fail "[$own] the other samples were not copied"
  ls -A "$data/drawings" | grep -q part && fail "[$own] a part copy was left"
done

echo "first start: $failed failed"
[ $failed -eq 0 ]

#!/usr/bin/env bash
# The samples at a first start, as a user meets them: the program started
# without --cwd on an empty data folder ($XDG_DATA_HOME/korvane) copies them
# into its drawing directory and 3D DRAW lists them; the next start does not
# bring back one the user deleted; a user's drawing of a sample's name, in
# any case of its letters, is never replaced.
set -uo pipefail
korvane=$1
samples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$*"; failed=$((failed + 1)); }

names=$(cd "$samples" && ls *.KVN | sed 's/\.KVN$//')
[ -n "$names" ] || { echo "no samples in $samples"; exit 1; }

# start HOME: the program on the data folder HOME/korvane; 3D DRAW's list in HOME/list.txt.
start() {
  mkdir -p "$1/korvane"
  printf '\x03\x00\x02\x00B:' > "$1/korvane/KORVANE.CFG"
  XDG_DATA_HOME="$1" timeout 60 "$korvane" --headless --out "$1" --nosound --keys-text '{Enter}{dump list}' \
    > "$1/stdout" 2>&1 || { fail "[$1] the run failed"; cat "$1/stdout"; }
}
# listed HOME NAME: whether 3D DRAW lists the drawing NAME.
listed() { grep -q "[ ►]$2 " "$1/list.txt"; }

first="$work/first"
start "$first"
for name in $names; do
  listed "$first" "$name" || fail "[first start] $name is not listed"
  cmp -s "$samples/$name.KVN" "$first/korvane/drawings/$name.KVN" || fail "[first start] $name is not the sample"
done
# Only they: every entry of the list is a name, a size and a date.
entries=$(grep -oE '[ ►][A-Z0-9~_-]+ +[0-9]+ +[0-9]{2}/[0-9]{2}/[0-9]{2}' "$first/list.txt" | wc -l)
[ "$entries" = "$(echo "$names" | wc -l)" ] || fail "[first start] $entries drawings listed: $(head -8 "$first/list.txt")"

# The user deletes a sample, then empties the drawing directory: neither comes back.
rm "$first/korvane/drawings/BRIDGE.KVN"
start "$first"
listed "$first" BRIDGE && fail "[second start] BRIDGE is listed again"
[ -e "$first/korvane/drawings/BRIDGE.KVN" ] && fail "[second start] BRIDGE.KVN came back"
listed "$first" HOUSE || fail "[second start] HOUSE is gone"
rm "$first"/korvane/drawings/*.KVN
start "$first"
[ -z "$(ls "$first/korvane/drawings")" ] || fail "[third start] samples came back: $(ls "$first/korvane/drawings")"

# A user's HOUSE.KVN, and a user's house.kvn, which the program opens as HOUSE.KVN.
for own in HOUSE.KVN house.kvn; do
  home="$work/own-$own"
  mkdir -p "$home/korvane/drawings"
  printf 'the user'"'"'s own drawing' > "$home/korvane/drawings/$own"
  start "$home"
  [ "$(cat "$home/korvane/drawings/$own")" = "the user's own drawing" ] || fail "[$own] the user's file was replaced"
  [ "$(ls "$home/korvane/drawings" | grep -ic '^house\.kvn$')" = 1 ] || fail "[$own] a second HOUSE.KVN: $(ls "$home/korvane/drawings")"
  listed "$home" SPRING || fail "[$own] the other samples were not copied"
done

echo "first start: $failed failed"
[ $failed -eq 0 ]

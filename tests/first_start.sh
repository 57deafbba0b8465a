#!/usr/bin/env bash
# A first start as a user meets it. Started without --cwd on an empty data
# folder ($XDG_DATA_HOME/korvane), the program gives it the setup it came
# with and opens on the main menu in VGA colour, with no message; a line
# recoloured through SELECT and CHG LINE shows its colour; a setup of the
# user's is never replaced; with --cwd it gives nothing and starts in black
# and white, saying that the setup file is not there. The samples: copied
# into the drawing directory, where 3D DRAW lists them; the next start does
# not bring back one the user deleted; a user's drawing of a sample's name,
# in any case of its letters, is never replaced.
# Usage: first_start.sh KORVANE SAMPLES_FOLDER
set -uo pipefail
korvane=$1
samples=$2
shipped=$samples/..
colours="python3 $(dirname "$0")/support/png_colours.py"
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

# run HOME KEYS [OPTION...]: the program on the data folder HOME/korvane, its dumps in HOME/out.
run() {
  local home=$1 keys=$2; shift 2
  mkdir -p "$home/out"
  XDG_DATA_HOME="$home" timeout 60 "$korvane" --headless --out "$home/out" --nosound --keys-text "$keys" "$@" \
    > "$home/stdout" 2>&1 || { fail "[$home] the run failed"; cat "$home/stdout"; }
}
# uses PNG RRGGBB: the count of pixels of that colour in the picture (0 when none).
uses() { $colours "$1" | awk -v c="$2" '$1 == c { n = $2 } END { print n + 0 }'; }

# The very first start: the main menu in VGA's colours, no message.
fresh="$work/fresh"
run "$fresh" '{dump title}'
cmp -s "$fresh/korvane/KORVANE.CFG" "$shipped/KORVANE.CFG" || fail "[fresh] the setup that came with the program was not given"
[ "$(od -An -tx1 "$shipped/KORVANE.CFG" | tr -d ' \n')" = 03000200423a ] || fail "the shipped setup is not VGA with B:"
grep -q "MAIN MENU" "$fresh/out/title.txt" || fail "[fresh] not on the main menu: $(head -3 "$fresh/out/title.txt")"
grep -q "VGA    16 color graphics" "$fresh/out/title.txt" || fail "[fresh] the title screen does not name VGA"
grep -q "Drawing Files: B:" "$fresh/out/title.txt" || fail "[fresh] the drawing directory is not B:"
grep -qi "not found\|press a key" "$fresh/out/title.txt" && fail "[fresh] a message: $(head -1 "$fresh/out/title.txt")"
[ "$($colours "$fresh/out/title.png" | sed -n 1p)" = "720 400" ] || fail "[fresh] the title screen is not VGA's 720 x 400"
for colour in 55FFFF FFFF55 FF5555 55FF55; do  # the frames, the menu's title, the labels, the mode
  [ "$(uses "$fresh/out/title.png" $colour)" -gt 0 ] || fail "[fresh] the title screen has no $colour"
done

# A line drawn from the origin, taken with SELECT and LINE >>, and given
# attribute 4 with COLORS and CHG LINE: back on the IMAGE MENU it is red.
red=A2202D  # attribute 4 of the default template's palette in VGA
down() { printf '{Down}%.0s' $(seq "$1"); }
run "$fresh" "{Enter}{F1}red{Enter}$(down 3){Enter}{PgUp}{PgUp}{PgUp}{Enter}{Esc}{dump white}\
$(down 3){Enter}{Enter}{Enter}$(down 5){Enter}$(down 3){Enter}$(down 4){Enter}$(down 13){Enter}$(down 5){Enter}{dump red}"
grep -q "IMAGE MENU" "$fresh/out/red.txt" || fail "[colour] not back on the IMAGE MENU: $(head -1 "$fresh/out/red.txt")"
[ "$(uses "$fresh/out/white.png" $red)" = 0 ] || fail "[colour] red before the line was recoloured"
[ "$(uses "$fresh/out/red.png" $red)" -gt 20 ] || fail "[colour] the recoloured line is not red on the drawing screen"

# A setup of the user's (EGA, drawings in B:) stays as it is, and the program starts in EGA.
own="$work/own-setup"
mkdir -p "$own/korvane"
printf '\x01\x00\x02\x00B:' > "$own/korvane/KORVANE.CFG"
run "$own" '{dump title}'
[ "$(od -An -tx1 "$own/korvane/KORVANE.CFG" | tr -d ' \n')" = 01000200423a ] || fail "[own setup] the user's setup was replaced"
grep -q "EGA" "$own/out/title.txt" || fail "[own setup] the program did not start in the user's EGA"

# With --cwd, nothing is given: the setup file is missing, as it says, and the program is in black and white.
cwd="$work/cwd"
mkdir -p "$cwd/folder"
run "$cwd" '{dump message}{Enter}{dump title}' --cwd "$cwd/folder"
grep -q "File: KORVANE.CFG not found" "$cwd/out/message.txt" || fail "[--cwd] no message: $(head -1 "$cwd/out/message.txt")"
[ -e "$cwd/folder/KORVANE.CFG" ] && fail "[--cwd] a setup was written into the folder"
[ -e "$cwd/folder/KORVANE.TMP" ] && fail "[--cwd] a template was written into the folder"
[ -e "$cwd/korvane" ] && fail "[--cwd] the data folder was made"
[ "$($colours "$cwd/out/title.png" | sed 1d | wc -l)" = 2 ] || fail "[--cwd] the title screen is not black and white"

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

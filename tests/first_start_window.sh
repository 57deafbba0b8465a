#!/usr/bin/env bash
# A first start in the window, as a user meets it on a desktop: on a virtual
# X server, with a new data folder, the program opens on the main menu in
# VGA's colours with no message, and a line drawn with the keyboard and
# recoloured through SELECT and CHG LINE shows its colour. The keys are X key
# events (xdotool); the screens are the window's own F12 screenshots, into
# the pictures folder (XDG_PICTURES_DIR, here also the current folder).
# KORVANE_XVFB_DISPLAY=N runs the X server on display :N, else it picks one.
# Usage: first_start_window.sh KORVANE
# Exit 0: passed; 1: failed; 77: skipped (no Xvfb or xdotool).
set -u
program=$(realpath "${1:?usage: first_start_window.sh KORVANE}")
colours="python3 $(dirname "$(realpath "$0")")/support/png_colours.py"
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "first_start_window: skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-first-window.XXXXXX")
xvfb_pid="" program_pid=""
# shellcheck source-path=SCRIPTDIR source=support/window_test.sh
. "$(dirname "$(realpath "$0")")/support/window_test.sh"
failed=0
fail() { echo "first_start_window: FAIL: $*"; failed=1; }

if [ -n "${KORVANE_XVFB_DISPLAY:-}" ]; then
  display=$KORVANE_XVFB_DISPLAY
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  sleep 1
else
  : > "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do display=$(tr -dc '0-9' < "$work/display"); [ -n "$display" ] && break; sleep 0.1; done
fi
kill -0 "$xvfb_pid" 2>/dev/null && [ -n "${display:-}" ] || { cat "$work/xvfb.log"; echo "first_start_window: FAIL: no X server"; exit 1; }
export DISPLAY=":$display" SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY

mkdir -p "$work/pictures"
cd "$work/pictures" || exit 1
XDG_DATA_HOME="$work/data" XDG_PICTURES_DIR="$work/pictures" "$program" --nosound > "$work/program.log" 2>&1 &
program_pid=$!
window=$(timeout 20 xdotool search --sync --name '^KORVANE' 2>/dev/null | head -1)
[ -n "$window" ] || { cat "$work/program.log"; echo "first_start_window: FAIL: no window"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null

# shot NAME: F12, and the new screenshot kept as NAME.png.
shot() {
  sleep 0.5
  local before; before=$(find "$work" -name '*.png' | sort)
  xdotool key F12
  local new=""
  for _ in $(seq 50); do
    new=$(comm -13 <(echo "$before") <(find "$work" -name '*.png' | sort) | head -1)
    [ -n "$new" ] && break
    sleep 0.1
  done
  [ -n "$new" ] && mv "$new" "$work/$1.png" || fail "F12 wrote no screenshot for $1"
}
# uses PNG RRGGBB: the count of pixels of that colour in the picture (0 when none).
uses() { [ -f "$1" ] && $colours "$1" | awk -v c="$2" '$1 == c { n = $2 } END { print n + 0 }' || echo 0; }
keys() { xdotool key --delay 60 "$@"; }

shot title
[ "$($colours "$work/title.png" 2>/dev/null | sed -n 1p)" = "720 400" ] || fail "the first screen is not VGA's 720 x 400 text screen"
for colour in 55FFFF FFFF55 FF5555 55FF55; do
  [ "$(uses "$work/title.png" $colour)" -gt 0 ] || fail "the first screen has no $colour"
done
grep -q "not found" "$work/program.log" && fail "a message: $(cat "$work/program.log")"

# 3D DRAW, F1, a new drawing; LINES, a line up and to the right, Esc;
# SELECT, LINE >>, Enter; COLORS, CHG LINE, attribute 4; back to the IMAGE MENU.
down() { for _ in $(seq "$1"); do printf 'Down '; done; }
# shellcheck disable=SC2046
keys Return F1 r e d Return $(down 3) Return Prior Prior Prior Return Escape
shot white
# shellcheck disable=SC2046
keys $(down 3) Return Return Return $(down 5) Return $(down 3) Return $(down 4) Return $(down 13) Return $(down 5) Return
shot red
red=A2202D  # attribute 4 of the default template's palette in VGA
[ "$(uses "$work/white.png" $red)" = 0 ] || fail "red before the line was recoloured"
[ "$(uses "$work/red.png" $red)" -gt 20 ] || fail "the recoloured line is not red in the window"
[ -f "$work/data/korvane/KORVANE.CFG" ] || fail "no setup in the data folder"

[ $failed = 0 ] && echo "first_start_window: passed"
exit $failed

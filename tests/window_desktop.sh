#!/usr/bin/env bash
# The window as a user meets it on a desktop, on a virtual X server without a
# window manager, driven by xdotool as a typist would:
# - closing it (Alt+F4, or the close message a window manager sends) with
#   nothing unsaved ends the program at once; with unsaved changes a box asks
#   first: Cancel goes on, Don't save leaves the file as it was, Save writes
#   what SAVE FILE writes, and a save that fails leaves the program running;
# - the window carries the program's icon, and its class is the desktop
#   entry's StartupWMClass;
# - after Alt+Enter, Alt+Enter twice, a resize and a start in full screen,
#   the picture is laid out for the window's real size and shows the screen
#   the headless program dumps;
# - --scale larger than the screen gives a window that fits, and says so;
# - F12 writes into the pictures folder and says where in the window's title.
# Usage: window_desktop.sh path-to-korvane
# KORVANE_XVFB_DISPLAY=N runs the X server as :N instead of a free display.
# Exit 0: passed; 1: failed; 77: skipped (no Xvfb, xdotool or xprop).
set -u

program=${1:?usage: window_desktop.sh path-to-korvane}
here=$(cd "$(dirname "$0")" && pwd)
pictures="$here/hosts/window/screen_pictures.py"
wm_close="$here/hosts/window/wm_close.py"

for tool in Xvfb xdotool xprop xwininfo python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "window_desktop: skipped: $tool is not installed"
    exit 77
  fi
done
[ -x "$program" ] || { echo "window_desktop: FAIL: $program is not an executable"; exit 1; }
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
share="$(dirname "$program")/../share/korvane"
[ -e "$share/KORVANE.TMP" ] && [ -e "$share/samples/HOUSE.KVN" ] ||
  { echo "window_desktop: FAIL: no template and samples in $share: build them first"; exit 1; }
entry=$(find "$(dirname "$program")/../packaging" -maxdepth 1 -name '*.desktop' 2>/dev/null | head -1)

work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-window-desktop.XXXXXX")
xvfb_pid=""
program_pid=""
failures=0

# shellcheck source-path=SCRIPTDIR source=support/window_test.sh
. "$(dirname "$(realpath "$0")")/support/window_test.sh"

fail() {
  echo "window_desktop: FAIL: $case_name: $*"
  if [ -s "$work/program.log" ]; then
    echo "--- program output:"
    cat "$work/program.log"
  fi
  failures=$((failures + 1))
}

# start_x WIDTHxHEIGHT: a virtual X server of that screen, its screen kept in $work/fb.
start_x() {
  stop "$xvfb_pid"
  rm -rf "$work/fb" && mkdir "$work/fb"
  display=""
  for attempt in 1 2 3; do
    : >"$work/display"
    if [ -n "${KORVANE_XVFB_DISPLAY:-}" ]; then
      Xvfb ":$KORVANE_XVFB_DISPLAY" -screen 0 "${1}x24" -nolisten tcp -fbdir "$work/fb" >"$work/xvfb.log" 2>&1 &
      xvfb_pid=$!
      display=$KORVANE_XVFB_DISPLAY
      for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$display" ] && break
        sleep 0.1
      done
    else
      Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -fbdir "$work/fb" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
      xvfb_pid=$!
      for _ in $(seq 50); do
        display=$(tr -dc '0-9' <"$work/display")
        [ -n "$display" ] && break
        sleep 0.1
      done
    fi
    kill -0 "$xvfb_pid" 2>/dev/null && [ -n "$display" ] && break
    stop "$xvfb_pid"
    display=""
    echo "window_desktop: Xvfb attempt $attempt did not start"
  done
  [ -n "$display" ] || { cat "$work/xvfb.log"; echo "window_desktop: FAIL: no virtual X server"; exit 1; }
  export DISPLAY=":$display"
}

# A fresh home, and a current folder holding the template and HOUSE.KVN in drawings/ (drive B:).
fresh_folders() {
  rm -rf "${work:?}/home" "${work:?}/cwd" "${work:?}/run"
  mkdir -p "$work/home" "$work/cwd/drawings" "$work/run"
  cp "$share/KORVANE.TMP" "$work/cwd/"
  cp "$share/samples/HOUSE.KVN" "$work/cwd/drawings/"
}

# start_program ARGS...: the window on HOUSE.KVN, with the environment of
# `program_env`; returns once the first frame is shown and the window is known.
start_program() {
  : >"$work/program.log"
  (
    cd "$work/run" || exit 1
    unset WAYLAND_DISPLAY XDG_PICTURES_DIR XDG_CONFIG_HOME
    export HOME="$work/home" XDG_DATA_HOME="$work/home/data" SDL_VIDEODRIVER=x11 KORVANE_REPORT_FIRST_FRAME=1
    for assignment in ${program_env:-}; do export "${assignment?}"; done
    exec "$program" --cwd "$work/cwd" --nosound "$@" "$work/cwd/drawings/HOUSE.KVN"
  ) >"$work/program.log" 2>&1 &
  program_pid=$!
  window=""
  for _ in $(seq 100); do
    if grep -q "first frame shown" "$work/program.log"; then
      window=$(xdotool search --name '^KORVANE$' 2>/dev/null | head -1)
      [ -n "$window" ] && break
    fi
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$window" ] || { fail "the window did not come up"; return 1; }
  xdotool windowfocus "$window"
  # The message that no setup file was found, if it comes; then the drawing opens.
  keys space
  sleep 0.5
}

keys() { xdotool key --delay 80 "$@"; }

# The message box's window, once it is up: its id, then its left, top, width and height.
box() {
  for _ in $(seq 30); do
    local line
    line=$(xwininfo -root -tree 2>/dev/null | grep '"Unsaved changes - KORVANE"' | head -1)
    if [ -n "$line" ]; then
      # 0x800002 "Unsaved changes - KORVANE": ()  513x100+703+526  +703+526
      echo "$line" | sed -E 's/^ *(0x[0-9a-f]+) .* ([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+) .*$/\1 \4 \5 \2 \3/'
      return 0
    fi
    sleep 0.1
  done
  return 1
}

no_box() { ! xwininfo -root -tree 2>/dev/null | grep -q '"Unsaved changes - KORVANE"'; }

# ended SECONDS: the program has ended within that time.
ended() {
  for _ in $(seq $(($1 * 10))); do
    kill -0 "$program_pid" 2>/dev/null || { wait "$program_pid" 2>/dev/null; program_pid=""; return 0; }
    sleep 0.1
  done
  return 1
}

# press_box_key KEY: the key typed at the box.
press_box_key() {
  local id
  read -r id _ <<<"$(box)" || return 1
  xdotool windowfocus "$id" && xdotool key "$1"
}

# click_box_button N: the Nth button of the box (1 Save, 2 Don't save, 3 Cancel) clicked.
click_box_button() {
  local id left top width height
  read -r id left top width height <<<"$(box)" || return 1
  sleep 0.3  # drawn
  local at
  at=$(python3 "$pictures" buttons "$work/fb/Xvfb_screen0" "$left" "$top" "$width" "$height" | sed -n "${1}p")
  [ -n "$at" ] || return 1
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
}

# The file that SAVE FILE writes after the same keys, in the headless program.
headless_saved() {
  rm -rf "$work/ref" && mkdir -p "$work/ref/drawings"
  cp "$share/KORVANE.TMP" "$work/ref/"
  cp "$share/samples/HOUSE.KVN" "$work/ref/drawings/"
  HOME="$work/home" XDG_DATA_HOME="$work/home/data" "$program" --headless --cwd "$work/ref" --out "$work/ref" \
    --keys-text " $1{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}x" "$work/ref/drawings/HOUSE.KVN" \
    >/dev/null 2>&1
  echo "$work/ref/drawings/HOUSE.KVN"
}

start_x 1280x1024
original="$share/samples/HOUSE.KVN"

case_name="close with nothing unsaved"
fresh_folders
start_program && {
  keys F2 F8 F8  # a view key and the axes shown and hidden again: as opened
  keys alt+F4
  ended 3 || fail "the program is still running"
  no_box || fail "a box asked, with nothing to save"
  cmp -s "$original" "$work/cwd/drawings/HOUSE.KVN" || fail "the drawing was written"
}
stop "$program_pid"

case_name="close with changes: Cancel, then Don't save"
fresh_folders
start_program && {
  keys F8
  keys alt+F4
  box >/dev/null || fail "no box asked about the unsaved changes"
  press_box_key Escape
  sleep 0.5
  no_box || fail "the box stayed after Cancel"
  kill -0 "$program_pid" 2>/dev/null || fail "Cancel ended the program"
  xdotool windowfocus "$window"
  python3 "$wm_close" "$window"  # as the close button of a window manager
  box >/dev/null || fail "no box asked the second time"
  click_box_button 2 || fail "no Don't save button found"
  ended 3 || fail "Don't save did not end the program"
  cmp -s "$original" "$work/cwd/drawings/HOUSE.KVN" || fail "Don't save changed the drawing"
}
stop "$program_pid"

case_name="close with changes: Save"
fresh_folders
start_program && {
  keys F8 Right
  python3 "$wm_close" "$window"
  box >/dev/null || fail "no box asked about the unsaved changes"
  press_box_key Return
  ended 5 || fail "Save did not end the program"
  reference=$(headless_saved "{F8}{Right}")
  cmp -s "$original" "$reference" && fail "the reference save holds no change"
  cmp -s "$reference" "$work/cwd/drawings/HOUSE.KVN" || fail "the drawing saved differs from what SAVE FILE writes"
  left_over=$(find "$work/cwd/drawings" -mindepth 1 ! -name HOUSE.KVN)
  [ -z "$left_over" ] || fail "files left beside the drawing: $left_over"
}
stop "$program_pid"

case_name="close with changes: a save that fails"
fresh_folders
start_program && {
  keys F8
  rm -rf "$work/cwd/drawings"  # drive B: gone: "Invalid directory."
  keys alt+F4
  box >/dev/null || fail "no box asked about the unsaved changes"
  press_box_key Return
  sleep 1.5
  kill -0 "$program_pid" 2>/dev/null || fail "a failed save ended the program"
  python3 "$pictures" png "$work/fb/Xvfb_screen0" "$(dirname "$program")/window_desktop_failed_save.png"
  [ -e "$work/cwd/drawings" ] && fail "the save made the missing folder"
  # The folder back, and closed again while the error waits for its key: saved now.
  mkdir "$work/cwd/drawings"
  xdotool windowfocus "$window"
  keys alt+F4
  box >/dev/null || fail "the changes no longer count as unsaved after the failed save"
  press_box_key Return
  ended 5 || fail "the second Save did not end the program"
  cmp -s "$(headless_saved "{F8}")" "$work/cwd/drawings/HOUSE.KVN" ||
    fail "the second save differs from what SAVE FILE writes"
}
stop "$program_pid"
program_pid=""

case_name="icon and class"
fresh_folders
start_program && {
  class=$(xprop -id "$window" WM_CLASS)
  [ -n "$entry" ] || fail "no desktop entry in the build"
  wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
  [ -n "$wanted" ] || fail "the desktop entry $entry names no StartupWMClass"
  [ "$class" = "WM_CLASS(STRING) = \"$wanted\", \"$wanted\"" ] || fail "$class, not the entry's $wanted"
  icon=$(xprop -id "$window" _NET_WM_ICON | head -1)
  echo "$icon" | grep -q 'Icon (64 x 64)' || fail "no 64 x 64 icon: $icon"
}
stop "$program_pid"

# shows_headless_screen NAME: the window shows, in the picture laid out for its
# real size, what the headless program shows after opening the drawing.
shows_headless_screen() {
  local left top width height
  read -r left top width height <<<"$(xwininfo -id "$window" |
    awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
         /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }')"
  # The window's picture: the largest whole multiple of 640 x 480 that fits, centred.
  local k=$((width / 640 < height / 480 ? width / 640 : height / 480))
  local pw=$((640 * k)) ph=$((480 * k))
  if [ ! -e "$work/dump/shown.png" ]; then
    mkdir -p "$work/dump"
    HOME="$work/home" XDG_DATA_HOME="$work/home/data" "$program" --headless --cwd "$work/cwd" --out "$work/dump" \
      --keys-text " {dump shown}" "$work/cwd/drawings/HOUSE.KVN" >/dev/null 2>&1
  fi
  python3 "$pictures" compare "$work/fb/Xvfb_screen0" "$work/dump/shown.png" $((left + (width - pw) / 2)) \
    $((top + (height - ph) / 2)) "$pw" "$ph" "$(dirname "$program")/window_desktop_$1.png" ||
    fail "the window of ${width}x${height} does not show the headless screen (window_desktop_$1.png)"
}

window_size() { xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }

case_name="Alt+Enter twice"
fresh_folders
rm -rf "$work/dump"
start_program && {
  keys alt+Return
  sleep 0.8
  [ "$(window_size)" = "1280x1024" ] || fail "full screen is $(window_size), not the screen's 1280x1024"
  shows_headless_screen full_screen
  keys alt+Return
  sleep 0.8
  [ "$(window_size)" = "640x480" ] || fail "back from full screen the window is $(window_size), not 640x480"
  shows_headless_screen alt_enter_twice
}
stop "$program_pid"

case_name="a resized window"
fresh_folders
start_program && {
  xdotool windowsize "$window" 1000 800
  sleep 0.8
  [ "$(window_size)" = "1000x800" ] || fail "the window is $(window_size) after a resize to 1000x800"
  shows_headless_screen resized
}
stop "$program_pid"

case_name="--fullscreen"
fresh_folders
start_program --fullscreen && {
  [ "$(window_size)" = "1280x1024" ] || fail "the window starts at $(window_size), not the screen's 1280x1024"
  shows_headless_screen started_full
}
stop "$program_pid"

case_name="--scale beyond the screen"
start_x 1600x1200
fresh_folders
start_program --scale 3 && {
  size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
  [ "$size" = "1280x960" ] || fail "--scale 3 on 1600x1200 made a window of $size, not 1280x960"
  grep -q -- "--scale 3 makes a window larger than the screen (1600 x 1200); taking --scale 2" "$work/program.log" ||
    fail "no word of the smaller scale"
}
stop "$program_pid"

# F12 in each way the pictures folder may be named: where the file goes.
f12() {  # f12 WANTED-FOLDER: F12 writes there, says so in the title for about two seconds
  local folder=$1
  start_program || return
  keys F12
  sleep 0.5
  local shot title
  shot=$(find "$folder" -maxdepth 1 -name 'korvane-*.png' 2>/dev/null | head -1)
  [ -n "$shot" ] || { fail "no screenshot in $folder"; return; }
  title=$(xprop -id "$window" WM_NAME)
  [ "$title" = "WM_NAME(STRING) = \"KORVANE - screenshot written to $shot\"" ] || fail "the title says $title"
  sleep 2.5
  title=$(xprop -id "$window" WM_NAME)
  [ "$title" = 'WM_NAME(STRING) = "KORVANE"' ] || fail "after two seconds the title still says $title"
  [ -z "$(ls "$work/run")" ] || fail "files in the folder the program was started from: $(ls "$work/run")"
}

case_name="F12 with XDG_PICTURES_DIR"
fresh_folders
program_env="XDG_PICTURES_DIR=$work/home/Shots" f12 "$work/home/Shots"
stop "$program_pid"

case_name="F12 with the user folders file"
fresh_folders
mkdir -p "$work/home/.config"
# shellcheck disable=SC2016  # the file holds $HOME itself
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$work/home/.config/user-dirs.dirs"
f12 "$work/home/Bilder"
stop "$program_pid"

case_name="F12 without a pictures folder"
fresh_folders
f12 "$work/home/data/korvane"
stop "$program_pid"
program_pid=""

if [ "$failures" -ne 0 ]; then
  echo "window_desktop: $failures failed"
  exit 1
fi
echo "window_desktop: passed"
exit 0

#!/usr/bin/env bash
# The program's CPU for cursor steps typed into its window, on a virtual X
# server: a drawing of 2999 lines on screen, LINES chosen, then STEPS presses
# of Right typed by xdotool in bursts of BURST keys (each burst waited out),
# DELAY milliseconds apart within a burst. Prints the CPU a step, counted
# from the program's threads, and whether the window ended on the screen that
# as many steps give headless (a key the keyboard buffer dropped shows there).
# Usage: window_keys.sh KORVANE KORVANE_BENCH TEMPLATE [SCALE [DELAY [STEPS [BURST]]]]
# Needs Xvfb and xdotool.
set -u
program=$(realpath "${1:?usage: window_keys.sh KORVANE KORVANE_BENCH TEMPLATE [SCALE [DELAY [STEPS [BURST]]]]}")
bench=$(realpath "${2:?}")
template=$(realpath "${3:?}")
scale=${4:-2} delay=${5:-12} steps=${6:-400} burst=${7:-${6:-400}}
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null 2>&1 || { echo "window_keys: $tool is not installed"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-window-keys.XXXXXX")
xvfb_pid="" program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/drawings" "$work/headless"
"$bench" --save-drawing "$work/drawings/MANY.KVN" || exit 1
cp "$template" "$work/KORVANE.TMP"
printf "\x03\x00\x02\x00B:" > "$work/KORVANE.CFG"  # VGA, drawings in B:

for n in $(seq 90 140); do [ -e /tmp/.X$n-lock ] || break; done
export DISPLAY=:$n
Xvfb "$DISPLAY" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
cd "$work" || exit 1
"$program" --scale "$scale" --nosound --cwd "$work" --drive B="$work/drawings" >"$work/log" 2>&1 &
program_pid=$!

cpu() {  # nanoseconds on the CPU, all threads
  local sum=0 task ns
  for task in /proc/$program_pid/task/*/schedstat; do read -r ns _ < "$task"; sum=$((sum + ns)); done
  echo $sum
}
settle() {  # until the program uses no more CPU
  local a b
  a=$(cpu)
  while sleep 0.3; b=$(cpu); [ "$a" != "$b" ]; do a=$b; done
}
window=$(xdotool search --sync --name '^KORVANE$' | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.5
xdotool key --delay 100 Return Right Return Down Down Down Return  # the second drawing, LINES
settle
before=$(cpu)
keys=$(for ((i = 0; i < burst; i++)); do printf 'Right '; done)
for ((sent = 0; sent < steps; sent += burst)); do
  # shellcheck disable=SC2086  # one word a key
  xdotool key --delay "$delay" $keys
  settle
done
after=$(cpu)
xdotool key F12
settle
shot=$(ls "$work"/korvane-*.png 2>/dev/null | head -1)

script="{Enter}{Right}{Enter}{Down}{Down}{Down}{Enter}"
for ((i = 0; i < steps; i++)); do script+="{Right}"; done
"$program" --headless --cwd "$work" --drive B="$work/drawings" --out "$work/headless" --keys-text "$script" \
  >/dev/null 2>&1
same=no
[ -n "$shot" ] && cmp -s "$shot" "$work/headless/final.png" && same=yes
echo "window_keys: scale $scale, $steps steps in bursts of $burst keys $delay ms apart:" \
  "$(((after - before) / steps / 1000)) us CPU a step; the screen of $steps steps: $same"

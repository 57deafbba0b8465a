#!/usr/bin/env bash
# Opens the program's window on a virtual X server and checks that it comes
# up, stays up on the title screen, and waits for a key without using the CPU.
# It also prints how long the first frame took to show and the program's
# peak memory, for a person to read; neither is part of the verdict.
# Usage: window_smoke.sh path-to-korvane
# Exit 0: passed; 1: failed; 77: skipped (no Xvfb).
set -u

program=${1:?usage: window_smoke.sh path-to-korvane}
first_frame_seconds=10  # the longest wait for the first frame
settle_seconds=1
measure_seconds=5
cpu_limit=0.1

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "window_smoke: skipped: Xvfb is not installed"
  exit 77
fi
if [ ! -x "$program" ]; then
  echo "window_smoke: FAIL: $program is not an executable"
  exit 1
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-window-smoke.XXXXXX")
xvfb_pid=""
program_pid=""

# shellcheck source-path=SCRIPTDIR source=support/window_test.sh
. "$(dirname "$(realpath "$0")")/support/window_test.sh"

fail() {
  echo "window_smoke: FAIL: $*"
  if [ -s "$work/program.log" ]; then
    echo "--- program output:"
    cat "$work/program.log"
  fi
  exit 1
}

# The X server picks a free display itself and reports it on descriptor 3,
# or takes KORVANE_XVFB_DISPLAY=N as :N; a few attempts cover a server that
# dies while starting.
display=""
for attempt in 1 2 3; do
  : >"$work/display"
  if [ -n "${KORVANE_XVFB_DISPLAY:-}" ]; then
    Xvfb ":$KORVANE_XVFB_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$KORVANE_XVFB_DISPLAY" ] && display=$KORVANE_XVFB_DISPLAY && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
  else
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      display=$(tr -dc '0-9' <"$work/display")
      [ -n "$display" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  [ -n "$display" ] && break
  stop "$xvfb_pid"
  xvfb_pid=""
  echo "window_smoke: Xvfb attempt $attempt did not start"
done
[ -n "$display" ] || { cat "$work/xvfb.log"; fail "no virtual X server"; }

now_ms() { echo $(($(date +%s%N) / 1000000)); }

mkdir "$work/cwd" "$work/cwd/drawings"
printf '\001\000\002\000B:' > "$work/cwd/KORVANE.CFG"  # EGA, drawings in B:
# The default template, where the build tree keeps it as an installation does.
cp "$(dirname "$program")/../share/korvane/KORVANE.TMP" "$work/cwd/" 2>/dev/null
started=$(now_ms)
(
  unset WAYLAND_DISPLAY
  export DISPLAY=":$display" SDL_VIDEODRIVER=x11 KORVANE_REPORT_FIRST_FRAME=1
  exec "$program" --cwd "$work/cwd" --nosound --speak-log "$work/said"
) >"$work/program.log" 2>&1 &
program_pid=$!

# The program says on stderr when its first screen is shown.
shown=""
deadline=$((started + first_frame_seconds * 1000))
while [ "$(now_ms)" -lt "$deadline" ]; do
  if grep -q "first frame shown" "$work/program.log" 2>/dev/null; then
    shown=$(now_ms)
    break
  fi
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing its first frame"
  sleep 0.005
done
[ -n "$shown" ] || fail "no first frame within ${first_frame_seconds} s"
first_frame_ms=$((shown - started))

sleep "$settle_seconds"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended just after its first frame"

if command -v xwininfo >/dev/null 2>&1; then
  DISPLAY=":$display" xwininfo -root -tree 2>/dev/null | grep -q '"KORVANE"' ||
    fail "no window titled KORVANE"
fi

cpu_ticks() {  # utime + stime of a process, in clock ticks
  # The command name in field 2 may hold spaces; the fields after it do not.
  sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}
ticks_per_second=$(getconf CLK_TCK)
before=$(cpu_ticks "$program_pid") || fail "cannot read the program's CPU time"
sleep "$measure_seconds"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for a key"
after=$(cpu_ticks "$program_pid") || fail "cannot read the program's CPU time"
used=$(awk -v a="$after" -v b="$before" -v t="$ticks_per_second" 'BEGIN { printf "%.3f", (a - b) / t }')
echo "window_smoke: CPU time while waiting ${measure_seconds} s for a key: ${used} s (limit ${cpu_limit} s)"
awk -v u="$used" -v l="$cpu_limit" 'BEGIN { exit !(u <= l) }' ||
  fail "the program used ${used} s of CPU time while it waited for a key"

# The figures of a light start: what the window costs before the first key.
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$program_pid/status") || fail "cannot read the program's memory"
echo "window_smoke: first frame shown ${first_frame_ms} ms after the start (target under 300 ms)"
echo "window_smoke: peak memory $(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }') MB (target below 30 MB)"

# A picture of the screen for a person to look at; not part of the verdict.
shot="$(dirname "$program")/window_smoke.png"
if command -v xwd >/dev/null 2>&1 && command -v convert >/dev/null 2>&1; then
  if DISPLAY=":$display" xwd -root -silent | convert xwd:- "$shot" 2>/dev/null; then
    echo "window_smoke: screenshot of the virtual screen: $shot"
  else
    echo "window_smoke: could not take a screenshot"
  fi
elif command -v import >/dev/null 2>&1; then
  if import -display ":$display" -window root "$shot" 2>/dev/null; then
    echo "window_smoke: screenshot of the virtual screen: $shot"
  fi
fi

# What the window says (--speak-log), with keys typed into it where xdotool
# can type them: a walk down the menu at once, the cursor's place only once
# the cursor has stood still for half a second.
said_lines() { grep -c . "$work/said" 2>/dev/null || echo 0; }
wait_said() {  # wait_said TEXT: until the log's last line is TEXT, at most 3 s
  for _ in $(seq 60); do [ "$(tail -1 "$work/said" 2>/dev/null)" = "$1" ] && return 0; sleep 0.05; done
  fail "the window did not say \"$1\"; it said: $(tr '\n' '|' < "$work/said")"
}
if command -v xdotool >/dev/null 2>&1; then
  type_keys() { DISPLAY=":$display" xdotool key --delay 30 "$@"; }
  window=$(DISPLAY=":$display" xdotool search --name '^KORVANE$' | head -1)
  DISPLAY=":$display" xdotool windowfocus --sync "$window" 2>/dev/null
  wait_said "3D DRAW"
  type_keys Down Down
  wait_said "TEMPLATE"
  type_keys Up Up Return
  wait_said "Enter new filename:"
  type_keys s h e d Return Down Down Down Return
  wait_said "Draw line to desired coordinates."
  before=$(said_lines)
  type_keys Right Right Up
  sleep 0.2
  [ "$(said_lines)" = "$before" ] || fail "the cursor's place was said before it stopped: $(tail -1 "$work/said")"
  wait_said "X 0, Y 200, Z 100, LINE: 1"
  echo "window_smoke: the window said $(said_lines) texts, the cursor's place once it had stopped"
else
  echo "window_smoke: what the window says is not checked: xdotool is not installed"
fi

echo "window_smoke: passed"
exit 0

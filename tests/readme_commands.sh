#!/usr/bin/env bash
# Every command example of the README runs as written, in a scratch copy of
# the installed layout: the build installed under a scratch prefix whose bin
# is on the PATH, a scratch home whose data folder a first start made. A
# block of examples is a fenced block with a line that runs korvane; its
# lines run one after the other in one shell (a cd carries on), every block
# in the README's order, and each must succeed. The interactive program
# (no command, no --headless) runs on SDL's dummy video driver and must still
# be running after a few seconds: it opened what it was given.
# Usage: readme_commands.sh README.md BUILD_FOLDER
set -uo pipefail
readme=$(realpath "${1:?usage: readme_commands.sh README.md BUILD_FOLDER}")
build=$(realpath "${2:?usage: readme_commands.sh README.md BUILD_FOLDER}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/usr/local" > "$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "readme commands: the build did not install"; exit 1; }

# The blocks of examples, each line with its block's number.
awk '
  /^```/ { if (inside) { if (runs) printf "%s", block; block = ""; runs = 0; inside = 0 } else { inside = 1; n++ } next }
  inside { block = block n "\t" $0 "\n"; if ($0 ~ /^korvane |&& korvane /) runs = 1 }
' "$readme" > "$work/examples"
[ -s "$work/examples" ] || { echo "readme commands: no examples found in $readme"; exit 1; }

export HOME=$work/home PATH=$work/usr/local/bin:$PATH
unset XDG_DATA_HOME
mkdir -p "$HOME"
cd "$HOME" || exit 1
# The first start, which makes the data folder with the samples.
korvane --headless --nosound --out "$work" --keys-text '{Esc}' > "$work/first.log" 2>&1 ||
  { cat "$work/first.log"; echo "readme commands: the first start failed"; exit 1; }

# korvane as the examples call it: the installed one, the interactive program on no screen.
korvane() {
  case ${1:-} in
    export|import|info|--headless|--help|-h|--version) command korvane "$@"; return ;;
  esac
  SDL_VIDEODRIVER=dummy timeout 3 "$(type -P korvane)" "$@" > "$work/interactive.log" 2>&1
  local status=$?
  [ $status = 124 ] && return 0
  cat "$work/interactive.log" >&2
  return $status
}

passed=0 failed=0
while IFS=$'\t' read -r block line; do
  [ -n "$line" ] || continue
  if eval "$line" > "$work/line.log" 2>&1; then
    passed=$((passed + 1))
  else
    echo "[block $block, in $(pwd)] $line"
    sed 's/^/    /' "$work/line.log" | head -5
    failed=$((failed + 1))
  fi
done < "$work/examples"
echo "readme commands: $passed passed, $failed failed"
[ $failed -eq 0 ]

#!/usr/bin/env bash
# Runs every key-script case headless and compares its screens with the expected ones.
#
# A case is a folder holding:
#   keys            the key script
#   *.expected.txt  the text dump that {dump NAME} (or the final screen, final) must give
#   setup.sh        optional: prepares the program's current folder (run there before the program)
#   check.sh        optional: checks the files afterwards (run in the current folder, $OUT = dumps)
#   options         optional: more host options, one line
#   arguments       optional: the arguments after the options, one a line (spaces kept)
#   trace.expected  optional: the tone trace the run must write
#   speech.expected optional: what the run must say, as --speak-log writes it
#   no-template     optional: the current folder starts without the default template
set -uo pipefail
korvane=$1
cases=$2
template=$3
passed=0 failed=0

for dir in "$cases"/*/; do
  name=$(basename "$dir")
  work=$(mktemp -d)
  mkdir -p "$work/cwd" "$work/out"
  ok=1
  [ -e "$dir/no-template" ] || cp "$template" "$work/cwd/KORVANE.TMP"
  if [ -x "$dir/setup.sh" ]; then
    (cd "$work/cwd" && "$dir/setup.sh") || { echo "[$name] setup failed"; ok=0; }
  fi
  extra=()
  [ -f "$dir/options" ] && read -r -a extra < "$dir/options"
  arguments=()
  [ -f "$dir/arguments" ] && mapfile -t arguments < "$dir/arguments"
  [ -f "$dir/speech.expected" ] && extra+=(--speak-log "$work/out/speech")
  if [ $ok = 1 ]; then
    (cd "$work/cwd" && timeout 60 "$korvane" --headless --keys "$dir/keys" --out "$work/out" \
        --trace "$work/out/trace" --cwd . "${extra[@]}" "${arguments[@]}") > "$work/out/stdout" 2>&1
    rc=$?
    [ $rc -eq 0 ] || { echo "[$name] exit code $rc"; cat "$work/out/stdout"; ok=0; }
  fi
  for expected in "$dir"/*.expected.txt; do
    [ -e "$expected" ] || continue
    dump=$(basename "$expected" .expected.txt)
    if ! diff -u "$expected" "$work/out/$dump.txt" > "$work/diff" 2>&1; then
      echo "[$name] screen $dump differs:"; cat "$work/diff"; ok=0
    fi
  done
  if [ -f "$dir/trace.expected" ] && ! diff -u "$dir/trace.expected" "$work/out/trace"; then
    echo "[$name] tone trace differs"; ok=0
  fi
  if [ -f "$dir/speech.expected" ] && ! diff -u "$dir/speech.expected" "$work/out/speech"; then
    echo "[$name] what was said differs"; ok=0
  fi
  if [ $ok = 1 ] && [ -x "$dir/check.sh" ]; then
    (cd "$work/cwd" && OUT="$work/out" "$dir/check.sh") || { echo "[$name] check failed"; ok=0; }
  fi
  if [ $ok = 1 ]; then
    passed=$((passed + 1)); rm -rf "$work"
  else
    failed=$((failed + 1)); echo "[$name] FAILED (output kept in $work)"
  fi
done
echo "key scripts: $passed passed, $failed failed"
[ $failed -eq 0 ]

#!/usr/bin/env bash
# How the program answers its host options: help and version on stdout, a
# refused option or key script on stderr with exit code 2.
set -u
korvane=$1
passed=0 fail=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
check() {  # check NAME EXPECTED_CODE GREP_PATTERN STREAM -- ARGS...
  local name=$1 code=$2 pattern=$3 stream=$4; shift 5
  "$korvane" "$@" > "$out" 2> "$err" < /dev/null
  local got=$?
  local file=$out quiet=$err
  [ "$stream" = err ] && file=$err quiet=$out
  local text; text=$(cat "$file")
  # The other stream stays empty: help is not an error, an error is not output.
  if [ "$got" != "$code" ] || ! grep -q -- "$pattern" <<< "$text" || [ -s "$quiet" ]; then
    echo "[$name] exit $got (wanted $code), $stream: $text"
    [ -s "$quiet" ] && echo "[$name] unexpected output on the other stream: $(cat "$quiet")"
    fail=$((fail + 1))
  else
    passed=$((passed + 1))
  fi
}
check help 0 "usage: korvane" out -- --help
check version 0 "^korvane [0-9]" out -- --version
check help_over_headless 0 "usage: korvane" out -- --headless --help
check unknown 2 "korvane: unknown option --bogus" err -- --bogus
check unknown_usage 2 "^usage: korvane" err -- --bogus
check no_keys 2 "needs --keys" err -- --headless
check bad_drive 2 "--drive wants L=DIR" err -- --drive C
check bad_script 2 "line 2, column 3: unknown key {Nope}" err -- --headless --keys-text $'ab\ncd{Nope}'
check missing_cwd 2 "is not a folder" err -- --headless --keys-text x --cwd /nonexistent/korvane
# A drawing file named on the command line that cannot be opened is refused before any window opens.
check given_missing_folder 2 "^korvane: /nonexistent/korvane/A.KVN: no such folder$" err -- /nonexistent/korvane/A.KVN
check given_folder 2 "a folder, not a drawing file" err -- --headless --keys-text x /tmp
check given_long_new 2 "a new drawing needs a DOS name" err -- --headless --keys-text x "/tmp/Not There $$.kvn"
check given_two 2 "one drawing file at a time, not also b.kvn" err -- a.kvn b.kvn
# What the program says goes to a file that must be writable, named after the option.
check speak_log_value 2 "option --speak-log needs a value" err -- --headless --keys-text x --speak-log
check speak_log_unwritable 2 "cannot write the speech log /nonexistent/korvane/said" err -- --headless --keys-text x --speak-log /nonexistent/korvane/said
# The logs are written from their first byte: naming a file the run reads
# (through any name) is refused, and that file keeps every byte.
inputs=$(mktemp -d)
trap 'rm -f "$out" "$err"; rm -rf "$inputs"' EXIT
printf '{Esc}\n' > "$inputs/keys"
printf 'not a drawing, but kept\n' > "$inputs/A.KVN"
ln "$inputs/keys" "$inputs/keys.hard"
ln -s A.KVN "$inputs/drawing.link"
for given in "keys|the key script|--headless --keys $inputs/keys --speak-log $inputs/keys" \
             "keys.hard|the key script|--headless --keys $inputs/keys --speak-log $inputs/keys.hard" \
             "A.KVN|the drawing|--headless --keys-text x --speak-log $inputs/drawing.link $inputs/A.KVN" \
             "keys|the key script|--headless --keys $inputs/keys --trace $inputs/keys.hard" \
             "A.KVN|the drawing|--headless --keys-text x --trace $inputs/A.KVN $inputs/A.KVN"; do
  IFS='|' read -r file what arguments <<< "$given"
  before=$(cat "$inputs/$file")
  # shellcheck disable=SC2086  # the arguments are split as listed
  check "log_over_$file" 2 "korvane: the [a-z ]* .* would replace $what" err -- $arguments
  [ "$(cat "$inputs/$file")" = "$before" ] || { echo "[log_over_$file: $arguments] $file changed"; fail=$((fail + 1)); }
done
# A log that fills its disk is said once; the run itself goes on to its end.
if [ -w /dev/full ]; then
  "$korvane" --headless --keys-text '{Down}{Down}{dump end}' --out "$inputs" --cwd "$inputs" \
    --speak-log /dev/full > "$out" 2> "$err" < /dev/null
  got=$?
  if [ $got != 0 ] || [ "$(grep -c 'cannot write the speech log /dev/full: No space left on device' "$err")" != 1 ] ||
     [ ! -s "$inputs/end.txt" ]; then
    echo "[speak_log_full] exit $got, stderr: $(cat "$err")"
    fail=$((fail + 1))
  else
    passed=$((passed + 1))
  fi
else
  echo "host options: /dev/full cannot be written here; the full log is not tried"
fi
echo "host options: $passed passed, $fail failed"
[ $fail -eq 0 ]

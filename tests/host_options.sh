#!/usr/bin/env bash
# How the program answers its host options: help and version on stdout, a
# refused option or key script on stderr with exit code 2.
set -u
korvane=$1
fail=0
check() {  # check NAME EXPECTED_CODE GREP_PATTERN STREAM -- ARGS...
  local name=$1 code=$2 pattern=$3 stream=$4; shift 5
  "$korvane" "$@" > /tmp/korvane-out.$$ 2> /tmp/korvane-err.$$ < /dev/null
  local got=$?
  local text; text=$(cat "/tmp/korvane-$stream.$$")
  if [ "$got" != "$code" ] || ! grep -q -- "$pattern" <<< "$text"; then
    echo "[$name] exit $got (wanted $code), $stream: $text"; fail=$((fail + 1))
  fi
}
check help 0 "usage: korvane" out -- --help
check version 0 "^korvane [0-9]" out -- --version
check unknown 2 "korvane: unknown option --bogus" err -- --bogus
check no_keys 2 "needs --keys" err -- --headless
check bad_script 2 "line 2, column 3: unknown key {Nope}" err -- --headless --keys-text $'ab\ncd{Nope}'
check missing_cwd 2 "is not a folder" err -- --headless --keys-text x --cwd /nonexistent/korvane
rm -f /tmp/korvane-out.$$ /tmp/korvane-err.$$
passed=$((6 - fail))
echo "host options: $passed passed, $fail failed"
[ $fail -eq 0 ]

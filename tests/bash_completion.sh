#!/usr/bin/env bash
# The bash completion offers the options, each option's kind of value, and
# drawing files (.KVN in either case) and folders for the argument; the
# commands first, then each command's options, values and files.
# Usage: bash_completion.sh packaging/korvane.bash-completion
set -u
# shellcheck source=/dev/null
source "${1:?usage: bash_completion.sh COMPLETION_FILE}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir plans
touch "My House.kvn" HOUSE.KVN notes.txt plans/a.kvn keys.txt bracket.obj PLAN.DXF KORVANE.TMP KORVANE.CFG
passed=0 failed=0
check() {  # check "EXPECTED REPLIES" WORD...: completes the last word of the line
  local expected=$1; shift
  COMP_WORDS=("$@"); COMP_CWORD=$(( $# - 1 )); COMPREPLY=()
  _korvane
  local got; got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd '|')
  if [ "$got" = "$expected" ]; then passed=$((passed + 1)); else
    echo "[$*] gave \"$got\", wanted \"$expected\""; failed=$((failed + 1)); fi
}
check "--scale" korvane --sc
check "--headless|--help" korvane --he
check "HOUSE.KVN|My House.kvn|export|import|info|plans" korvane ""
check "export" korvane ex
check "My House.kvn" korvane My
check "plans/a.kvn" korvane plans/
check "plans" korvane --cwd ""
check "plans" korvane --out p
check "keys.txt" korvane --keys k
check "1|10|11|12|13|14|15|16" korvane --scale 1
check "" korvane --keys-text ""
check "D=" korvane --drive D
check "plans" korvane --drive D =
check "plans" korvane --drive D = pl
check "HOUSE.KVN" korvane --nosound H
check "HOUSE.KVN|My House.kvn|plans" korvane --nosound ""
check "--fit|--format" korvane import --f
check "--json" korvane info --j
check "-d" korvane export -d
check "dxf|obj|png|svg" korvane export HOUSE.KVN --format ""
check "cga|ega|vga" korvane export HOUSE.KVN --mode ""
check "top" korvane export HOUSE.KVN --view t
check "" korvane export HOUSE.KVN --turn ""
check "plans" korvane export HOUSE.KVN -d ""
check "HOUSE.KVN|My House.kvn|plans" korvane export ""
check "PLAN.DXF|bracket.obj|plans" korvane import ""
check "dxf|obj" korvane import a.obj --format ""
check "KORVANE.TMP" korvane import a.obj --template KORVANE.T
check "HOUSE.KVN|KORVANE.CFG|KORVANE.TMP|My House.kvn|plans" korvane info ""
echo "bash completion: $passed passed, $failed failed"
[ $failed -eq 0 ]

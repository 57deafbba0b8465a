#!/usr/bin/env bash
# The bash completion offers the options, each option's kind of value, and
# drawing files (.KVN in either case) and folders for the argument; the
# commands first, then each command's options, values and files. Typed in an
# interactive bash, a file name with a space after an option that takes a
# file comes out one word, and a folder with its slash.
# Usage: bash_completion.sh packaging/korvane.bash-completion
set -u
# shellcheck source=/dev/null
completion=$(realpath "${1:?usage: bash_completion.sh COMPLETION_FILE}")
source "$completion"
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

# As a user meets it: an interactive bash, the line typed with a Tab after
# the start of a name, then Enter; a stand-in korvane prints the words it
# was given, so a name split at its space or a folder without its slash shows.
typed() {  # typed "EXPECTED ARGUMENTS" "LINE BEFORE THE TAB"
  local got
  got=$(COMPLETION="$completion" LINE="$2" timeout 20 python3 - <<'PYTHON'
import os, pty, select, time
pid, fd = pty.fork()
if pid == 0:
    os.execvpe("bash", ["bash", "--norc", "--noprofile", "-i"],
               dict(os.environ, PS1="$ ", INPUTRC="/dev/null", TERM="dumb", HISTFILE="/dev/null"))
def send(text, wait=0.3):
    os.write(fd, text.encode())
    out, end = b"", time.time() + wait
    while time.time() < end:
        if select.select([fd], [], [], 0.05)[0]:
            try:
                out += os.read(fd, 4096)
            except OSError:
                break
    return out.decode(errors="replace")
send("source '%s'; korvane() { printf '[%%s]' \"$@\"; echo; }\n" % os.environ["COMPLETION"])
send(os.environ["LINE"] + "\t", 0.5)
out = send("\n", 0.5)
send("exit\n", 0.2)
print(next((l.strip() for l in out.splitlines() if l.strip().startswith("[")), ""))
PYTHON
)
  if [ "$got" = "$1" ]; then passed=$((passed + 1)); else
    echo "[typed: $2<Tab>] ran with \"$got\", wanted \"$1\""; failed=$((failed + 1)); fi
}
if command -v python3 >/dev/null 2>&1; then
  typed "[--headless][--keys][My House.kvn]" "korvane --headless --keys My"
  typed "[export][HOUSE.KVN][-o][My House.kvn]" "korvane export HOUSE.KVN -o My"
  typed "[import][bracket.obj][--output][My House.kvn]" "korvane import bracket.obj --output My"
  typed "[--cwd][plans/]" "korvane --cwd pl"
  typed "[export][HOUSE.KVN][-d][plans/]" "korvane export HOUSE.KVN -d pl"
  typed "[My House.kvn]" "korvane My"
else
  echo "bash completion: the typed lines are skipped: python3 is not installed"
fi
echo "bash completion: $passed passed, $failed failed"
[ $failed -eq 0 ]

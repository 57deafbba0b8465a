# shellcheck shell=bash
# Sourced by the window tests, which start processes of their own (an X
# server, the program's window) in a scratch folder: each is ended the same
# way whatever happened, and the folder removed, when the test ends.
# The test sets work (the folder), xvfb_pid and program_pid.

# stop PID: asks the process to end, waits up to two seconds, then insists.
stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  stop "${program_pid:-}"
  stop "${xvfb_pid:-}"
  rm -rf "${work:?}"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

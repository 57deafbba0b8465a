#!/usr/bin/env bash
# Long runs of random keys through the whole program, in every display mode:
# whatever is pressed, the program never crashes and ends cleanly, and every
# drawing a run saved opens again with the same lines: opened on the drawing
# screen and saved at once, it gives back the same bytes. Each run is the same
# every time (fixed seeds).
set -u
korvane=$1
template=$2
keys=('{Up}' '{Down}' '{Left}' '{Right}' '{Home}' '{End}' '{PgUp}' '{PgDn}' '{Enter}' '{Enter}' '{Enter}'
      '{Esc}' '{Esc}' '{Bksp}' '{Tab}' '{F1}' '{F2}' '{F3}' '{F4}' '{F5}' '{F6}' '{F8}' '{F9}' '{F10}'
      'a' 'z' 'Z' 'p' 'd' 'D' '1' '.' ':' '\' ' ' '{Ins}' '{Del}' '{Ctrl+C}' '{Ctrl+Break}')
# Opens the drawing file $1 alone in a program folder like the run's, in
# display mode $2, and saves it straight away (SAVE FILE is the tenth command);
# fails unless the file saved is the file opened.
reopen() {
  local file=$1 mode=$2 again
  again=$(mktemp -d)
  mkdir -p "$again/drawings"
  cp "$template" "$again/KORVANE.TMP"
  cp "$file" "$again/drawings/"
  printf "\\x$(printf %02x $mode)\\x00\\x02\\x00B:" > "$again/KORVANE.CFG"
  if (cd "$again" && timeout 60 "$korvane" --headless --cwd . --out . \
        --keys-text '{Enter}{Enter}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Enter}') \
        > "$again/log" 2>&1 && cmp "$file" "$again/drawings/$(basename "$file")"; then
    rm -rf "$again"
  else
    echo "[$(basename "$file") of mode $mode] saved again differs or failed, kept in $again"; return 1
  fi
}

passed=0 failed=0 reopened=0
for mode in 1 3 20 30 40; do
  for seed in 1 2 3 4; do
    work=$(mktemp -d)
    mkdir -p "$work/drawings"
    cp "$template" "$work/KORVANE.TMP"
    printf "\\x$(printf %02x $mode)\\x00\\x02\\x00B:" > "$work/KORVANE.CFG"
    RANDOM=$((mode * 100 + seed))
    script=""
    # Into the drawing screen first, so that most keys land there.
    script+='{Enter}rnd{Enter}'
    for ((i = 0; i < 10000; i++)); do script+=${keys[RANDOM % ${#keys[@]}]}; done
    if (cd "$work" && timeout 120 "$korvane" --headless --cwd . --out . --keys-text "$script") > "$work/log" 2>&1; then
      ok=1
      for file in "$work"/drawings/*.KVN; do
        [ -e "$file" ] || continue
        if reopen "$file" $mode; then reopened=$((reopened + 1)); else ok=0; fi
      done
      if [ $ok = 1 ]; then passed=$((passed + 1)); rm -rf "$work"; else failed=$((failed + 1)); fi
    else
      failed=$((failed + 1)); echo "[mode $mode seed $seed] exit $?, output kept in $work"; tail -20 "$work/log"
    fi
  done
done
echo "random keys: $passed passed, $failed failed, $reopened saved drawings opened and saved again"
[ $failed -eq 0 ]

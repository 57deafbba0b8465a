#!/usr/bin/env bash
# Long runs of random keys through the whole program, in every display mode:
# whatever is pressed, the program never crashes and ends cleanly. Each run is
# the same every time (fixed seeds).
set -u
korvane=$1
template=$2
keys=('{Up}' '{Down}' '{Left}' '{Right}' '{Home}' '{End}' '{PgUp}' '{PgDn}' '{Enter}' '{Enter}' '{Enter}'
      '{Esc}' '{Esc}' '{Bksp}' '{Tab}' '{F1}' '{F2}' '{F3}' '{F4}' '{F5}' '{F6}' '{F8}' '{F9}' '{F10}'
      'a' 'z' 'Z' 'p' 'd' 'D' '1' '.' ':' '\' ' ' '{Ins}' '{Del}' '{Ctrl+C}' '{Ctrl+Break}')
passed=0 failed=0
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
      passed=$((passed + 1)); rm -rf "$work"
    else
      failed=$((failed + 1)); echo "[mode $mode seed $seed] exit $?, output kept in $work"; tail -20 "$work/log"
    fi
  done
done
echo "random keys: $passed passed, $failed failed"
[ $failed -eq 0 ]

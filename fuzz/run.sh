#!/usr/bin/env bash
# Runs every fuzz target on its seed corpus, one after the other in one
# process each: a fixed number of runs per target (make test's smoke pass) or
# a number of seconds per target (make fuzz). The seeds in the tree are only
# read; the inputs libFuzzer adds go to the build folder, and so does the
# input of a crash, which fails the run.
# usage: fuzz/run.sh BUILD-FUZZ-FOLDER runs N | seconds N
set -euo pipefail
build=$(realpath "$1")
how=$2
count=$3
corpus=$(cd "$(dirname "$0")" && pwd)/corpus
# The smoke pass is the same every time: a fixed seed, and a fresh folder for
# what it adds; a timed run keeps what it finds for the next.
case $how in
  runs) limit=(-runs="$count" -seed=1); added=$(mktemp -d); trap 'rm -rf "$added"' EXIT ;;
  seconds) limit=(-max_total_time="$count"); added=$build/corpus ;;
  *) echo "usage: $0 BUILD-FUZZ-FOLDER runs N | seconds N" >&2; exit 2 ;;
esac

# Each target and the seed folders it starts from.
targets=("drawing_decoder drawing template"
         "template_decoder template drawing"
         "setup_decoder setup"
         "drawing_round_trip drawing template"
         "obj_reader obj"
         "dxf_reader dxf"
         "info_report drawing template setup"
         "import_pipeline obj dxf")

total=0 failed=0
for entry in "${targets[@]}"; do
  read -r target folders <<< "$entry"
  kept=$added/$target
  crashes=$build/crashes
  mkdir -p "$kept" "$crashes"
  seeds=()
  for folder in $folders; do seeds+=("$corpus/$folder"); done
  log=$build/$target.log
  if "$build/fuzz/fuzz_$target" "${limit[@]}" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$crashes/$target-" "$kept" "${seeds[@]}" > "$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    echo "fuzz $target: $runs executions, $rate per second"
    total=$((total + runs))
  else
    failed=$((failed + 1))
    echo "fuzz $target: FAILED, the input is in $crashes:"; tail -40 "$log"
  fi
done
echo "fuzz: $total executions in all, $failed targets failed"
[ $failed -eq 0 ]

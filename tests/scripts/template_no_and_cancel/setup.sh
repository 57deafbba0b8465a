#!/usr/bin/env bash
# A drawing to choose, and the template as it was before.
set -e
printf "\x01\x00\x02\x00B:" > KORVANE.CFG
mkdir -p drawings
cp KORVANE.TMP drawings/PLAN.KVN
touch -d '2024-03-05 10:20:30' drawings/PLAN.KVN
cp KORVANE.TMP ../template.before

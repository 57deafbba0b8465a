#!/usr/bin/env bash
# Copies the sample drawings into a data folder's drawing directory on its
# first start only:
#   first_start_samples.sh SAMPLES_FOLDER DATA_FOLDER
# DATA_FOLDER is the program's current folder (drive C:) and its drawings/
# subfolder drive B:. A drawing of the same name is never replaced, in any
# case of its letters, since the program takes house.kvn for HOUSE.KVN. The
# marker .korvane-samples in DATA_FOLDER records that the samples were
# given, so that a sample the user deleted stays deleted; its name is no DOS
# name, so the program never lists or opens it.
set -euo pipefail
samples=$1
data=$2
marker="$data/.korvane-samples"
[ -e "$marker" ] && exit 0

drawings="$data/drawings"
mkdir -p "$drawings"
for sample in "$samples"/*.KVN; do
  [ -e "$sample" ] || continue
  name=$(basename "$sample")
  [ -n "$(find "$drawings" -maxdepth 1 -iname "$name" -print -quit)" ] && continue
  # Put in place whole: a copy cut short leaves only a name the program does not list.
  part="$drawings/.$name.part"
  cp "$sample" "$part"
  mv -n "$part" "$drawings/$name"
  rm -f "$part"
done
touch "$marker"

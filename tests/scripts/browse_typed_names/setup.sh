#!/usr/bin/env bash
# A setup file (display mode 30, drawings in B:) and an empty drawing directory.
set -e
printf '\036\000\002\000B:' > KORVANE.CFG
mkdir -p drawings

#!/usr/bin/env bash
# EGA colours, drawings in B:, and none there yet.
set -e
printf '\001\000\002\000B:' > KORVANE.CFG
mkdir -p drawings

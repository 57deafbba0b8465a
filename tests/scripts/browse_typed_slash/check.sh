#!/usr/bin/env bash
# The drawing is as it was and nothing was written beside it.
set -e
cmp KORVANE.TMP drawings/EVIL.KVN
[ "$(LC_ALL=C ls -A drawings | tr '\n' ' ')" = "EVIL.KVN " ]
[ "$(LC_ALL=C ls -A | tr '\n' ' ')" = "KORVANE.CFG KORVANE.TMP drawings " ]

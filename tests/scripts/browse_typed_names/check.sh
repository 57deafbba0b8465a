#!/usr/bin/env bash
# Nothing was written anywhere: no drawing, no stray file.
set -e
[ "$(LC_ALL=C ls -A | tr '\n' ' ')" = "KORVANE.CFG KORVANE.TMP drawings " ]
[ -z "$(ls -A drawings)" ]

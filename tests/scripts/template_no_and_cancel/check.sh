#!/usr/bin/env bash
# The template is there byte for byte, and nothing beside it.
set -e
cmp KORVANE.TMP ../template.before
[ "$(LC_ALL=C ls -A | tr '\n' ' ')" = "KORVANE.CFG KORVANE.TMP drawings " ]

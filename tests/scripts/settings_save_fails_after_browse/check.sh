#!/usr/bin/env bash
# The old setup file is there byte for byte, and nothing beside it.
set -e
cmp KORVANE.CFG ../original.cfg
[ "$(LC_ALL=C ls -A | tr '\n' ' ')" = "KORVANE.CFG KORVANE.TMP drawings " ]

#!/usr/bin/env bash
# SAVE SETUP, NO writes nothing.
set -e
cmp KORVANE.CFG ../original.cfg
[ "$(LC_ALL=C ls -A | tr '\n' ' ')" = "KORVANE.CFG KORVANE.TMP drawings " ]

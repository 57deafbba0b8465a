#!/usr/bin/env bash
# The old file is there byte for byte, and nothing beside it.
set -e
cmp drawings/LOCKED.KVN ../locked.before
[ "$(LC_ALL=C ls -A drawings | tr '\n' ' ')" = "LOCKED.KVN " ]

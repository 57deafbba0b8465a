#!/usr/bin/env bash
# The sample drawings come from their source alone: the generator run again
# writes the very files of the build, no more and no fewer.
set -euo pipefail
generator=$1
samples=$2
again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT
"$generator" "$again"
diff -r "$samples" "$again"
[ -n "$(ls "$again")" ]
echo "sample drawings: the same bytes again"

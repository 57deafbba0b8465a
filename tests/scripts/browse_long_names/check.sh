#!/usr/bin/env bash
# The long-named host file now holds the drawing with its line, and no file
# of the short name was made beside it.
set -e
file="drawings/My House.kvn"
[ "$(head -c 8 "$file" | tail -c 6)" = VER5-0 ]
[ "$(od -An -t d2 -j 118 -N 2 "$file" | tr -d ' ')" = 1 ]
[ "$(LC_ALL=C ls -A drawings | tr '\n' '|')" = ".hidden.kvn|HOUSE.KVN|My House.kvn|bridge-final.kvn|" ]
cmp drawings/HOUSE.KVN drawings/bridge-final.kvn

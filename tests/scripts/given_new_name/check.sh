#!/usr/bin/env bash
# Saved under the name given, in upper case, as a name typed in 3D DRAW.
set -e
[ "$(LC_ALL=C ls -A drawings | tr '\n' '|')" = "NEWONE.KVN|" ]
[ "$(head -c 8 drawings/NEWONE.KVN | tail -c 6)" = VER5-0 ]

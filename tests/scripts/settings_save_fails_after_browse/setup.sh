#!/usr/bin/env bash
# A read-only setup file, which the program may not replace (even when run by root), and no drawings.
set -e
printf '\x01\x00\x06\x00C:\\OLD' > KORVANE.CFG
cp KORVANE.CFG ../original.cfg
chmod 444 KORVANE.CFG
mkdir -p drawings

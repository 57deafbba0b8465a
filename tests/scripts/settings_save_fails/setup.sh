#!/usr/bin/env bash
# A read-only setup file, which the program may not replace (even when run by root).
printf '\x01\x00\x06\x00C:\\OLDtail' > KORVANE.CFG
cp KORVANE.CFG ../original.cfg
chmod 444 KORVANE.CFG

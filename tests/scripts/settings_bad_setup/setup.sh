#!/usr/bin/env bash
# A directory length of 41, longer than any directory the program accepts.
printf '\x01\x00\x29\x00' > KORVANE.CFG
printf 'X%.0s' $(seq 41) >> KORVANE.CFG

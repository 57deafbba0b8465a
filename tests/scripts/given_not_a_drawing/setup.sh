#!/usr/bin/env bash
# A long-named file with the drawing extension that is no drawing.
printf "\x01\x00\x02\x00B:" > KORVANE.CFG
mkdir -p papers
printf 'Minutes of the meeting.\n' > "papers/Meeting notes.kvn"

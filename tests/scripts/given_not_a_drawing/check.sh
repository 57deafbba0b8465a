#!/usr/bin/env bash
# The program ended after the key, and the file is as it was.
[ ! -e "$OUT/after.txt" ] && [ ! -e "$OUT/final.txt" ] && [ "$(cat "papers/Meeting notes.kvn")" = "Minutes of the meeting." ]

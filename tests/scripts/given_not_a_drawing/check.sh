#!/usr/bin/env bash
# The run goes on in the main menu after the key (after.expected.txt), and the file is as it was.
[ "$(cat "papers/Meeting notes.kvn")" = "Minutes of the meeting." ]

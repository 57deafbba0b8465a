#!/usr/bin/env bash
# The file a SAVE SETUP after DISPLAY VGA and DIRECTORY C:\PLANS writes.
printf '\x03\x00\x08\x00C:\\PLANS' > KORVANE.CFG

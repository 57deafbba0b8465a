#!/usr/bin/env bash
# A setup file that ends inside its directory: eleven bytes promised, seven there.
printf '\x01\x00\x0b\x00C:\\DRAW' > KORVANE.CFG

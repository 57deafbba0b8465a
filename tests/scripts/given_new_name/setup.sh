#!/usr/bin/env bash
printf "\x01\x00\x02\x00B:" > KORVANE.CFG
mkdir -p drawings

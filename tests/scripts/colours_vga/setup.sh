#!/usr/bin/env bash
printf "\x03\x00\x02\x00B:" > KORVANE.CFG

#!/usr/bin/env bash
printf "\x14\x00\x02\x00B:" > KORVANE.CFG

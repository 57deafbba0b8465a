#!/usr/bin/env bash
printf "\x28\x00\x02\x00B:" > KORVANE.CFG

#!/usr/bin/env bash
printf "\x1e\x00\x02\x00B:" > KORVANE.CFG

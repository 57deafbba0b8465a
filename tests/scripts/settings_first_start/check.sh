#!/usr/bin/env bash
# Reading the setup file never creates it.
[ ! -e KORVANE.CFG ]

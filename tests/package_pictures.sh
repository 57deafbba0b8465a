#!/usr/bin/env bash
# The package's icon and screenshot are what packaging/make-icon.sh and
# packaging/make-screenshot.sh make from the sample drawing of this build:
# a changed sample or export asks for them to be made again.
set -euo pipefail
korvane=$1
packaging=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$packaging/make-icon.sh" "$korvane" "$work/korvane.svg"
"$packaging/make-screenshot.sh" "$korvane" "$work/drawing-screen.png"
status=0
cmp -s "$work/korvane.svg" "$packaging/icons/korvane.svg" ||
  { echo "packaging/icons/korvane.svg is not the icon of this build: run packaging/make-icon.sh"; status=1; }
cmp -s "$work/drawing-screen.png" "$packaging/screenshots/drawing-screen.png" ||
  { echo "the screenshot is not the one of this build: run packaging/make-screenshot.sh"; status=1; }
[ $status = 0 ] && echo "package pictures: made from the samples of this build"
exit $status

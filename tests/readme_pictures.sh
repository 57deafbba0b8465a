#!/usr/bin/env bash
# The pictures of the README's "Your first drawing" are what
# doc/make-pictures.sh makes with the program of this build from the keys of
# doc/first-drawing.keys: a changed screen, key or step asks for them to be
# made again (and the README's words to be read again).
# Usage: readme_pictures.sh KORVANE DOC_FOLDER
set -euo pipefail
korvane=$1
doc=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$doc/make-pictures.sh" "$korvane" "$work"
status=0
for picture in "$doc"/first-drawing/*.png; do
  name=$(basename "$picture")
  cmp -s "$work/$name" "$picture" ||
    { echo "doc/first-drawing/$name is not the picture of this build: run doc/make-pictures.sh"; status=1; }
done
[ "$(ls "$work" | wc -l)" = "$(ls "$doc"/first-drawing/*.png | wc -l)" ] ||
  { echo "doc/make-pictures.sh makes $(ls "$work" | paste -sd ' '), doc/first-drawing holds others"; status=1; }
[ $status = 0 ] && echo "readme pictures: made by this build"
exit $status

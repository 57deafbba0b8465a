#!/usr/bin/env python3
"""Prints the width and height of a PNG the program wrote (a palette PNG, as
its dumps and exports are), then each colour its pixels use as RRGGBB with
the count of pixels, most used first. Only the standard library: the tests
look at what a user would see without an image library."""
import sys

from png_pixels import read_png


def main(path):
    width, height, rows = read_png(path)
    counts = {}
    for row in rows:
        for colour in row:
            counts[colour] = counts.get(colour, 0) + 1
    print(width, height)
    for colour, count in sorted(counts.items(), key=lambda item: -item[1]):
        print(f"{colour:06X}", count)


main(sys.argv[1])

#!/usr/bin/env python3
"""The virtual X server's screen as a picture, for the window tests.

Xvfb started with -fbdir keeps its screen in an XWD file; this reads it,
finds the program's picture on it, and compares that with a PNG screen dump
of the headless program, or writes it as a PNG for a person to look at.
Only Python's standard library: no imaging package is needed.

  screen_pictures.py png FBFILE OUT.png
      the whole screen as a PNG
  screen_pictures.py compare FBFILE DUMP.png X Y WIDTH HEIGHT OUT.png
      the window's picture at X,Y of WIDTH x HEIGHT pixels, sampled down to
      the dump's size, against the dump: exit 0 when every pixel is the same,
      1 (with the count of differing pixels) when not; OUT.png gets the picture
  screen_pictures.py picture FBFILE
      prints the left, top, width and height of the screen's non-black part
  screen_pictures.py buttons FBFILE X Y WIDTH HEIGHT
      the centres of the buttons of a message box at X,Y of WIDTH x HEIGHT,
      left to right, one "x y" a line: the lowest row of the box that crosses
      runs of another colour than the box's, each wider than a word's gap
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "support"))
from png_pixels import read_png  # noqa: E402  (found through the path above)


def read_xwd(path):
    """(width, height, rows of 0xRRGGBB) of an XWD file of 24 or 32 bits a pixel."""
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if bits_per_pixel != 32:
        raise SystemExit(f"{path}: {bits_per_pixel} bits a pixel; start Xvfb with a 24-bit screen")
    start = header_size + ncolors * 12
    order = "<" if byte_order == 0 else ">"
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        rows.append([v & 0xFFFFFF for v in struct.unpack(f"{order}{width}I", line)])
    return width, height, rows



def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + b"".join(struct.pack(">I", v)[1:] for v in row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) >= 3 and argv[0] == "png":
        write_png(argv[2], *read_xwd(argv[1]))
        return 0
    if len(argv) >= 2 and argv[0] == "picture":
        width, height, rows = read_xwd(argv[1])
        ys = [y for y in range(height) if any(rows[y])]
        xs = [x for x in range(width) if any(rows[y][x] for y in ys)]
        if not ys:
            print("0 0 0 0")
        else:
            print(xs[0], ys[0], xs[-1] - xs[0] + 1, ys[-1] - ys[0] + 1)
        return 0
    if len(argv) >= 6 and argv[0] == "buttons":
        _, _, screen = read_xwd(argv[1])
        left, top, width, height = (int(v) for v in argv[2:6])
        background = screen[top + 1][left + 1]
        for y in range(top + height - 2, top, -1):
            runs, start = [], None
            for x in range(left, left + width + 1):
                inside = x < left + width and screen[y][x] != background
                if inside and start is None:
                    start = x
                elif not inside and start is not None:
                    runs.append((start, x - 1))
                    start = None
            wide = [r for r in runs if r[1] - r[0] > 30]
            if len(wide) >= 2:
                # Where the runs cross the buttons' borders low down, their middle is
                # a little higher up: a few rows above the lowest such row.
                for a, b in wide:
                    print((a + b) // 2, y - 8)
                return 0
        return 1
    if len(argv) >= 8 and argv[0] == "compare":
        _, _, screen = read_xwd(argv[1])
        dump_width, dump_height, dump = read_png(argv[2])
        left, top, width, height = (int(v) for v in argv[3:7])
        # The window stretches each dump pixel over whole window pixels; its
        # centre stands for it.
        shown = [[screen[top + (2 * y + 1) * height // (2 * dump_height)][left + (2 * x + 1) * width // (2 * dump_width)]
                  for x in range(dump_width)] for y in range(dump_height)]
        write_png(argv[7], dump_width, dump_height, shown)
        differing = sum(a != b for row_a, row_b in zip(shown, dump) for a, b in zip(row_a, row_b))
        if differing:
            print(f"{differing} of {dump_width * dump_height} pixels differ")
            return 1
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Checks that screenshots are readable: mean brightness in a range and few near-black pixels.

    image_check.py [--mean LO HI] [--dark LEVEL FRACTION] FILE.png...

A regression guard for the level's lighting, not a judge of style. Standard library only.
Exits 1 naming each file that falls outside the limits, 2 when a file cannot be read.
"""
import argparse
import struct
import sys
import zlib


def read_png(path):
    """(width, height, channels, rows) of an 8-bit RGB or RGBA PNG without interlacing."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    if not header:
        raise ValueError("no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("only 8-bit RGB or RGBA without interlacing")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def brightness(path):
    """The luma (0..255) of every pixel."""
    width, height, channels, rows = read_png(path)
    values = []
    for line in rows:
        for x in range(0, width * channels, channels):
            values.append(0.2126 * line[x] + 0.7152 * line[x + 1] + 0.0722 * line[x + 2])
    return values


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mean", nargs=2, type=float, default=[50.0, 170.0], metavar=("LO", "HI"))
    parser.add_argument("--dark", nargs=2, type=float, default=[20.0, 0.4], metavar=("LEVEL", "FRACTION"))
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    failed = False
    for path in args.files:
        try:
            values = brightness(path)
        except (OSError, ValueError, zlib.error) as error:
            print(f"{path}: cannot be read: {error}")
            sys.exit(2)
        mean = sum(values) / len(values)
        dark = sum(1 for v in values if v < args.dark[0]) / len(values)
        ok = args.mean[0] <= mean <= args.mean[1] and dark < args.dark[1]
        print(f"{path}: mean brightness {mean:.1f}, {100 * dark:.1f} % below {args.dark[0]:g}"
              + ("" if ok else "  <- outside the limits"))
        failed |= not ok
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

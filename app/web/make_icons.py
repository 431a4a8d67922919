#!/usr/bin/env python3
"""Draws the home-screen icons of the browser build: three lanes, a blue and a red army meeting.

usage: make_icons.py OUTDIR   (writes icon-192.png, icon-512.png, icon-maskable-512.png)

Only the Python standard library is used (zlib for the PNG data).
"""
import os
import struct
import sys
import zlib

INK = (0x1D, 0x1A, 0x26)
LANE = (0x4E, 0x8B, 0x3A)
LANE_EDGE = (0x3B, 0x6B, 0x2C)
ALLY = (0x4D, 0x9D, 0xE0)
ENEMY = (0xE0, 0x4D, 0x4D)
GOLD = (0xF2, 0xC1, 0x4E)


def png(width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def colour_at(u, v, inset):
    """The icon at (u, v) in 0..1 from the top left; `inset`: the share kept clear at each edge."""
    x, y = (u - inset) / (1 - 2 * inset), (v - inset) / (1 - 2 * inset)
    if not (0 <= x <= 1 and 0 <= y <= 1):
        return INK
    for lane in range(3):
        top = 0.2 + lane * 0.22
        if top <= y <= top + 0.16:
            if y < top + 0.02 or y > top + 0.14:
                return LANE_EDGE
            # An arrowhead of each army on the middle of each lane, meeting at a gold spark.
            mid = top + 0.08
            if abs(x - 0.5) < 0.035 and abs(y - mid) < 0.035:
                return GOLD
            if 0.18 < x < 0.45 and abs(y - mid) < (x - 0.18) * 0.25:
                return ALLY
            if 0.55 < x < 0.82 and abs(y - mid) < (0.82 - x) * 0.25:
                return ENEMY
            return LANE
    return INK


def icon(size, inset):
    pixels = bytearray()
    for py in range(size):
        for px in range(size):
            # Four samples a pixel keep the edges smooth.
            acc = [0, 0, 0]
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    c = colour_at((px + sx) / size, (py + sy) / size, inset)
                    acc = [a + b for a, b in zip(acc, c)]
            pixels += bytes(int(a / 4 + 0.5) for a in acc) + b"\xff"
    return png(size, size, pixels)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    # A maskable icon keeps its picture inside the middle 80 %, which every mask shape leaves.
    for name, size, inset in (("icon-192.png", 192, 0.0), ("icon-512.png", 512, 0.0), ("icon-maskable-512.png", 512, 0.1)):
        with open(os.path.join(out, name), "wb") as f:
            f.write(icon(size, inset))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Checks that a battle screenshot of lanebound is a real picture, so a broken renderer fails CI.

usage: check_screenshot.py BASELINE.png SHOT.png

SHOT is the battle after a few seconds of play; BASELINE is the same battle (same seed, so the same
map) on its first frames, before any unit has walked onto the field. The shot must be a full
picture with many distinct colours, no single colour may cover most of it, and the field between
the top bars and the unit cards must hold units: every unit is drawn with the game's one outline
ink, so the shot has far more ink there than the bare map of the baseline.

Only the Python standard library is used (zlib for the picture data).
"""
import struct
import sys
import zlib

INK = (0x1D, 0x1A, 0x26)  # the outline colour of every picture of the game
INK_TOLERANCE = 14
MIN_SIZE = (640, 360)
MIN_DISTINCT_COLOURS = 400  # at 5 bits a channel
MAX_SHARE_OF_ONE_COLOUR = 0.5
FIELD_TOP, FIELD_BOTTOM = 0.19, 0.81  # of the height: below the bases' bars, above the cards
MIN_UNIT_INK = 600  # more ink pixels on the field than the bare map has


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, idat, header = 8, bytearray(), None
    while at + 8 <= len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if zlib.crc32(kind + body) & 0xFFFFFFFF != struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0]:
            raise ValueError("chunk %r has a bad checksum" % kind)
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        at += 12 + length
    if header is None:
        raise ValueError("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("only 8-bit RGB or RGBA, not interlaced")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(bytes(idat))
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
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        previous = line
        rows.append(line if channels == 3 else bytearray(b for i, b in enumerate(line) if i % 4 != 3))
    return width, height, rows


def ink_on_field(width, height, rows):
    count = 0
    for y in range(int(height * FIELD_TOP), int(height * FIELD_BOTTOM)):
        row = rows[y]
        for x in range(width):
            r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            if abs(r - INK[0]) <= INK_TOLERANCE and abs(g - INK[1]) <= INK_TOLERANCE and abs(b - INK[2]) <= INK_TOLERANCE:
                count += 1
    return count


def check(baseline_path, shot_path):
    width, height, rows = read_png(shot_path)
    problems = []
    if width < MIN_SIZE[0] or height < MIN_SIZE[1]:
        problems.append("the picture is only %dx%d" % (width, height))
    counts = {}
    for row in rows:
        for x in range(width):
            key = (row[3 * x] >> 3, row[3 * x + 1] >> 3, row[3 * x + 2] >> 3)
            counts[key] = counts.get(key, 0) + 1
    distinct = len(counts)
    share = max(counts.values()) / float(width * height)
    if distinct < MIN_DISTINCT_COLOURS:
        problems.append("only %d distinct colours (at least %d expected)" % (distinct, MIN_DISTINCT_COLOURS))
    if share > MAX_SHARE_OF_ONE_COLOUR:
        problems.append("one colour covers %.0f%% of the picture" % (100 * share))
    base_width, base_height, base_rows = read_png(baseline_path)
    if (base_width, base_height) != (width, height):
        problems.append("the baseline is %dx%d, the shot %dx%d" % (base_width, base_height, width, height))
        unit_ink = 0
    else:
        unit_ink = ink_on_field(width, height, rows) - ink_on_field(base_width, base_height, base_rows)
        if unit_ink < MIN_UNIT_INK:
            problems.append("no units on the field (%d outline pixels more than the bare map, at least %d expected)"
                            % (unit_ink, MIN_UNIT_INK))
    print("screenshot %s: %dx%d, %d colours, largest colour %.0f%%, unit outline pixels %d"
          % (shot_path, width, height, distinct, 100 * share, unit_ink))
    for p in problems:
        print("screenshot check failed: " + p, file=sys.stderr)
    return not problems


def main(argv):
    if len(argv) != 3:
        print("usage: check_screenshot.py BASELINE.png SHOT.png", file=sys.stderr)
        return 2
    try:
        return 0 if check(argv[1], argv[2]) else 1
    except (OSError, ValueError, zlib.error) as e:
        print("screenshot check failed: %s" % e, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))

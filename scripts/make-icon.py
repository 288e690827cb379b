#!/usr/bin/env python3
"""Draws the Examdesk emblem, an answer sheet with a ticked choice, into ui/examdesk.ico.

The icon holds the picture at 48, 32 and 16 pixels in 8-bit and 32-bit colour, and at
32 and 16 pixels in 4-bit colour. Only the standard library is used, so the icon can be
drawn again anywhere: python3 scripts/make-icon.py
"""

import math
import os
import struct

SAMPLES = 8  # per pixel side, for smooth edges

PAPER = (255, 255, 255)
INK = (40, 64, 104)
LINE = (150, 160, 176)
TICK = (24, 150, 56)


def inside_sheet(x, y):
    # The page, its top-right corner folded down.
    return 0.14 <= x <= 0.80 and 0.05 <= y <= 0.95 and (x - 0.62) < (y - 0.05)


def inside_fold(x, y):
    return x <= 0.80 and y >= 0.05 and (x - 0.62) >= (y - 0.05) and x >= 0.62 and y <= 0.23


def segment_distance(x, y, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


ROWS = (0.30, 0.52, 0.74)
RADIO_X = 0.29
RADIO_RADIUS = 0.065


def sample(x, y, size):
    """The colour and coverage of one point of the picture, the top layer last."""
    pen = max(1.0 / size, 0.035)
    colour, alpha = None, 0.0
    if inside_sheet(x, y):
        colour, alpha = PAPER, 1.0
        border = min(x - 0.14, 0.80 - x, y - 0.05, 0.95 - y, ((y - 0.05) - (x - 0.62)) / math.sqrt(2))
        if border < pen:
            colour = INK
    if inside_fold(x, y):
        colour, alpha = LINE, 1.0
    for row in ROWS:
        ring = math.hypot(x - RADIO_X, y - row)
        if abs(ring - RADIO_RADIUS) < pen * 0.75 or (row == ROWS[1] and ring < RADIO_RADIUS):
            colour = INK
        if 0.42 <= x <= 0.70 and abs(y - row) < pen * 0.8:
            colour = LINE
    tick = min(segment_distance(x, y, (0.40, 0.58), (0.56, 0.78)),
               segment_distance(x, y, (0.56, 0.78), (0.92, 0.26)))
    if tick < max(0.075, 1.2 / size):
        colour, alpha = TICK, 1.0
    return colour, alpha


def render(size):
    """Rows of (r, g, b, a) pixels, top row first."""
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = covered = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour, alpha = sample((px + (sx + 0.5) / SAMPLES) / size,
                                           (py + (sy + 0.5) / SAMPLES) / size, size)
                    if alpha:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        covered += 1
            if covered:
                row.append((round(r / covered), round(g / covered), round(b / covered),
                            round(255 * covered / SAMPLES ** 2)))
            else:
                row.append((0, 0, 0, 0))
        pixels.append(row)
    return pixels


VGA_PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
               (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
               (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def cube_palette():
    levels = (0, 51, 102, 153, 204, 255)
    colours = [(r, g, b) for r in levels for g in levels for b in levels]
    colours += [(v, v, v) for v in range(8, 248, 6)][:256 - len(colours)]
    return colours + [(0, 0, 0)] * (256 - len(colours))


def nearest(palette, colour):
    return min(range(len(palette)),
               key=lambda i: sum((palette[i][c] - colour[c]) ** 2 for c in range(3)))


def padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def mask_rows(pixels):
    rows = []
    for row in reversed(pixels):
        bits = bytearray((len(row) + 7) // 8)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        rows.append(padded(bytes(bits)))
    return b"".join(rows)


def info_header(size, bits, colours, image_bytes):
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, image_bytes, 0, 0, colours, 0)


def true_colour_image(pixels):
    size = len(pixels)
    xor = b"".join(padded(bytes(v for r, g, b, a in row for v in (b, g, r, a))) for row in reversed(pixels))
    mask = mask_rows(pixels)
    return info_header(size, 32, 0, len(xor) + len(mask)) + xor + mask


def palette_image(pixels, palette, bits):
    size = len(pixels)
    rows = []
    for row in reversed(pixels):
        indices = [nearest(palette, (r, g, b)) if a >= 128 else 0 for r, g, b, a in row]
        if bits == 8:
            rows.append(padded(bytes(indices)))
        else:
            rows.append(padded(bytes((indices[i] << 4) | indices[i + 1] for i in range(0, size, 2))))
    xor = b"".join(rows)
    mask = mask_rows(pixels)
    quads = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return info_header(size, bits, len(palette), len(xor) + len(mask)) + quads + xor + mask


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, "..", "ui", "examdesk.ico")
    pictures = {size: render(size) for size in (48, 32, 16)}
    entries = []
    for size in (48, 32, 16):
        entries.append((size, 0, 8, palette_image(pictures[size], cube_palette(), 8)))
    for size in (48, 32, 16):
        entries.append((size, 0, 32, true_colour_image(pictures[size])))
    for size in (32, 16):
        entries.append((size, 16, 4, palette_image(pictures[size], VGA_PALETTE, 4)))

    offset = 6 + 16 * len(entries)
    directory = struct.pack("<HHH", 0, 1, len(entries))
    images = b""
    for size, colour_count, bits, image in entries:
        directory += struct.pack("<BBBBHHII", size, size, colour_count, 0, 1, bits, len(image), offset)
        offset += len(image)
        images += image
    with open(target, "wb") as icon:
        icon.write(directory + images)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the pictures of the sample test "Геометрические фигуры" as small 24-bit BMP
files in samples/pictures/. Run it once after changing a figure; the files it made are
kept with the samples."""
import math
import os
import struct

SIZE = 64
BACKGROUND = (255, 255, 255)
FILL = (40, 90, 170)


def regular_polygon(corners, radius, turn=-math.pi / 2):
    centre = SIZE / 2
    return [(centre + radius * math.cos(turn + 2 * math.pi * k / corners),
             centre + radius * math.sin(turn + 2 * math.pi * k / corners)) for k in range(corners)]


def inside_polygon(x, y, points):
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def polygon(points):
    return lambda x, y: inside_polygon(x, y, points)


def circle(x, y):
    return (x - SIZE / 2) ** 2 + (y - SIZE / 2) ** 2 <= 26 ** 2


FIGURES = {
    "triangle": polygon(regular_polygon(3, 30, turn=-math.pi / 2)),
    "square": polygon([(8, 8), (56, 8), (56, 56), (8, 56)]),
    # Diagonals of different lengths, so that it is a rhombus and not a square.
    "rhombus": polygon([(32, 2), (54, 32), (32, 62), (10, 32)]),
    "rectangle": polygon([(4, 18), (60, 18), (60, 46), (4, 46)]),
    "circle": circle,
    "pentagon": polygon(regular_polygon(5, 29)),
    "hexagon": polygon(regular_polygon(6, 29, turn=0)),
}


def bmp_bytes(covered):
    row_size = (SIZE * 3 + 3) // 4 * 4
    pixels = bytearray()
    # BMP rows run from the bottom up, each pixel blue, green, red.
    for row in range(SIZE - 1, -1, -1):
        line = bytearray()
        for column in range(SIZE):
            red, green, blue = FILL if covered(column + 0.5, row + 0.5) else BACKGROUND
            line += bytes((blue, green, red))
        pixels += line + bytes(row_size - len(line))
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return file_header + info_header + bytes(pixels)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "samples", "pictures")
    os.makedirs(folder, exist_ok=True)
    for name, covered in FIGURES.items():
        with open(os.path.join(folder, name + ".bmp"), "wb") as out:
            out.write(bmp_bytes(covered))


if __name__ == "__main__":
    main()

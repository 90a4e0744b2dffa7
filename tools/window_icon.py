#!/usr/bin/env python3
"""Draws the window's icon into data/window-icon.png: 256x256 RGBA, a dark
rounded square holding a light ring and a dot, 4x4 supersampled.

Standard library only.

    python3 tools/window_icon.py data/window-icon.png
"""
import math
import struct
import sys
import zlib

SIZE = 256
SUB = 4


def inside_rounded(x, y, margin, radius):
    lo, hi = margin + radius, SIZE - margin - radius
    cx = min(max(x, lo), hi)
    cy = min(max(y, lo), hi)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and margin <= x <= SIZE - margin and margin <= y <= SIZE - margin


def colour(x, y):
    """Premultiplied-free RGBA of one sample."""
    if not inside_rounded(x, y, 12, 48):
        return (0, 0, 0, 0)
    d = math.hypot(x - 128, y - 128)
    if 62 <= d <= 80:
        return (226, 226, 226, 255)
    if d <= 22:
        return (240, 178, 92, 255)
    shade = int(34 + 18 * (y / SIZE))
    return (shade, shade, shade + 4, 255)


def pixel(px, py):
    acc = [0, 0, 0, 0]
    for sy in range(SUB):
        for sx in range(SUB):
            c = colour(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB)
            for i in range(3):
                acc[i] += c[i] * c[3]
            acc[3] += c[3]
    if acc[3] == 0:
        return (0, 0, 0, 0)
    return tuple(round(acc[i] / acc[3]) for i in range(3)) + (round(acc[3] / (SUB * SUB)),)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main(path):
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)
        for x in range(SIZE):
            rows.extend(pixel(x, y))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data/window-icon.png")

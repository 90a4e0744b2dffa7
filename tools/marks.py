#!/usr/bin/env python3
"""Draws the four neutral product marks into data/marks/ at 1x and 2x.

Standard library only. Shapes are described in points and drawn with 8x8
supersampling, so the 2x images are the same drawing at twice the pixels.
The 1x word marks are written paletted (PLTE with tRNS), the rest as RGBA.

    python3 tools/marks.py data/marks
"""
import math
import os
import struct
import sys
import zlib

GREY = (208, 208, 208)
SUB = 8  # supersampling per axis


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def blade(cx, cy, r, angle):
    # One aperture blade: a thin wedge from the centre outward.
    def inside(x, y):
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        if d > r or d < r * 0.35:
            return False
        a = (math.atan2(dy, dx) - angle) % (2 * math.pi)
        return a < 0.22
    return inside


def rounded_bar(x0, y0, x1, y1, radius):
    def inside(x, y):
        qx = max(x0 + radius - x, 0, x - (x1 - radius))
        qy = max(y0 + radius - y, 0, y - (y1 - radius))
        return qx * qx + qy * qy <= radius * radius and x0 <= x <= x1 and y0 <= y <= y1
    return inside


def aperture(w, h):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 1
    shapes = [ring(cx, cy, r, r - 2.2)]
    shapes += [blade(cx, cy, r - 3, k * math.pi / 3) for k in range(6)]
    return shapes


def word(w, h, left):
    # An upright row of rounded marks beside a thin rule on the outer side.
    shapes = []
    rule_x = 1.0 if left else w - 2.5
    shapes.append(rounded_bar(rule_x, 3, rule_x + 1.5, h - 3, 0.75))
    x0 = 4.0 if left else 1.5
    y = 6.0
    for k in range(6):
        tall = 7.0 if k % 2 == 0 else 4.5
        shapes.append(rounded_bar(x0, y, x0 + 6.5, y + tall, 2.0))
        y += tall + 3.0
    return shapes


MARKS = [
    ("greeting", 43, 40, aperture),
    ("small", 35, 32, aperture),
    ("tab-word-left", 12, 70, lambda w, h: word(w, h, True)),
    ("tab-word-right", 12, 70, lambda w, h: word(w, h, False)),
]


def draw(w, h, shapes, scale):
    pw, ph = w * scale, h * scale
    rows = []
    for py in range(ph):
        row = []
        for px in range(pw):
            hits = 0
            for sy in range(SUB):
                y = (py + (sy + 0.5) / SUB) / scale
                for sx in range(SUB):
                    x = (px + (sx + 0.5) / SUB) / scale
                    if any(s(x, y) for s in shapes):
                        hits += 1
            row.append(round(255 * hits / (SUB * SUB)))
        rows.append(row)
    return rows


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_rgba(alpha):
    h, w = len(alpha), len(alpha[0])
    raw = b"".join(b"\0" + bytes(c for a in row for c in (*GREY, a)) for row in alpha)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def png_paletted(alpha):
    h, w = len(alpha), len(alpha[0])
    levels = sorted({a for row in alpha for a in row})
    index = {a: i for i, a in enumerate(levels)}
    plte = b"".join(bytes(GREY) for _ in levels)
    trns = bytes(levels)
    raw = b"".join(b"\0" + bytes(index[a] for a in row) for row in alpha)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0)) +
            chunk(b"PLTE", plte) + chunk(b"tRNS", trns) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main(out):
    os.makedirs(out, exist_ok=True)
    for name, w, h, make in MARKS:
        shapes = make(w, h)
        for scale in (1, 2):
            alpha = draw(w, h, shapes, scale)
            paletted = scale == 1 and name.startswith("tab-word")
            data = png_paletted(alpha) if paletted else png_rgba(alpha)
            with open(os.path.join(out, f"{name}@{scale}x.png"), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data/marks")

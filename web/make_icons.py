#!/usr/bin/env python3
"""Draws the app icons of the browser build: a bomb with a lit fuse on a dark
background, as PNG files, with nothing but the standard library.

    python3 web/make_icons.py OUT_DIR

writes OUT_DIR/icon-192.png, icon-512.png (rounded square, for home screens
that show the icon as it is) and icon-maskable-512.png (full bleed, the mark
inside the central circle that every launcher mask keeps).

Shapes are signed distances in a unit square (x right, y down) and every pixel
takes the covered fraction of each shape, so edges stay smooth without
supersampling and the mark reads at 48 px.
"""
import math
import os
import struct
import sys
import zlib

BACKGROUND = (0x10, 0x10, 0x14)
BODY = (0xE2, 0x48, 0x3A)
BODY_SHADE = (0xA8, 0x2E, 0x26)
HIGHLIGHT = (0xFF, 0xD9, 0xD2)
NECK = (0x8D, 0x97, 0xA8)
FUSE = (0xD8, 0xC8, 0xA8)
GLOW = (0xFF, 0x9A, 0x2E)
SPARK = (0xFF, 0xE0, 0x4A)


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def circle(cx, cy, r):
    def sd(x, y):
        return math.hypot(x - cx, y - cy) - r

    return sd, (cx - r, cy - r, cx + r, cy + r)


def capsule(ax, ay, bx, by, r):
    """A segment from a to b, r thick on each side, round ends."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def sd(x, y):
        t = clamp01(((x - ax) * dx + (y - ay) * dy) / length2)
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r

    box = (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r)
    return sd, box


def box(cx, cy, hw, hh, angle, round_r=0.0):
    """A rectangle of half sizes hw x hh turned by `angle` radians."""
    c, s = math.cos(angle), math.sin(angle)

    def sd(x, y):
        px, py = x - cx, y - cy
        qx = abs(c * px + s * py) - hw + round_r
        qy = abs(-s * px + c * py) - hh + round_r
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - round_r

    reach = math.hypot(hw, hh)
    return sd, (cx - reach, cy - reach, cx + reach, cy + reach)


def fuse_curve(points, r, steps=24):
    """A thick quadratic curve through three control points, as capsules."""
    (x0, y0), (x1, y1), (x2, y2) = points
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append((u * u * x0 + 2 * u * t * x1 + t * t * x2, u * u * y0 + 2 * u * t * y1 + t * t * y2))
    return [capsule(a[0], a[1], b[0], b[1], r) for a, b in zip(pts, pts[1:])]


def union(shapes):
    def sd(x, y):
        return min(s(x, y) for s, _ in shapes)

    boxes = [b for _, b in shapes]
    return sd, (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))


def mark_layers():
    """The bomb, back to front, as (shape, colour, opacity)."""
    spark_x, spark_y = 0.80, 0.20
    spark = union(
        [
            box(spark_x, spark_y, 0.115, 0.022, 0.0, 0.02),
            box(spark_x, spark_y, 0.022, 0.115, 0.0, 0.02),
            box(spark_x, spark_y, 0.07, 0.016, math.pi / 4, 0.015),
            box(spark_x, spark_y, 0.07, 0.016, -math.pi / 4, 0.015),
        ]
    )
    return [
        (union(fuse_curve([(0.62, 0.30), (0.66, 0.14), (spark_x, spark_y)], 0.022)), FUSE, 1.0),
        (box(0.585, 0.345, 0.075, 0.055, math.pi / 4, 0.015), NECK, 1.0),
        (circle(0.44, 0.60, 0.29), BODY_SHADE, 1.0),
        (circle(0.425, 0.585, 0.265), BODY, 1.0),
        (circle(0.33, 0.49, 0.075), HIGHLIGHT, 0.55),
        (circle(spark_x, spark_y, 0.085), GLOW, 0.45),
        (spark, SPARK, 1.0),
    ]


def render(size, maskable):
    """RGBA rows of the icon at `size` px."""
    layers = mark_layers()
    # Launchers may cut a maskable icon down to a circle of 80 % of its side:
    # the mark shrinks into it and the background fills the square.
    scale = 0.72 if maskable else 0.9
    offset = (1 - scale) / 2
    background = None if maskable else box(0.5, 0.5, 0.5, 0.5, 0.0, 0.2)
    rows = []
    for j in range(size):
        row = bytearray()
        for i in range(size):
            # Pixel centre in unit coordinates; distances times `size` are px.
            ux, uy = (i + 0.5) / size, (j + 0.5) / size
            if background is None:
                r, g, b, a = BACKGROUND[0], BACKGROUND[1], BACKGROUND[2], 1.0
            else:
                a = clamp01(0.5 - background[0](ux, uy) * size)
                r, g, b = BACKGROUND
            mx, my = (ux - offset) / scale, (uy - offset) / scale
            px = size * scale
            for (sd, bb), colour, opacity in layers:
                margin = 1.0 / px
                if mx < bb[0] - margin or mx > bb[2] + margin or my < bb[1] - margin or my > bb[3] + margin:
                    continue
                cover = clamp01(0.5 - sd(mx, my) * px) * opacity * a
                if cover > 0:
                    r += (colour[0] - r) * cover
                    g += (colour[1] - g) * cover
                    b += (colour[2] - b) * cover
            row += bytes((round(r), round(g), round(b), round(a * 255)))
        rows.append(bytes(row))
    return rows


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = b"".join(b"\x00" + row for row in rows)  # filter 0 on every row
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def write(path, size, maskable):
    data = png(size, size, render(size, maskable))
    temp = path + ".tmp"
    with open(temp, "wb") as f:
        f.write(data)
    os.replace(temp, path)


def main(argv):
    if len(argv) != 2 or argv[1].startswith("-"):
        print("usage: make_icons.py OUT_DIR", file=sys.stderr)
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "icon-192.png"), 192, False)
    write(os.path.join(out, "icon-512.png"), 512, False)
    write(os.path.join(out, "icon-maskable-512.png"), 512, True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

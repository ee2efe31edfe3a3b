#!/usr/bin/env python3
"""Draws the project's icon, an SVG, into a Windows .ico of a few sizes.

    python3 scripts/make-icon.py platform/web/page/icon.svg build/normals.ico

The icon's SVG uses only what this reads: a viewBox at 0 0, rects (x, y,
width, height, rx, fill) and paths of absolute M, L, C and S commands with
a stroke and stroke-width, painted in order. Anything else is an error, so
a changed icon cannot pass unseen. Edges are smoothed by their distance to
each pixel's centre. Each size is a PNG inside the .ico (Windows Vista on).
"""
import math
import re
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

SIZES = (16, 24, 32, 48, 64, 128)
SVG = "{http://www.w3.org/2000/svg}"
CURVE_STEPS = 24  # straight pieces per cubic


def colour(text):
    if not re.fullmatch(r"#[0-9a-fA-F]{3}|#[0-9a-fA-F]{6}", text):
        raise ValueError(f"colour {text!r}: only #rgb and #rrggbb")
    digits = text[1:]
    if len(digits) == 3:
        digits = "".join(d * 2 for d in digits)
    return tuple(int(digits[i:i + 2], 16) for i in (0, 2, 4))


def cubic(p0, p1, p2, p3):
    points = []
    for i in range(1, CURVE_STEPS + 1):
        t = i / CURVE_STEPS
        u = 1 - t
        points.append(tuple(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d
                            for a, b, c, d in zip(p0, p1, p2, p3)))
    return points


def path_points(d):
    """The path's outline as one polyline."""
    if not re.fullmatch(r"[MLCS0-9.,\s-]*", d):
        raise ValueError(f"path {d!r}: only absolute M, L, C and S")
    tokens = re.findall(r"[MLCS]|-?[0-9.]+", d)
    points, i, command, last_control = [], 0, None, None

    def numbers(n):
        nonlocal i
        values = [float(t) for t in tokens[i:i + n]]
        i += n
        return [tuple(values[k:k + 2]) for k in range(0, n, 2)]
    while i < len(tokens):
        if tokens[i] in "MLCS":
            command = tokens[i]
            i += 1
        if command == "M":
            points.append(numbers(2)[0])
            command = "L"
        elif command == "L":
            points.append(numbers(2)[0])
        elif command == "C":
            c1, c2, end = numbers(6)
            points += cubic(points[-1], c1, c2, end)
            last_control = c2
        elif command == "S":
            c2, end = numbers(4)
            start = points[-1]
            c1 = (2 * start[0] - last_control[0], 2 * start[1] - last_control[1]) \
                if last_control else start
            points += cubic(start, c1, c2, end)
            last_control = c2
        else:
            raise ValueError(f"path {d!r}: no command")
    return points


def segment_distance(px, py, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - a[0]) * dx + (py - a[1]) * dy) / length2))
    return math.hypot(px - a[0] - t * dx, py - a[1] - t * dy)


def rounded_rect_distance(px, py, x, y, w, h, r):
    """Signed: negative inside."""
    cx, cy = x + w / 2, y + h / 2
    qx, qy = abs(px - cx) - (w / 2 - r), abs(py - cy) - (h / 2 - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def shapes(svg_text):
    """Each shape as (signed distance function, rgb)."""
    root = ET.fromstring(svg_text)
    box = [float(v) for v in root.get("viewBox").split()]
    if box[:2] != [0, 0] or box[2] != box[3]:
        raise ValueError("viewBox: only a square at 0 0")
    found = []
    for element in root:
        tag = element.tag.replace(SVG, "")
        if tag == "rect":
            x, y = float(element.get("x", 0)), float(element.get("y", 0))
            w, h = float(element.get("width")), float(element.get("height"))
            r = float(element.get("rx", 0))
            found.append((lambda px, py, a=(x, y, w, h, r): rounded_rect_distance(px, py, *a),
                          colour(element.get("fill"))))
        elif tag == "path":
            if element.get("fill") != "none":
                raise ValueError("path: only stroked, fill none")
            points = path_points(element.get("d"))
            half = float(element.get("stroke-width")) / 2
            pieces = list(zip(points, points[1:]))

            def stroke(px, py, pieces=pieces, half=half):
                return min(segment_distance(px, py, a, b) for a, b in pieces) - half
            found.append((stroke, colour(element.get("stroke"))))
        else:
            raise ValueError(f"element {tag!r}: only rect and path")
    return box[2], found


def draw(side, found, size):
    """Straight RGBA rows, top first."""
    scale = side / size
    rows = []
    for row in range(size):
        pixels = bytearray()
        for column in range(size):
            px, py = (column + 0.5) * scale, (row + 0.5) * scale
            r = g = b = a = 0.0
            for distance, rgb in found:
                cover = max(0.0, min(1.0, 0.5 - distance(px, py) / scale))
                if cover == 0:
                    continue
                # "over", in premultiplied terms
                r = rgb[0] / 255 * cover + r * (1 - cover)
                g = rgb[1] / 255 * cover + g * (1 - cover)
                b = rgb[2] / 255 * cover + b * (1 - cover)
                a = cover + a * (1 - cover)
            if a > 0:
                pixels += bytes(round(c / a * 255) for c in (r, g, b)) + bytes([round(a * 255)])
            else:
                pixels += bytes(4)
        rows.append(bytes(pixels))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + \
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(images):
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
        data += image
    return head + entries + data


def main():
    source, target = sys.argv[1:3]
    with open(source, encoding="utf-8") as f:
        side, found = shapes(f.read())
    images = [(size, png(size, draw(side, found, size))) for size in SIZES]
    with open(target, "wb") as f:
        f.write(ico(images))


if __name__ == "__main__":
    main()

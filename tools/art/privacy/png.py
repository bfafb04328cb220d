"""A tiny deterministic RGBA canvas written as PNG with zlib, for the consent engine's named bitmaps.

Shapes are filled by signed distance with one pixel of soft edge, so edges are smooth without a drawing library.
"""

import math
import struct
import zlib


def rgb(color):
    color = color.lstrip("#")
    return tuple(int(color[i:i + 2], 16) for i in (0, 2, 4))


def round_rect_distance(x, y, box, radius):
    """Signed distance from a point to a rounded rectangle [x, y, w, h] (negative inside)."""
    bx, by, bw, bh = box
    cx, cy = bx + bw / 2, by + bh / 2
    qx = abs(x - cx) - (bw / 2 - radius)
    qy = abs(y - cy) - (bh / 2 - radius)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def segment_distance(x, y, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]  # premultiplied 0..1

    def fill(self, distance, color, alpha=1.0):
        """Paints colour over every pixel whose centre lies inside distance(x, y) < 0, with a soft edge."""
        r, g, b = (c / 255 for c in rgb(color))
        for py in range(self.height):
            for px in range(self.width):
                cover = max(0.0, min(1.0, 0.5 - distance(px + 0.5, py + 0.5))) * alpha
                if cover <= 0:
                    continue
                p = self.pixels[py * self.width + px]
                keep = 1 - cover
                p[0], p[1], p[2] = r * cover + p[0] * keep, g * cover + p[1] * keep, b * cover + p[2] * keep
                p[3] = cover + p[3] * keep

    def round_rect(self, box, radius, color, alpha=1.0):
        self.fill(lambda x, y: round_rect_distance(x, y, box, radius), color, alpha)

    def polyline(self, points, width, color, alpha=1.0):
        pairs = list(zip(points, points[1:]))
        self.fill(lambda x, y: min(segment_distance(x, y, a, b) for a, b in pairs) - width / 2, color, alpha)

    def png(self):
        rows = bytearray()
        for py in range(self.height):
            rows.append(0)
            for px in range(self.width):
                r, g, b, a = self.pixels[py * self.width + px]
                straight = (0, 0, 0) if a == 0 else (r / a, g / a, b / a)
                rows.extend(round(min(1.0, c) * 255) for c in straight)
                rows.append(round(a * 255))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                + chunk(b"IEND", b""))

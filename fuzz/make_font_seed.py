#!/usr/bin/env python3
"""Writes the font fuzzer's seed: a TrueType font of four glyphs (.notdef, A, B, space) with
one kerning pair, small enough that every mutation still reaches the glyph tables."""
import struct
import sys


def glyph(contours):
    """A simple glyph of on-curve points, coordinates as full 16-bit deltas."""
    if not contours:
        return b""
    points = [p for c in contours for p in c]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        out += struct.pack(">H", end)
    out += struct.pack(">H", 0)  # no instructions
    out += bytes([0x01] * len(points))
    px = py = 0
    dx, dy = b"", b""
    for x, y in points:
        dx += struct.pack(">h", x - px)
        dy += struct.pack(">h", y - py)
        px, py = x, y
    out += dx + dy
    return out + (b"\0" if len(out) % 2 else b"")


def build():
    glyphs = [
        glyph([[(50, 0), (50, 700), (450, 700), (450, 0)]]),  # .notdef box
        glyph([[(0, 0), (300, 700), (600, 0)]]),               # A
        glyph([[(50, 0), (50, 700), (500, 700), (500, 0)]]),   # B
        glyph([]),                                             # space
    ]
    advances = [(500, 50), (600, 0), (550, 50), (250, 0)]
    glyf = b"".join(glyphs)
    offsets = [0]
    for g in glyphs:
        offsets.append(offsets[-1] + len(g))
    loca = b"".join(struct.pack(">H", o // 2) for o in offsets)
    hmtx = b"".join(struct.pack(">Hh", a, l) for a, l in advances)
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                       0, 0, 600, 700, 0, 8, 2, 0, 0)
    hhea = struct.pack(">Ihhh" + "Hhhh" + "hhh" + "hhhh" + "hH", 0x00010000, 800, -200, 100,
                       600, 0, 0, 600, 1, 0, 0, 0, 0, 0, 0, 0, len(glyphs))
    maxp = struct.pack(">IH" + "H" * 13, 0x00010000, len(glyphs), 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0)
    segments = [(32, 32, 3 - 32), (65, 66, 1 - 65), (0xFFFF, 0xFFFF, 1)]
    n = len(segments)
    sub = struct.pack(">HHHHHHH", 4, 16 + 8 * n, 0, 2 * n, 4, 1, 2 * n - 4)
    sub += b"".join(struct.pack(">H", s[1]) for s in segments) + struct.pack(">H", 0)
    sub += b"".join(struct.pack(">H", s[0]) for s in segments)
    sub += b"".join(struct.pack(">h", s[2]) for s in segments)
    sub += b"".join(struct.pack(">H", 0) for s in segments)
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    kern = struct.pack(">HH", 0, 1) + struct.pack(">HHHHHHH", 0, 14 + 6, 0x0001, 1, 6, 0, 0)
    kern += struct.pack(">HHh", 1, 2, -50)
    tables = sorted({b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
                     b"kern": kern, b"loca": loca, b"maxp": maxp}.items())
    out = struct.pack(">IHHHH", 0x00010000, len(tables), 128, 3, len(tables) * 16 - 128)
    offset = 12 + 16 * len(tables)
    body = b""
    for tag, data in tables:
        out += tag + struct.pack(">III", 0, offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return out + body


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "tiny.ttf", "wb") as f:
        f.write(build())

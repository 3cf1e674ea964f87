"""Landscape pieces shared by the splash screens, the comic, the title and the level backdrops."""
import math

from .draw import (col, ellipse, fill_stroke, glow, linear, mix, radial, set_src, smooth_closed, smooth_open,
                   star)


def sky(ctx, w, h, top="night0", mid="night2", low="veil", horizon=0.75):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(linear(0, 0, 0, h, [(0, top), (0.55 * horizon, mid), (horizon, low), (1, low)]))
    ctx.fill()


def stars(ctx, w, h, rng, n=120, ymax=0.6, a=0.8):
    for _ in range(n):
        x, y = rng.uniform(0, w), rng.uniform(0, h * ymax)
        r = rng.choice((1.0, 1.2, 1.5, 2.0, 2.6))
        aa = a * rng.uniform(0.3, 1.0) * (1 - y / (h * ymax) * 0.7)
        ctx.set_source_rgba(*col("moon", aa))
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.fill()
        if r > 2.2:
            star(ctx, x, y, r * 3.2, r * 0.7, n=4, rot=0)
            ctx.set_source_rgba(*col("moon", aa * 0.7))
            ctx.fill()


def moon(ctx, x, y, r, veiled=0.35):
    glow(ctx, x, y, r * 4.5, "moon", 0.35)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source(radial(x - r * 0.3, y - r * 0.3, r * 0.1, r * 1.1, [(0, "#fffbe8"), (1, "#e9dca8")]))
    ctx.fill()
    # craters
    for dx, dy, rr in ((-0.3, 0.2, 0.18), (0.25, -0.2, 0.12), (0.1, 0.4, 0.1), (0.4, 0.25, 0.08)):
        ctx.arc(x + dx * r, y + dy * r, rr * r, 0, 2 * math.pi)
        ctx.set_source_rgba(*col("#cbbd8a", 0.55))
        ctx.fill()
    # a strip of veil across the moon
    ctx.save()
    ctx.arc(x, y, r * 1.02, 0, 2 * math.pi)
    ctx.clip()
    for k in range(3):
        yy = y - r * 0.2 + k * r * 0.35
        ctx.rectangle(x - r * 1.2, yy, r * 2.4, r * 0.16)
        ctx.set_source_rgba(*col("veil", veiled * (1 - k * 0.25)))
        ctx.fill()
    ctx.restore()


def cloud(ctx, x, y, w, h, rng, c="veil", a=0.6, outline=None):
    pts = []
    n = 14
    for i in range(n):
        u = i / n
        ang = u * 2 * math.pi
        bump = 1.0 + 0.25 * math.sin(ang * 5 + rng.uniform(0, 6)) if math.sin(ang) < 0.2 else 1.0
        rx = w * 0.5 * bump
        ry = h * 0.5 * (bump if math.sin(ang) < 0 else 0.55)
        pts.append((x + math.cos(ang) * rx, y + math.sin(ang) * ry))
    ctx.new_path()
    smooth_closed(ctx, pts)
    cc = col(c)
    ctx.set_source(linear(0, y - h / 2, 0, y + h / 2, [(0, (min(1, cc[0] * 1.35), min(1, cc[1] * 1.35),
                                                            min(1, cc[2] * 1.25), a)), (1, (cc[0], cc[1], cc[2], a))]))
    if outline:
        ctx.fill_preserve()
        set_src(ctx, outline)
        ctx.set_line_width(3)
        ctx.stroke()
    else:
        ctx.fill()


def ridge(rng, w, base, amp, n, period=True):
    """Heights along x for a hill line; periodic so that tiles join."""
    phases = [rng.uniform(0, 2 * math.pi) for _ in range(4)]
    freqs = [1, 2, 3, 5]
    amps = [1.0, 0.5, 0.3, 0.15]
    pts = []
    for i in range(n + 1):
        x = w * i / n
        u = x / w
        yv = base
        for f, a, p in zip(freqs, amps, phases):
            yv -= amp * a * math.sin(2 * math.pi * f * u + p) * (1 if period else 1)
        pts.append((x, yv))
    # snap the ends to the base so neighbouring tiles line up exactly
    pts[0] = (0, base)
    pts[-1] = (w, base)
    return pts


def hills(ctx, w, h, pts, fill, outline=None, width=4):
    ctx.new_path()
    ctx.move_to(0, h + 10)
    ctx.line_to(pts[0][0], pts[0][1])
    smooth_open(ctx, pts, move=False)
    ctx.line_to(w, h + 10)
    ctx.close_path()
    fill_stroke(ctx, fill, outline, width)


def tree(ctx, x, y, hgt, rng, c_trunk="leaf_dk", c_leaf="leaf", outline="ink", ow=4, kind="round"):
    """A storybook tree whose foot stands at (x, y)."""
    tw = hgt * 0.08
    ctx.new_path()
    ctx.move_to(x - tw, y)
    ctx.curve_to(x - tw * 0.6, y - hgt * 0.3, x - tw * 0.4, y - hgt * 0.5, x - tw * 0.2, y - hgt * 0.6)
    ctx.line_to(x + tw * 0.2, y - hgt * 0.6)
    ctx.curve_to(x + tw * 0.4, y - hgt * 0.5, x + tw * 0.6, y - hgt * 0.3, x + tw, y)
    ctx.close_path()
    fill_stroke(ctx, c_trunk, outline, ow)
    if kind == "pine":
        for k in range(3):
            yy = y - hgt * (0.3 + k * 0.22)
            ww = hgt * (0.34 - k * 0.08)
            ctx.new_path()
            ctx.move_to(x - ww, yy)
            ctx.curve_to(x - ww * 0.3, yy - hgt * 0.05, x - hgt * 0.05, yy - hgt * 0.3, x, yy - hgt * 0.34)
            ctx.curve_to(x + hgt * 0.05, yy - hgt * 0.3, x + ww * 0.3, yy - hgt * 0.05, x + ww, yy)
            ctx.curve_to(x + ww * 0.3, yy + hgt * 0.04, x - ww * 0.3, yy + hgt * 0.04, x - ww, yy)
            ctx.close_path()
            fill_stroke(ctx, c_leaf, outline, ow)
    else:
        r = hgt * 0.3
        cy = y - hgt * 0.68
        pts = []
        n = 11
        for i in range(n):
            a = 2 * math.pi * i / n
            rr = r * (1 + 0.16 * math.sin(a * 3 + rng.uniform(0, 1)))
            pts.append((x + math.cos(a) * rr * 1.1, cy + math.sin(a) * rr * 0.95))
        ctx.new_path()
        smooth_closed(ctx, pts)
        fill_stroke(ctx, c_leaf, outline, ow)
        # curl marks
        cc = col(c_leaf)
        for _ in range(3):
            px, py = x + rng.uniform(-r * 0.6, r * 0.6), cy + rng.uniform(-r * 0.5, r * 0.4)
            ctx.arc(px, py, r * 0.18, math.pi * 0.1, math.pi * 1.1)
            ctx.set_source_rgba(min(1, cc[0] * 1.4), min(1, cc[1] * 1.4), min(1, cc[2] * 1.3), 0.7)
            ctx.set_line_width(max(2, ow * 0.8))
            ctx.stroke()


def fog_band(ctx, w, y, hgt, c="fog", a=0.35):
    ctx.rectangle(0, y - hgt, w, hgt * 2)
    cc = col(c)
    ctx.set_source(linear(0, y - hgt, 0, y + hgt, [(0, (cc[0], cc[1], cc[2], 0)), (0.5, (cc[0], cc[1], cc[2], a)),
                                                    (1, (cc[0], cc[1], cc[2], 0))]))
    ctx.fill()


def castle(ctx, x, y, s, c="shade", window="amber", outline=None):
    """A crooked storybook castle whose foot is at (x, y)."""
    towers = [(-120, 170, 40), (-50, 260, 48), (30, 210, 44), (110, 150, 36)]
    for tx, th, tw in towers:
        ctx.new_path()
        ctx.rectangle(x + (tx - tw / 2) * s, y - th * s, tw * s, th * s)
        fill_stroke(ctx, c, outline, 3)
        ctx.new_path()
        ctx.move_to(x + (tx - tw * 0.75) * s, y - th * s)
        ctx.curve_to(x + (tx - tw * 0.3) * s, y - (th + 20) * s, x + (tx + 6) * s, y - (th + 60) * s,
                     x + (tx + 14) * s, y - (th + 80) * s)
        ctx.curve_to(x + (tx + 10) * s, y - (th + 50) * s, x + (tx + tw * 0.4) * s, y - (th + 20) * s,
                     x + (tx + tw * 0.75) * s, y - th * s)
        ctx.close_path()
        fill_stroke(ctx, c, outline, 3)
        for k in range(2):
            wy = y - (th * 0.5 + k * th * 0.22) * s
            ctx.rectangle(x + (tx - 5) * s, wy, 10 * s, 16 * s)
            ctx.set_source_rgba(*col(window, 0.9))
            ctx.fill()
            glow(ctx, x + tx * s, wy + 8 * s, 22 * s, window, 0.35)
    ctx.rectangle(x - 150 * s, y - 90 * s, 300 * s, 90 * s)
    set_src(ctx, c)
    ctx.fill()

"""Scrolling backdrop tiles. Every tile of a layer starts and ends at the same height so any two join."""
import math
import os

from .draw import canvas, col, ellipse, fill_stroke, glow, linear, radial, rng_for, save, smooth_open, star
from .scenery import castle, cloud, fog_band, hills, moon, ridge, sky, stars, tree

W = 1920


def _path(out, name):
    return os.path.join(out, "Images/Background", name + ".png")


def _sky(out, name, with_moon):
    h = 1080
    rng = rng_for(name)
    surf, ctx = canvas(W, h)
    sky(ctx, W, h, "night0", "night1", "veil", 0.95)
    stars(ctx, W, h, rng, n=200, ymax=0.65)
    if with_moon:
        moon(ctx, 1350, 220, 95)
    for k in range(5):
        cloud(ctx, rng.uniform(260, W - 260), rng.uniform(120, 560), rng.uniform(300, 480), rng.uniform(60, 110),
              rng, "veil", 0.5)
    # the veil itself: slow violet streaks across the whole sky
    for k in range(4):
        y = 180 + k * 130
        bh = 36 + k * 10
        ctx.rectangle(0, y - bh, W, bh * 2)
        ctx.set_source(linear(0, y - bh, 0, y + bh, [(0, col("veil", 0)), (0.5, col("veil", 0.16)),
                                                     (1, col("veil", 0))]))
        ctx.fill()
    save(surf, _path(out, name))


def _far(out, name, with_castle):
    h = 700
    rng = rng_for(name)
    surf, ctx = canvas(W, h)
    base = 300
    pts = ridge(rng, W, base, 110, 64)
    hills(ctx, W, h, pts, linear(0, 160, 0, h, [(0, "#3a3574"), (1, "night2")]))
    if with_castle:
        castle(ctx, 1100, base - 40, 0.9, c="#2e2862")
    fog_band(ctx, W, base + 60, 90, "fog", 0.3)
    pts2 = ridge(rng, W, base + 150, 70, 64)
    hills(ctx, W, h, pts2, linear(0, 300, 0, h, [(0, "#2c2a5e"), (1, "night1")]))
    for k in range(16):
        x = rng.uniform(120, W - 120)
        y = base + 150 + rng.uniform(-10, 30)
        tree(ctx, x, y, rng.uniform(110, 180), rng, "#24224d", "#2a2a5c", outline=None, kind="pine")
    fog_band(ctx, W, base + 230, 90, "veil", 0.35)
    save(surf, _path(out, name))


def _forest(out, name):
    h = 640
    rng = rng_for(name)
    surf, ctx = canvas(W, h)
    ground = 520
    pts = ridge(rng, W, ground, 30, 48)
    # trees stand on the ground line; none crosses a tile edge
    spots = sorted(rng.uniform(140, W - 140) for _ in range(9))
    for x in spots:
        hgt = rng.uniform(300, 470)
        kind = rng.choice(["round", "round", "pine"])
        leaf = rng.choice(["#2c4a4a", "#31455a", "#2a4038"])
        y = ground - 30 * math.sin(x / W * 6.28) + 20
        tree(ctx, x, y, hgt, rng, "#3a2c45", leaf, outline="ink", ow=5, kind=kind)
        # glowing mushrooms at some feet
        if rng.random() < 0.5:
            mx = x + rng.uniform(-50, 50)
            glow(ctx, mx, y - 10, 46, "teal_lt", 0.35)
            ctx.new_path()
            ctx.move_to(mx - 18, y - 8)
            ctx.curve_to(mx - 16, y - 34, mx + 16, y - 34, mx + 18, y - 8)
            ctx.close_path()
            fill_stroke(ctx, "teal", width=3.5)
    # the veil settles over the trees so the play in front of them stays readable
    ctx.rectangle(0, 0, W, h)
    ctx.set_source(linear(0, 0, 0, ground, [(0, col("veil", 0.35)), (1, col("veil", 0.12))]))
    ctx.fill()
    hills(ctx, W, h, pts, linear(0, ground - 40, 0, h, [(0, "moss"), (0.3, "leaf_dk"), (1, "night0")]), "ink", 5)
    fog_band(ctx, W, ground + 60, 60, "veil", 0.25)
    save(surf, _path(out, name))


def _front(out, name):
    h = 260
    rng = rng_for(name)
    surf, ctx = canvas(W, h)
    base = 200
    # dark bushes and ferns in the very front
    x = 60
    while x < W - 60:
        r = rng.uniform(40, 90)
        if x + r > W - 20:
            break
        ctx.new_path()
        ctx.arc(x, base + 20, r, math.pi, 2 * math.pi)
        ctx.close_path()
        fill_stroke(ctx, rng.choice(["#16243a", "#1a2a3d", "#13202f"]), "ink", 5)
        if rng.random() < 0.35:
            by = base + 20 - r * 0.6
            ellipse(ctx, x + r * 0.3, by, 7, 7)
            fill_stroke(ctx, "coral", width=3)
        x += r * rng.uniform(1.2, 2.2)
    ctx.rectangle(0, base + 10, W, h - base)
    ctx.set_source(linear(0, base, 0, h, [(0, "#13202f"), (1, "night0")]))
    ctx.fill()
    ctx.move_to(0, base + 10)
    ctx.line_to(W, base + 10)
    ctx.set_source_rgba(*col("ink"))
    ctx.set_line_width(5)
    ctx.stroke()
    save(surf, _path(out, name))


def build(out):
    _sky(out, "BG1_Sky_A", True)
    _sky(out, "BG1_Sky_B", False)
    _far(out, "BG1_Far_A", True)
    _far(out, "BG1_Far_B", False)
    for n in ("A", "B", "C"):
        _forest(out, "BG1_Forest_" + n)
    _front(out, "BG1_Front_A")
    _front(out, "BG1_Front_B")

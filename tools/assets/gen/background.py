"""Scrolling backdrop tiles. Every tile of a layer starts and ends at the same height so any two join."""
import math
import os

from .draw import blob, canvas, col, ellipse, fill_stroke, glow, linear, radial, rng_for, save, smooth_open, star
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
    # the veil settles over the trees so the play in front of them stays readable; it fades in from the
    # tile's top edge, which would otherwise show as a hard line across the sky
    ctx.rectangle(0, 0, W, h)
    ctx.set_source(linear(0, 0, 0, ground, [(0, col("veil", 0)), (0.3, col("veil", 0.35)), (1, col("veil", 0.12))]))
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


def _crystal(ctx, x, y, s, c, up=True):
    d = -1 if up else 1
    glow(ctx, x, y + d * s * 0.6, s * 1.6, c, 0.3)
    ctx.new_path()
    ctx.move_to(x - s * 0.35, y)
    ctx.line_to(x - s * 0.2, y + d * s)
    ctx.line_to(x + s * 0.05, y + d * s * 1.35)
    ctx.line_to(x + s * 0.3, y + d * s * 0.9)
    ctx.line_to(x + s * 0.4, y)
    ctx.close_path()
    fill_stroke(ctx, c, width=4)


def _cave_back(out, name, tint):
    """Far cave wall: a full-height tile with stalactites from the roof and glowing crystals."""
    h = 1080
    rng = rng_for(name)
    surf, ctx = canvas(W, h)
    ctx.rectangle(0, 0, W, h)
    ctx.set_source(linear(0, 0, 0, h, [(0, "night0"), (0.5, tint), (1, "night0")]))
    ctx.fill()
    # roof: a jagged band whose ends meet the same height so tiles join
    roof = ridge(rng, W, 150, 60, 48)
    ctx.new_path()
    ctx.move_to(0, 0)
    for x, y in roof:
        ctx.line_to(x, y)
    ctx.line_to(W, 0)
    ctx.close_path()
    fill_stroke(ctx, "#17132e", "ink", 5)
    for k in range(14):
        x = rng.uniform(80, W - 80)
        ln = rng.uniform(80, 260)
        ctx.new_path()
        ctx.move_to(x - 26, 120)
        ctx.line_to(x, 120 + ln)
        ctx.line_to(x + 26, 120)
        ctx.close_path()
        fill_stroke(ctx, "#1d1838", "ink", 4)
    for k in range(8):
        _crystal(ctx, rng.uniform(120, W - 120), rng.uniform(400, 760), rng.uniform(30, 60),
                 rng.choice(["teal", "teal_lt", "gloom_lt"]))
    fog_band(ctx, W, 820, 120, "veil", 0.3)
    save(surf, _path(out, name))


def _cave_floor(out, name):
    """Near cave floor: rocks and crystals standing on a ground line that meets at both tile edges."""
    h = 520
    rng = rng_for(name)
    surf, ctx = canvas(W, h)
    ground = 380
    x = 90
    while x < W - 90:
        r = rng.uniform(50, 110)
        if x + r > W - 30:
            break
        blob(ctx, x, ground + 10, r, rng, sy=0.7)
        fill_stroke(ctx, rng.choice(["#221c40", "#2a2350", "#1e1938"]), "ink", 5)
        if rng.random() < 0.45:
            _crystal(ctx, x + rng.uniform(-30, 30), ground - r * 0.4, rng.uniform(26, 44),
                     rng.choice(["teal", "amber", "gloom_lt"]))
        x += r * rng.uniform(1.4, 2.4)
    ctx.rectangle(0, ground + 20, W, h - ground)
    ctx.set_source(linear(0, ground, 0, h, [(0, "#1a1533"), (1, "night0")]))
    ctx.fill()
    ctx.move_to(0, ground + 20)
    ctx.line_to(W, ground + 20)
    ctx.set_source_rgba(*col("ink"))
    ctx.set_line_width(5)
    ctx.stroke()
    save(surf, _path(out, name))


def _lair(out, name):
    """The darkness's lair: a dim hall under a black sky torn by violet light."""
    h = 1080
    rng = rng_for(name)
    surf, ctx = canvas(W, h)
    sky(ctx, W, h, "night0", "shade", "gloom", 0.9)
    for k in range(5):
        y = 160 + k * 150
        ctx.rectangle(0, y - 40, W, 80)
        ctx.set_source(linear(0, y - 40, 0, y + 40, [(0, col("gloom_lt", 0)), (0.5, col("gloom_lt", 0.14)),
                                                    (1, col("gloom_lt", 0))]))
        ctx.fill()
    pts = ridge(rng, W, 860, 20, 96)
    hills(ctx, W, h, pts, linear(0, 800, 0, h, [(0, "#241c44"), (1, "night0")]), "ink", 5)
    for k in range(6):
        px = 160 + k * 320 + rng.uniform(-40, 40)
        ctx.rectangle(px - 30, 420, 60, 460)
        ctx.set_source(linear(0, 420, 0, 880, [(0, "#2b2250"), (1, "#15112a")]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*col("ink"))
        ctx.set_line_width(5)
        ctx.stroke()
        glow(ctx, px, 400, 50, "coral", 0.35)
    fog_band(ctx, W, 900, 100, "veil", 0.35)
    save(surf, _path(out, name))


def build_later(out):
    _cave_back(out, "BG2_Cave_A", "#231d46")
    _cave_back(out, "BG2_Cave_B", "#231d46")
    _cave_floor(out, "BG2_Floor_A")
    _cave_floor(out, "BG2_Floor_B")
    _lair(out, "BG3_Lair_A")
    _lair(out, "BG3_Lair_B")

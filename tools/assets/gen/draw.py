"""Drawing helpers shared by every picture: palette, outline, gradients, shapes, text, output."""
import math
import os
import random

import cairo

# One palette for the whole game (see data/STYLE.md).
PAL = {
    "ink": "#1b1329",        # outline of every foreground sprite
    "night0": "#0e0b1f",     # deepest sky
    "night1": "#1f1a45",
    "night2": "#34306b",
    "veil": "#5b4f8f",       # the gloomy veil: violet haze
    "fog": "#8f86b8",
    "mist": "#c9c2e0",
    "moon": "#f3ecc8",
    "paper": "#efe3c8",
    "paper_dk": "#c9b48e",
    "amber": "#f6b443",      # warm light, Tovi's raincoat
    "amber_dk": "#c97a1e",
    "coral": "#ef6a5b",      # Tovi's scarf, hearts
    "coral_dk": "#a8363a",
    "skin": "#f7cfae",
    "skin_dk": "#d99a7c",
    "teal": "#4fb6b0",       # bubbles, friendly magic
    "teal_lt": "#a8ece3",
    "lemon": "#ffe774",      # stars, score
    "rose": "#e7a1b0",
    "leaf": "#2f5d50",
    "leaf_dk": "#1c3a35",
    "moss": "#557a55",
    "shade": "#2a2350",
    "gloom": "#3d2a55",      # enemy purple
    "gloom_lt": "#7c5a9e",
    "sick": "#9fc46a",       # enemy green
    "sick_dk": "#56743a",
    "acid": "#c8f03c",       # enemy shots: brighter than anything behind them
    "acid_lt": "#f6ffc8",
    "white": "#fffaf0",
}

OUTLINE_W = 5.0


def hexc(name_or_hex, a=1.0):
    s = PAL.get(name_or_hex, name_or_hex)
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255.0, int(s[2:4], 16) / 255.0, int(s[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    a = hexc(c1) if isinstance(c1, str) else c1
    b = hexc(c2) if isinstance(c2, str) else c2
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def col(c, a=None):
    c = hexc(c) if isinstance(c, str) else c
    if a is not None:
        c = (c[0], c[1], c[2], a)
    return c


def canvas(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surf)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(fo)
    return surf, ctx


def save(surf, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surf.flush()
    surf.write_to_png(path)


def linear(x0, y0, x1, y1, stops):
    p = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        p.add_color_stop_rgba(off, *col(c))
    return p


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    p = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for off, c in stops:
        p.add_color_stop_rgba(off, *col(c))
    return p


def acid(cx, cy, r):
    """The fill of an enemy shot: white-hot middle, acid lime, a darker rim."""
    return radial(cx, cy, 1, r, [(0, "white"), (0.3, "acid_lt"), (0.65, "acid"), (1, "#7fa82e")])


def set_src(ctx, src):
    if isinstance(src, cairo.Pattern):
        ctx.set_source(src)
    else:
        ctx.set_source_rgba(*col(src))


def fill_stroke(ctx, fill, outline="ink", width=OUTLINE_W):
    """Fill the current path, then stroke it with the common outline."""
    if fill is not None:
        set_src(ctx, fill)
        if outline is not None:
            ctx.fill_preserve()
        else:
            ctx.fill()
    if outline is not None:
        set_src(ctx, outline)
        ctx.set_line_width(width)
        ctx.stroke()


def ellipse(ctx, cx, cy, rx, ry, rot=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(rot)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def rrect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def polygon(ctx, pts):
    ctx.new_path()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def smooth_closed(ctx, pts):
    """Closed Catmull-Rom curve through the points."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def smooth_open(ctx, pts, move=True):
    n = len(pts)
    if move:
        ctx.move_to(*pts[0])
    else:
        ctx.line_to(*pts[0])
    for i in range(n - 1):
        p0 = pts[i - 1] if i > 0 else pts[i]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[i + 2] if i + 2 < n else pts[i + 1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])


def blob(ctx, cx, cy, r, rng, n=9, wobble=0.18, sx=1.0, sy=1.0):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * (1 + rng.uniform(-wobble, wobble))
        pts.append((cx + math.cos(a) * rr * sx, cy + math.sin(a) * rr * sy))
    smooth_closed(ctx, pts)


def star(ctx, cx, cy, r1, r2, n=5, rot=-math.pi / 2, round_=0.0):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = rot + math.pi * i / n
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    if round_ > 0:
        smooth_closed(ctx, pts)
    else:
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()


def heart(ctx, cx, cy, s):
    ctx.move_to(cx, cy + 0.42 * s)
    ctx.curve_to(cx - 0.15 * s, cy + 0.28 * s, cx - 0.55 * s, cy + 0.05 * s, cx - 0.5 * s, cy - 0.22 * s)
    ctx.curve_to(cx - 0.45 * s, cy - 0.5 * s, cx - 0.08 * s, cy - 0.52 * s, cx, cy - 0.25 * s)
    ctx.curve_to(cx + 0.08 * s, cy - 0.52 * s, cx + 0.45 * s, cy - 0.5 * s, cx + 0.5 * s, cy - 0.22 * s)
    ctx.curve_to(cx + 0.55 * s, cy + 0.05 * s, cx + 0.15 * s, cy + 0.28 * s, cx, cy + 0.42 * s)
    ctx.close_path()


def glow(ctx, cx, cy, r, c, a=1.0):
    cc = col(c)
    ctx.set_source(radial(cx, cy, 0, r, [(0, (cc[0], cc[1], cc[2], a)), (0.35, (cc[0], cc[1], cc[2], a * 0.45)),
                                         (1, (cc[0], cc[1], cc[2], 0))]))
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()


def highlight(ctx, cx, cy, rx, ry, a=0.55, rot=-0.5):
    ellipse(ctx, cx, cy, rx, ry, rot)
    ctx.set_source_rgba(1, 1, 1, a)
    ctx.fill()


FONT = "Kaushan Script"


def text_path(ctx, txt, size, x, y, align="center"):
    """Adds the text outline to the path; (x, y) is the baseline point given by align."""
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(txt)
    if align == "center":
        x -= ext.x_advance / 2.0
    elif align == "right":
        x -= ext.x_advance
    ctx.move_to(x, y)
    ctx.text_path(txt)
    return ext


def title_text(ctx, txt, size, x, y, fill, outline="ink", width=None, align="center", shadow=True):
    """Display text: drop shadow, thick outline, gradient or plain fill."""
    w = width if width is not None else max(3.0, size * 0.09)
    if shadow:
        ctx.save()
        ctx.translate(size * 0.03, size * 0.05)
        text_path(ctx, txt, size, x, y, align)
        ctx.set_source_rgba(0, 0, 0, 0.45)
        ctx.set_line_width(w * 2.2)
        ctx.stroke_preserve()
        ctx.fill()
        ctx.restore()
    text_path(ctx, txt, size, x, y, align)
    if outline is not None:
        set_src(ctx, outline)
        ctx.set_line_width(w * 2)
        ctx.stroke_preserve()
    set_src(ctx, fill)
    ctx.fill()


def vignette(ctx, w, h, strength=0.75, c="night0"):
    cc = col(c)
    ctx.save()
    ctx.translate(w / 2.0, h / 2.0)
    ctx.scale(w / 2.0, h / 2.0)
    p = cairo.RadialGradient(0, 0, 0.45, 0, 0, 1.45)
    p.add_color_stop_rgba(0, cc[0], cc[1], cc[2], 0)
    p.add_color_stop_rgba(1, cc[0], cc[1], cc[2], strength)
    ctx.set_source(p)
    ctx.paint()
    ctx.restore()


def paper_grain(ctx, w, h, rng, n=900, a=0.05, c="ink"):
    """Soft speckles that give flat areas a printed storybook feel."""
    cc = col(c)
    for _ in range(n):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(0.6, 2.2)
        ctx.set_source_rgba(cc[0], cc[1], cc[2], a * rng.uniform(0.3, 1.0))
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.fill()


def rng_for(name):
    """A fixed seed per picture, so every picture is reproducible on its own."""
    h = 2166136261
    for ch in name.encode("utf-8"):
        h = ((h ^ ch) * 16777619) & 0xFFFFFFFF
    return random.Random(h)

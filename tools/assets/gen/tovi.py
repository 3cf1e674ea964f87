"""Tovi, drawn once here and posed by every picture that shows the hero."""
import math

from .draw import (PAL, col, ellipse, fill_stroke, glow, highlight, linear, radial, rrect, set_src,
                   smooth_closed, smooth_open, star)

WEAPON_TINT = {1: "coral", 2: "amber", 3: "teal", 4: "lemon"}


def _scarf(ctx, t, wind):
    pts_top, pts_bot = [], []
    n = 9
    for i in range(n):
        u = i / (n - 1)
        x = 4 - u * 150 * wind
        y = 6 + math.sin(u * 5.0 - t * 2 * math.pi) * 14 * u + u * 10
        w = 11 - u * 4
        pts_top.append((x, y - w))
        pts_bot.append((x, y + w))
    ctx.new_path()
    smooth_open(ctx, pts_top)
    smooth_open(ctx, list(reversed(pts_bot)), move=False)
    ctx.close_path()
    fill_stroke(ctx, linear(0, 0, -150, 0, [(0, "coral"), (1, "coral_dk")]))
    # stripes
    ctx.save()
    for i in range(2, n - 1, 2):
        u = i / (n - 1)
        x = 4 - u * 150 * wind
        y = 6 + math.sin(u * 5.0 - t * 2 * math.pi) * 14 * u + u * 10
        w = 11 - u * 4
        ctx.move_to(x, y - w + 2)
        ctx.line_to(x - 3, y + w - 2)
    ctx.set_source_rgba(*col("paper", 0.85))
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.restore()
    # tassel
    x = 4 - 150 * wind
    y = 6 + math.sin(5.0 - t * 2 * math.pi) * 14 + 10
    for k in (-6, 0, 6):
        ctx.move_to(x, y + k * 0.6)
        ctx.line_to(x - 16, y + k * 1.4 + 3)
    ctx.set_source_rgba(*col("coral_dk"))
    ctx.set_line_width(4)
    ctx.stroke()


def _legs(ctx, t, pose):
    swing = math.sin(t * 2 * math.pi) * 6
    if pose == "stand":
        legs = [((-14, 62), (-18, 100)), ((14, 62), (18, 100))]
    else:
        legs = [((-18, 58), (-66, 84 + swing)), ((0, 62), (-48, 98 - swing))]
    for (x0, y0), (x1, y1) in legs:
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.set_source_rgba(*col("ink"))
        ctx.set_line_width(17)
        ctx.stroke()
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.set_source_rgba(*col("shade"))
        ctx.set_line_width(8)
        ctx.stroke()
        # boot
        ang = math.atan2(y1 - y0, x1 - x0)
        ctx.save()
        ctx.translate(x1, y1)
        ctx.rotate(ang - math.pi / 2)
        ellipse(ctx, 4, 4, 13, 10)
        fill_stroke(ctx, linear(0, -10, 0, 12, [(0, "coral"), (1, "coral_dk")]), width=4.5)
        ctx.restore()


def _body(ctx):
    ctx.new_path()
    ctx.move_to(-22, 4)
    ctx.curve_to(-40, 30, -48, 52, -44, 70)
    ctx.curve_to(-20, 78, 24, 78, 44, 66)
    ctx.curve_to(44, 44, 36, 20, 26, 4)
    ctx.close_path()
    fill_stroke(ctx, linear(-40, 0, 44, 70, [(0, "amber"), (1, "amber_dk")]))
    # buttons and a pocket line
    for by in (28, 48):
        ellipse(ctx, 14, by, 4.5, 4.5)
        fill_stroke(ctx, "coral_dk", width=2.5)
    ctx.move_to(-30, 56)
    ctx.curve_to(-20, 62, -6, 62, 2, 58)
    ctx.set_source_rgba(*col("ink", 0.6))
    ctx.set_line_width(3)
    ctx.stroke()


def _head(ctx, t, blink, mood):
    # hood with its soft point curling back
    ctx.new_path()
    ctx.move_to(-34, -84)
    ctx.curve_to(-62, -98, -84, -82, -78, -62)
    ctx.curve_to(-70, -64, -62, -66, -54, -62)
    ctx.curve_to(-64, -30, -50, 8, 0, 14)
    ctx.curve_to(60, 18, 90, -20, 82, -58)
    ctx.curve_to(74, -98, 20, -112, -34, -84)
    ctx.close_path()
    fill_stroke(ctx, radial(20, -70, 10, 110, [(0, "#ffd27a"), (0.6, "amber"), (1, "amber_dk")]))
    # hood seam
    ctx.move_to(-40, -80)
    ctx.curve_to(0, -98, 50, -90, 70, -64)
    ctx.set_source_rgba(*col("amber_dk", 0.9))
    ctx.set_line_width(3)
    ctx.stroke()
    # face
    ellipse(ctx, 30, -34, 44, 40)
    fill_stroke(ctx, radial(36, -44, 4, 50, [(0, "#ffe3c8"), (0.7, "skin"), (1, "skin_dk")]), width=4)
    # hair tuft
    ctx.new_path()
    ctx.move_to(2, -66)
    ctx.curve_to(14, -82, 34, -80, 44, -70)
    ctx.curve_to(34, -72, 26, -66, 22, -58)
    ctx.curve_to(18, -66, 10, -66, 2, -66)
    ctx.close_path()
    fill_stroke(ctx, "#5a3a2e", width=3)
    # cheeks
    for cx in (10, 62):
        ellipse(ctx, cx, -18, 9, 6)
        ctx.set_source_rgba(*col("coral", 0.45))
        ctx.fill()
    # eyes
    for ex in (22, 50):
        if blink:
            ctx.move_to(ex - 8, -36)
            ctx.curve_to(ex - 4, -31, ex + 4, -31, ex + 8, -36)
            ctx.set_source_rgba(*col("ink"))
            ctx.set_line_width(4)
            ctx.stroke()
        else:
            ry = 11 if mood != "scared" else 13
            ellipse(ctx, ex, -36, 7.5, ry)
            set_src(ctx, "ink")
            ctx.fill()
            ellipse(ctx, ex + 2.5, -40, 3, 3.6)
            ctx.set_source_rgba(1, 1, 1, 0.95)
            ctx.fill()
            ellipse(ctx, ex - 2, -31, 1.5, 1.5)
            ctx.set_source_rgba(1, 1, 1, 0.7)
            ctx.fill()
        if mood == "determined":
            ctx.move_to(ex - 10, -54 + (2 if ex < 30 else -2))
            ctx.line_to(ex + 9, -50 + (-2 if ex < 30 else 2))
            ctx.set_source_rgba(*col("#5a3a2e"))
            ctx.set_line_width(4)
            ctx.stroke()
    # mouth
    if mood == "scared":
        ellipse(ctx, 38, -14, 5, 6)
        fill_stroke(ctx, "coral_dk", width=2.5)
    elif mood == "shout":
        ctx.new_path()
        ctx.move_to(28, -18)
        ctx.curve_to(30, -4, 46, -4, 48, -18)
        ctx.close_path()
        fill_stroke(ctx, "coral_dk", width=3)
    else:
        ctx.move_to(30, -18)
        ctx.curve_to(34, -11, 42, -11, 46, -18)
        ctx.set_source_rgba(*col("ink"))
        ctx.set_line_width(3.5)
        ctx.stroke()
    # star pin on the hood
    star(ctx, -44, -54, 11, 5)
    fill_stroke(ctx, "lemon", width=3)


def _cannon(ctx, lvl, t, firing):
    tint = WEAPON_TINT[lvl]
    recoil = -8 if firing else 0
    ctx.save()
    ctx.translate(recoil, 0)
    # wooden stock
    rrect(ctx, 40, 30, 34, 22, 8)
    fill_stroke(ctx, linear(0, 30, 0, 52, [(0, "#a86a3c"), (1, "#6e3f22")]), width=4)
    # crayon barrel
    ctx.new_path()
    ctx.move_to(52, 10)
    ctx.line_to(150, 10)
    ctx.line_to(178, 22)
    ctx.line_to(150, 34)
    ctx.line_to(52, 34)
    ctx.curve_to(44, 34, 44, 10, 52, 10)
    ctx.close_path()
    fill_stroke(ctx, linear(0, 10, 0, 34, [(0, col(tint)), (0.45, col("white", 1)), (0.5, col(tint)), (1, col(tint))]))
    # paper wrapper
    rrect(ctx, 74, 8, 58, 28, 3)
    fill_stroke(ctx, "paper", width=3.5)
    for k in range(3):
        ctx.move_to(82 + k * 18, 12)
        ctx.line_to(82 + k * 18, 32)
    ctx.set_source_rgba(*col(tint))
    ctx.set_line_width(3)
    ctx.stroke()
    # extra rings for higher levels
    for k in range(lvl - 1):
        ctx.move_to(140 - k * 6, 11)
        ctx.line_to(140 - k * 6, 33)
        ctx.set_source_rgba(*col("ink", 0.8))
        ctx.set_line_width(2.5)
        ctx.stroke()
    if lvl == 4:
        for (sx, sy) in ((92, -6), (130, 46), (160, 2)):
            star(ctx, sx, sy, 7, 3, n=4, rot=0)
            fill_stroke(ctx, "lemon", width=2)
    ctx.restore()
    if firing:
        glow(ctx, 186, 22, 38, "lemon", 0.9)
        star(ctx, 186, 22, 22, 9, n=6, rot=t * 2)
        fill_stroke(ctx, "lemon", width=3)


def _bubble(ctx, lvl, t, firing):
    # bottle of soap held in the hand, the wand pointing forward
    ctx.save()
    ctx.translate(-6 if firing else 0, 0)
    rrect(ctx, 40, 18, 34, 44, 10)
    fill_stroke(ctx, linear(0, 18, 0, 62, [(0, col("teal_lt", 0.95)), (1, col("teal", 0.95))]), width=4)
    rrect(ctx, 48, 8, 18, 12, 3)
    fill_stroke(ctx, "coral", width=3.5)
    ctx.move_to(66, 14)
    ctx.curve_to(96, 6, 118, 10, 134, 18)
    ctx.set_source_rgba(*col("ink"))
    ctx.set_line_width(8)
    ctx.stroke()
    ctx.move_to(66, 14)
    ctx.curve_to(96, 6, 118, 10, 134, 18)
    ctx.set_source_rgba(*col("rose"))
    ctx.set_line_width(3.5)
    ctx.stroke()
    ring = 16 + lvl * 3
    ellipse(ctx, 134 + ring * 0.7, 20, ring * 0.6, ring)
    ctx.set_source_rgba(*col("ink"))
    ctx.set_line_width(9)
    ctx.stroke()
    ellipse(ctx, 134 + ring * 0.7, 20, ring * 0.6, ring)
    ctx.set_source_rgba(*col("rose"))
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.restore()
    # floating bubbles, more for higher levels
    n = 1 + lvl
    for k in range(n):
        ph = (t + k / n) % 1.0
        bx = 150 + ring + ph * 50 + k * 6
        by = 20 - math.sin(ph * math.pi * 2 + k) * 14 - ph * 30
        r = 6 + (k % 3) * 3
        if firing:
            r += 4
        ellipse(ctx, bx, by, r, r)
        ctx.set_source(radial(bx - r * 0.3, by - r * 0.3, 0, r, [(0, col("white", 0.1)), (0.8, col("teal_lt", 0.35)),
                                                                  (1, col("white", 0.8))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*col("ink", 0.7))
        ctx.set_line_width(2)
        ctx.stroke()
        highlight(ctx, bx - r * 0.35, by - r * 0.4, r * 0.25, r * 0.15, 0.9)


def _laser(ctx, lvl, t, firing):
    ctx.save()
    ctx.translate(-6 if firing else 0, 0)
    # grip
    ctx.new_path()
    ctx.move_to(48, 30)
    ctx.line_to(70, 30)
    ctx.line_to(64, 60)
    ctx.line_to(46, 58)
    ctx.close_path()
    fill_stroke(ctx, "gloom", width=4)
    # body
    ctx.new_path()
    ctx.move_to(44, 18)
    ctx.curve_to(44, 0, 80, -4, 110, 6)
    ctx.line_to(146, 14)
    ctx.line_to(146, 28)
    ctx.line_to(110, 34)
    ctx.curve_to(80, 40, 44, 38, 44, 18)
    ctx.close_path()
    fill_stroke(ctx, linear(0, -2, 0, 38, [(0, "#b58ad8"), (1, "gloom_lt")]))
    # fins, one more per level
    for k in range(lvl):
        fx = 64 + k * 14
        ctx.new_path()
        ctx.move_to(fx, 2)
        ctx.line_to(fx - 8, -14)
        ctx.line_to(fx + 8, 0)
        ctx.close_path()
        fill_stroke(ctx, "coral", width=3)
    # dial and glowing tip
    ellipse(ctx, 76, 18, 8, 8)
    fill_stroke(ctx, "lemon", width=3)
    rrect(ctx, 144, 10, 12, 22, 4)
    fill_stroke(ctx, "teal", width=3.5)
    ctx.restore()
    tip_a = 0.9 if firing else 0.45 + 0.15 * math.sin(t * 2 * math.pi)
    glow(ctx, 160, 21, 26 + lvl * 4, "teal_lt", tip_a)
    if firing:
        ctx.rectangle(160, 14, 60, 14)
        ctx.set_source(linear(160, 0, 220, 0, [(0, col("white", 0.95)), (1, col("teal_lt", 0.0))]))
        ctx.fill()


def tovi(ctx, cx, cy, s=1.0, t=0.0, weapon=None, wlevel=1, tilt=0.0, blink=False, mood="happy",
         firing=False, pose="fly", wind=1.0, arm_up=False):
    """Tovi facing right, centred on (cx, cy); s scales the whole figure (1.0 is about 300 x 230 px)."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    ctx.rotate(-tilt)
    ctx.translate(-10, 0)
    _scarf(ctx, t, wind)
    _legs(ctx, t, pose)
    _body(ctx)
    # back arm (behind the weapon)
    bob = math.sin(t * 2 * math.pi) * 2
    ctx.translate(0, bob)
    if weapon == "cannon":
        _cannon(ctx, wlevel, t, firing)
    elif weapon == "bubble":
        _bubble(ctx, wlevel, t, firing)
    elif weapon == "laser":
        _laser(ctx, wlevel, t, firing)
    # front arm and hand
    if arm_up:
        arm_end = (40, -40)
    elif weapon:
        arm_end = (52, 34)
    else:
        arm_end = (46, 46)
    ctx.move_to(22, 18)
    ctx.line_to(*arm_end)
    ctx.set_source_rgba(*col("ink"))
    ctx.set_line_width(19)
    ctx.stroke()
    ctx.move_to(22, 18)
    ctx.line_to(*arm_end)
    ctx.set_source_rgba(*col("amber"))
    ctx.set_line_width(10)
    ctx.stroke()
    ellipse(ctx, arm_end[0] + 3, arm_end[1], 9, 9)
    fill_stroke(ctx, "skin", width=4)
    ctx.translate(0, -bob)
    _head(ctx, t, blink, mood)
    ctx.restore()

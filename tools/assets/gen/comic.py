"""The opening comic: a page with four panels that appear one after the other."""
import math
import os

from .draw import (canvas, col, ellipse, fill_stroke, glow, linear, paper_grain, radial, rng_for, rrect, save,
                   set_src, smooth_closed, star, text_path, title_text, vignette)
from .scenery import cloud, fog_band, hills, moon, ridge, sky, stars, tree
from .tovi import tovi

PW, PH = 880, 470
PANELS = [(60, 50), (980, 50), (60, 560), (980, 560)]   # top-left corners on the 1920 x 1080 page


def _caption(ctx, txt, x=24, y=22, size=34):
    ctx.save()
    ext = text_path(ctx, txt, size, 0, 0, "left")
    ctx.new_path()
    ctx.restore()
    w = ext.x_advance + 40
    rrect(ctx, x, y, w, size * 1.55, 10)
    fill_stroke(ctx, "paper", width=4)
    text_path(ctx, txt, size, x + 20, y + size * 1.12, "left")
    set_src(ctx, "ink")
    ctx.fill()


def _frame(ctx):
    rrect(ctx, 4, 4, PW - 8, PH - 8, 14)
    set_src(ctx, "ink")
    ctx.set_line_width(8)
    ctx.stroke()


def _clip(ctx):
    rrect(ctx, 4, 4, PW - 8, PH - 8, 14)
    ctx.clip()


def panel_room(ctx, f, rng):
    ctx.rectangle(0, 0, PW, PH)
    ctx.set_source(linear(0, 0, 0, PH, [(0, "#3b2f5c"), (1, "#241c40")]))
    ctx.fill()
    # window with the moon
    rrect(ctx, 520, 70, 250, 220, 12)
    fill_stroke(ctx, linear(0, 70, 0, 290, [(0, "night0"), (1, "night2")]), width=7)
    ctx.save()
    rrect(ctx, 520, 70, 250, 220, 12)
    ctx.clip()
    stars(ctx, 1400, 400, rng, n=60, ymax=1.0)
    moon(ctx, 700, 140, 42, 0.0)
    ctx.restore()
    ctx.move_to(645, 70)
    ctx.line_to(645, 290)
    ctx.move_to(520, 180)
    ctx.line_to(770, 180)
    set_src(ctx, "ink")
    ctx.set_line_width(7)
    ctx.stroke()
    # moonlight on the floor
    ctx.new_path()
    ctx.move_to(520, 290)
    ctx.line_to(770, 290)
    ctx.line_to(860, PH)
    ctx.line_to(420, PH)
    ctx.close_path()
    ctx.set_source_rgba(*col("moon", 0.08))
    ctx.fill()
    # bed
    rrect(ctx, 60, 300, 430, 120, 20)
    fill_stroke(ctx, "#6e3f22", width=6)
    rrect(ctx, 50, 230, 40, 200, 12)
    fill_stroke(ctx, "#8a5330", width=6)
    ctx.new_path()
    ctx.move_to(90, 300)
    ctx.curve_to(200, 250, 360, 260, 480, 300)
    ctx.line_to(480, 360)
    ctx.line_to(90, 360)
    ctx.close_path()
    fill_stroke(ctx, linear(0, 260, 0, 360, [(0, "teal"), (1, "#2f7e80")]), width=6)
    for k in range(5):
        star(ctx, 140 + k * 70, 320 + (k % 2) * 14, 9, 4)
        ctx.set_source_rgba(*col("lemon", 0.8))
        ctx.fill()
    tovi(ctx, 220, 250, 0.62, pose="stand", wind=0.0, mood="happy", blink=False)
    # the storybook in Tovi's hands
    ctx.new_path()
    ctx.move_to(236, 268)
    ctx.line_to(300, 250)
    ctx.line_to(312, 290)
    ctx.line_to(246, 304)
    ctx.close_path()
    fill_stroke(ctx, "coral_dk", width=5)
    # the lamp flickers between the two frames
    rrect(ctx, 400, 200, 16, 90, 4)
    fill_stroke(ctx, "#8a5330", width=4)
    glow(ctx, 408, 180, 150 if f == 0 else 130, "amber", 0.5 if f == 0 else 0.4)
    ctx.new_path()
    ctx.move_to(370, 200)
    ctx.line_to(446, 200)
    ctx.line_to(428, 150)
    ctx.line_to(388, 150)
    ctx.close_path()
    fill_stroke(ctx, "amber", width=5)
    _caption(ctx, "Every night, Tovi read the old storybook...")


def panel_veil(ctx, f, rng):
    ctx.rectangle(0, 0, PW, PH)
    ctx.set_source(linear(0, 0, 0, PH, [(0, "#2a2040"), (1, "#16112a")]))
    ctx.fill()
    # the open book on the floor
    cx, cy = 300, 400
    for side in (-1, 1):
        ctx.new_path()
        ctx.move_to(cx, cy)
        ctx.curve_to(cx + side * 60, cy - 24, cx + side * 150, cy - 24, cx + side * 210, cy - 6)
        ctx.line_to(cx + side * 210, cy + 40)
        ctx.curve_to(cx + side * 150, cy + 24, cx + side * 60, cy + 24, cx, cy + 44)
        ctx.close_path()
        fill_stroke(ctx, "paper_dk", width=6)
    # the veil pours out, grey and violet, and swallows the colours
    sh = 0 if f == 0 else 1
    for k in range(7):
        r = 80 + k * 34
        x = cx + 40 + k * 70 + sh * 10 * ((k % 2) * 2 - 1)
        y = cy - 60 - k * 48
        ctx.new_path()
        pts = []
        n = 10
        for i in range(n):
            a = 2 * math.pi * i / n
            rr = r * (1 + 0.18 * math.sin(a * 3 + k + sh * 0.7))
            pts.append((x + math.cos(a) * rr * 1.2, y + math.sin(a) * rr * 0.8))
        smooth_closed(ctx, pts)
        ctx.set_source_rgba(*col("veil" if k % 2 else "gloom", 0.55))
        ctx.fill()
    # eyes in the smoke, they blink on the second frame
    for ex, ey in ((560, 150), (640, 140), (430, 230), (490, 224)):
        if f == 0:
            ellipse(ctx, ex, ey, 16, 9)
            ctx.set_source_rgba(*col("lemon", 0.95))
            ctx.fill()
            ellipse(ctx, ex, ey, 4, 8)
            set_src(ctx, "ink")
            ctx.fill()
        else:
            ctx.move_to(ex - 16, ey)
            ctx.line_to(ex + 16, ey)
            ctx.set_source_rgba(*col("lemon", 0.6))
            ctx.set_line_width(3)
            ctx.stroke()
    # a grasping hand
    ctx.new_path()
    hx, hy = 700, 300
    ctx.move_to(hx - 80, hy + 120)
    ctx.curve_to(hx - 60, hy + 40, hx - 50, hy, hx - 40, hy - 20)
    for k in range(4):
        fx = hx - 40 + k * 26
        ctx.curve_to(fx, hy - 80 - (k % 2) * 20, fx + 14, hy - 80 - (k % 2) * 20, fx + 20, hy - 20)
    ctx.curve_to(hx + 90, hy, hx + 70, hy + 60, hx + 60, hy + 120)
    ctx.close_path()
    fill_stroke(ctx, "night0", "gloom_lt", 4)
    tovi(ctx, 140, 250, 0.6, pose="stand", wind=0.2, mood="scared", tilt=-0.1)
    # Tovi's colours fade where the veil touches
    ctx.rectangle(0, 0, PW, PH)
    ctx.set_source(linear(PW, 0, 0, 0, [(0, col("veil", 0.35)), (0.6, col("veil", 0.0))]))
    ctx.fill()
    _caption(ctx, "...until a gloomy veil crept out of its pages.")


def panel_gear(ctx, f, rng):
    ctx.rectangle(0, 0, PW, PH)
    ctx.set_source(radial(PW / 2, PH / 2, 20, 520, [(0, "#5a3f7e"), (1, "#1f1838")]))
    ctx.fill()
    # speed lines
    for k in range(36):
        a = 2 * math.pi * k / 36
        ctx.move_to(PW / 2 + math.cos(a) * 180, PH / 2 + 30 + math.sin(a) * 140)
        ctx.line_to(PW / 2 + math.cos(a) * 700, PH / 2 + 30 + math.sin(a) * 600)
    ctx.set_source_rgba(*col("fog", 0.12))
    ctx.set_line_width(6)
    ctx.stroke()
    tovi(ctx, 330, 280, 0.95, weapon="cannon", wlevel=1, mood="determined", pose="stand", wind=0.6, t=0.2)
    # the other two treasures float beside Tovi
    ctx.save()
    ctx.translate(560, 150)
    ctx.rotate(-0.3)
    rrect(ctx, 0, 0, 40, 60, 10)
    fill_stroke(ctx, linear(0, 0, 0, 60, [(0, "teal_lt"), (1, "teal")]), width=5)
    ellipse(ctx, 20, -26, 16, 22)
    ctx.set_source_rgba(*col("ink"))
    ctx.set_line_width(8)
    ctx.stroke()
    ellipse(ctx, 20, -26, 16, 22)
    ctx.set_source_rgba(*col("rose"))
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.restore()
    ctx.save()
    ctx.translate(640, 300)
    ctx.rotate(0.2)
    ctx.new_path()
    ctx.move_to(0, 20)
    ctx.curve_to(0, 0, 40, -4, 70, 4)
    ctx.line_to(110, 12)
    ctx.line_to(110, 28)
    ctx.line_to(70, 34)
    ctx.curve_to(40, 40, 0, 40, 0, 20)
    ctx.close_path()
    fill_stroke(ctx, linear(0, 0, 0, 40, [(0, "#b58ad8"), (1, "gloom_lt")]), width=5)
    ctx.restore()
    # sparkles swap places between frames
    spots = [(520, 90), (720, 240), (600, 380), (250, 120), (780, 120)]
    for i, (sx, sy) in enumerate(spots):
        big = (i + f) % 2 == 0
        star(ctx, sx, sy, 22 if big else 12, 6 if big else 4, n=4, rot=0)
        ctx.set_source_rgba(*col("lemon", 0.95))
        ctx.fill()
    _caption(ctx, "It stole every colour. Tovi would bring them back!")


def panel_leap(ctx, f, rng):
    ctx.rectangle(0, 0, PW, PH)
    sky(ctx, PW, PH, "night1", "night2", "veil", 0.9)
    stars(ctx, PW, PH, rng, n=70, ymax=0.8)
    moon(ctx, 740, 110, 50)
    for k in range(3):
        cloud(ctx, 150 + k * 300, 160 + (k % 2) * 50, 300, 70, rng, "veil", 0.5)
    far = ridge(rng, PW, 380, 40, 32)
    hills(ctx, PW, PH, far, "shade")
    for k in range(8):
        tree(ctx, 60 + k * 110 + rng.uniform(-20, 20), 400, rng.uniform(90, 140), rng, "night1", "#2b3560",
             outline=None, kind="pine")
    fog_band(ctx, PW, 410, 60, "fog", 0.4)
    near = ridge(rng, PW, 450, 20, 32)
    hills(ctx, PW, PH, near, "leaf_dk", "ink", 5)
    # wind streaks
    for k in range(6):
        y = 120 + k * 50 + f * 12
        ctx.move_to(40 + k * 30, y)
        ctx.curve_to(160 + k * 30, y - 10, 260, y + 10, 330 + k * 20, y)
    ctx.set_source_rgba(*col("mist", 0.35))
    ctx.set_line_width(4)
    ctx.stroke()
    tovi(ctx, 430, 250, 0.85, t=0.5 * f, weapon="cannon", wlevel=1, mood="shout", tilt=0.18, wind=1.0)
    _caption(ctx, "Into the Gloomveil!", size=46)


PAINTERS = [panel_room, panel_veil, panel_gear, panel_leap]


def build(out):
    # the page behind the panels
    w, h = 1920, 1080
    rng = rng_for("comic page")
    surf, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(linear(0, 0, 0, h, [(0, "#2c2546"), (1, "#1a1530")]))
    ctx.fill()
    paper_grain(ctx, w, h, rng, n=1500, a=0.08, c="night0")
    for (x, y) in PANELS:
        rrect(ctx, x + 10, y + 14, PW, PH, 16)
        ctx.set_source_rgba(0, 0, 0, 0.35)
        ctx.fill()
        rrect(ctx, x, y, PW, PH, 16)
        ctx.set_source_rgba(*col("night0", 0.5))
        ctx.fill()
    title_text(ctx, "Esc to skip", 30, 1880, 1068, "fog", width=3, align="right", shadow=False)
    save(surf, os.path.join(out, "Images/Comic/Comic_Page.png"))

    surf, ctx = canvas(4, 4)
    save(surf, os.path.join(out, "Images/Comic/Comic_Empty.png"))

    for i, paint in enumerate(PAINTERS):
        for f in range(2):
            rng = rng_for("panel %d" % i)
            surf, ctx = canvas(PW, PH)
            ctx.save()
            _clip(ctx)
            paint(ctx, f, rng)
            ctx.restore()
            _frame(ctx)
            save(surf, os.path.join(out, "Images/Comic/Comic_Panel%d_%02d.png" % (i + 1, f)))

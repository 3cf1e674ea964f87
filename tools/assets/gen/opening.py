"""Pictures of the opening chain: fallback texture, loading prompt, three splash screens and the title."""
import math
import os

from .draw import (canvas, col, ellipse, fill_stroke, glow, heart, highlight, linear, paper_grain, radial, rng_for,
                   rrect, save, set_src, smooth_closed, star, text_path, title_text, vignette)
from .scenery import castle, cloud, fog_band, hills, moon, ridge, sky, stars, tree
from .tovi import tovi


def _p(out, rel):
    return os.path.join(out, rel)


def default_png(out):
    surf, ctx = canvas(128, 128)
    rrect(ctx, 6, 6, 116, 116, 18)
    fill_stroke(ctx, linear(0, 0, 0, 128, [(0, "gloom_lt"), (1, "gloom")]), width=6)
    star(ctx, 64, 62, 34, 15, round_=1)
    fill_stroke(ctx, "lemon", width=5)
    ellipse(ctx, 56, 56, 4, 6)
    set_src(ctx, "ink")
    ctx.fill()
    ellipse(ctx, 72, 56, 4, 6)
    ctx.fill()
    save(surf, _p(out, "Images/Default.png"))


def glow_png(out):
    surf, ctx = canvas(64, 64)
    ctx.set_source(radial(32, 32, 0, 31, [(0, (1, 1, 1, 1)), (0.25, (1, 1, 1, 0.8)), (0.6, (1, 1, 1, 0.25)),
                                          (1, (1, 1, 1, 0))]))
    ctx.paint()
    save(surf, _p(out, "Images/FX/FX_Glow.png"))
    surf, ctx = canvas(64, 64)
    star(ctx, 32, 32, 28, 9, n=4, rot=0, round_=0)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    glow(ctx, 32, 32, 18, "white", 0.9)
    save(surf, _p(out, "Images/FX/FX_Sparkle.png"))


def press_space(out):
    surf, ctx = canvas(623, 70)
    title_text(ctx, "Press Space to continue", 44, 311, 50, "paper", width=4, shadow=False)
    save(surf, _p(out, "Images/UI/press_space_to_skip.png"))


def _splash_bg(ctx, w, h, rng, c0, c1):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(radial(w / 2, h * 0.45, 40, w * 0.7, [(0, c1), (1, c0)]))
    ctx.fill()
    stars(ctx, w, h, rng, n=90, ymax=1.0, a=0.35)
    vignette(ctx, w, h, 0.8)


def halvern(out):
    w, h = 1920, 1080
    rng = rng_for("halvern")
    surf, ctx = canvas(w, h)
    _splash_bg(ctx, w, h, rng, "night0", "night2")
    # a quiet shelf of books at the foot of the screen
    x = 0
    while x < w:
        bw = rng.uniform(40, 90)
        bh = rng.uniform(120, 210)
        rrect(ctx, x, h - bh, bw - 6, bh + 20, 6)
        fill_stroke(ctx, col(rng.choice(["shade", "gloom", "night2", "leaf_dk"])), "night0", 4)
        ctx.rectangle(x + 6, h - bh + 22, bw - 18, 8)
        ctx.set_source_rgba(*col("paper_dk", 0.35))
        ctx.fill()
        x += bw
    fog_band(ctx, w, h - 160, 120, "veil", 0.35)
    save(surf, _p(out, "Images/Splash/Splash_Halvern_BG.png"))

    # the studio emblem: an open book with a lantern tower rising from it
    lw, lh = 900, 640
    surf, ctx = canvas(lw, lh)
    cx = lw / 2
    glow(ctx, cx, 250, 300, "amber", 0.25)
    # book pages
    for side in (-1, 1):
        ctx.new_path()
        ctx.move_to(cx, 380)
        ctx.curve_to(cx + side * 80, 350, cx + side * 200, 350, cx + side * 280, 375)
        ctx.line_to(cx + side * 280, 440)
        ctx.curve_to(cx + side * 200, 415, cx + side * 80, 415, cx, 445)
        ctx.close_path()
        fill_stroke(ctx, linear(cx, 350, cx + side * 280, 440, [(0, "paper"), (1, "paper_dk")]), width=6)
        for k in range(3):
            yy = 378 + k * 16
            ctx.move_to(cx + side * 40, yy + 6)
            ctx.curve_to(cx + side * 110, yy - 8, cx + side * 180, yy - 8, cx + side * 240, yy + 4)
            ctx.set_source_rgba(*col("paper_dk", 0.9))
            ctx.set_line_width(3)
            ctx.stroke()
    # tower
    ctx.new_path()
    ctx.move_to(cx - 46, 372)
    ctx.line_to(cx - 34, 170)
    ctx.line_to(cx + 34, 170)
    ctx.line_to(cx + 46, 372)
    ctx.close_path()
    fill_stroke(ctx, linear(cx - 40, 0, cx + 40, 0, [(0, "gloom_lt"), (1, "gloom")]), width=6)
    ctx.new_path()
    ctx.move_to(cx - 58, 176)
    ctx.line_to(cx, 70)
    ctx.line_to(cx + 58, 176)
    ctx.close_path()
    fill_stroke(ctx, "coral_dk", width=6)
    rrect(ctx, cx - 18, 210, 36, 56, 14)
    fill_stroke(ctx, "amber", width=5)
    for k in range(4):
        ctx.rectangle(cx - 46 + k * 26, 300, 14, 10)
        ctx.set_source_rgba(*col("ink", 0.35))
        ctx.fill()
    title_text(ctx, "Halvern", 130, cx, 570, linear(0, 470, 0, 580, [(0, "lemon"), (1, "amber")]))
    save(surf, _p(out, "Images/Splash/HalvernLogo.png"))

    # the lantern flame, four flickering frames drawn over the tower window
    for i in range(4):
        surf, ctx = canvas(96, 128)
        ph = i / 4.0 * 2 * math.pi
        glow(ctx, 48, 70, 46, "amber", 0.55 + 0.15 * math.sin(ph))
        sway = math.sin(ph) * 6
        ctx.new_path()
        ctx.move_to(48, 100)
        ctx.curve_to(24, 96, 26, 66, 46 + sway, 30 + math.cos(ph) * 4)
        ctx.curve_to(70, 66, 72, 96, 48, 100)
        ctx.close_path()
        fill_stroke(ctx, linear(0, 30, 0, 100, [(0, "lemon"), (1, "coral")]), width=4)
        ellipse(ctx, 48, 86, 8, 11)
        ctx.set_source_rgba(*col("white", 0.8))
        ctx.fill()
        save(surf, _p(out, "Images/Splash/Splash_Flame_%02d.png" % i))


def team(out):
    w, h = 1920, 1080
    rng = rng_for("team")
    surf, ctx = canvas(w, h)
    sky(ctx, w, h, "night0", "night1", "night2", 1.0)
    stars(ctx, w, h, rng, n=160, ymax=1.0, a=0.7)
    for k in range(5):
        cloud(ctx, rng.uniform(0, w), rng.uniform(650, 1000), rng.uniform(400, 700), rng.uniform(90, 160), rng,
              "veil", 0.45)
    vignette(ctx, w, h, 0.7)
    save(surf, _p(out, "Images/Splash/Splash_Team_BG.png"))

    # crescent moon with Tovi sitting on it, the team name beneath
    lw, lh = 1000, 760
    surf, ctx = canvas(lw, lh)
    cx, cy = 500, 300
    glow(ctx, cx, cy, 330, "moon", 0.3)
    ctx.new_path()
    ctx.arc(cx, cy, 220, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc_negative(cx + 90, cy - 60, 190, 2 * math.pi, 0)
    ctx.set_fill_rule(1)  # even-odd: the crescent
    fill_stroke(ctx, radial(cx - 60, cy, 40, 240, [(0, "#fffbe8"), (1, "#e2d29a")]), width=7)
    ctx.set_fill_rule(0)
    tovi(ctx, cx + 40, cy + 60, 0.8, t=0.1, pose="stand", wind=0.35, arm_up=False)
    # fishing line from the moon tip
    ctx.move_to(cx + 150, cy + 140)
    ctx.curve_to(cx + 230, cy + 80, cx + 280, cy + 40, cx + 300, cy + 10)
    ctx.set_source_rgba(*col("ink"))
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.move_to(cx + 300, cy + 10)
    ctx.line_to(cx + 300, cy + 150)
    ctx.set_source_rgba(*col("paper", 0.8))
    ctx.set_line_width(2)
    ctx.stroke()
    title_text(ctx, "Yandle", 150, cx, 690, linear(0, 580, 0, 700, [(0, "teal_lt"), (1, "teal")]))
    save(surf, _p(out, "Images/Splash/YandleLogo.png"))

    # the star on the fishing line, swinging
    for i in range(4):
        surf, ctx = canvas(128, 128)
        ang = math.sin(i / 4.0 * 2 * math.pi) * 0.35
        glow(ctx, 64, 64, 60, "lemon", 0.5)
        star(ctx, 64, 66, 40, 18, rot=-math.pi / 2 + ang, round_=1)
        fill_stroke(ctx, radial(56, 56, 2, 44, [(0, "#fff7c0"), (1, "lemon")]), width=5)
        ellipse(ctx, 56, 62, 3.5, 5)
        set_src(ctx, "ink")
        ctx.fill()
        ellipse(ctx, 72, 62, 3.5, 5)
        ctx.fill()
        save(surf, _p(out, "Images/Splash/Splash_Star_%02d.png" % i))


def _gear(ctx, cx, cy, r, teeth, rot, fill):
    ctx.new_path()
    n = teeth * 4
    for i in range(n + 1):
        a = rot + 2 * math.pi * i / n
        rr = r if (i % 4) in (0, 1) else r * 0.8
        x, y = cx + math.cos(a) * rr, cy + math.sin(a) * rr
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(cx, cy, r * 0.35, 2 * math.pi, 0)
    fill_stroke(ctx, fill, width=6)


def engine(out):
    w, h = 1920, 1080
    rng = rng_for("engine")
    surf, ctx = canvas(w, h)
    _splash_bg(ctx, w, h, rng, "night0", "shade")
    # blueprint lines of a storybook page
    for k in range(0, w, 60):
        ctx.move_to(k, 0)
        ctx.line_to(k, h)
    for k in range(0, h, 60):
        ctx.move_to(0, k)
        ctx.line_to(w, k)
    ctx.set_source_rgba(*col("fog", 0.06))
    ctx.set_line_width(2)
    ctx.stroke()
    vignette(ctx, w, h, 0.8)
    save(surf, _p(out, "Images/Splash/Splash_Engine_BG.png"))

    lw, lh = 1100, 420
    surf, ctx = canvas(lw, lh)
    title_text(ctx, "made with the", 56, 660, 120, "mist", width=4)
    title_text(ctx, "Vornic Engine", 140, 660, 290, linear(0, 180, 0, 300, [(0, "rose"), (1, "coral")]))
    # quill crossing the name
    ctx.new_path()
    ctx.move_to(290, 360)
    ctx.curve_to(520, 320, 800, 330, 1040, 300)
    ctx.curve_to(820, 350, 560, 356, 290, 360)
    ctx.close_path()
    fill_stroke(ctx, "paper", width=4)
    save(surf, _p(out, "Images/Splash/VornicEngineLogo.png"))

    # the cog beside the name turns through a quarter tooth per frame
    for i in range(4):
        surf, ctx = canvas(260, 260)
        glow(ctx, 130, 130, 128, "teal", 0.3)
        _gear(ctx, 130, 130, 110, 10, i * (2 * math.pi / 10) / 4, linear(0, 20, 0, 240, [(0, "teal_lt"), (1, "teal")]))
        ellipse(ctx, 130, 130, 20, 20)
        fill_stroke(ctx, "amber", width=5)
        save(surf, _p(out, "Images/Splash/Splash_Gear_%02d.png" % i))


def title(out):
    w, h = 1920, 1080
    rng = rng_for("title")
    surf, ctx = canvas(w, h)
    sky(ctx, w, h, "night0", "night1", "veil", 0.8)
    stars(ctx, w, h, rng, n=220, ymax=0.7)
    moon(ctx, 330, 190, 105)
    for k in range(6):
        cloud(ctx, rng.uniform(0, w), rng.uniform(120, 520), rng.uniform(380, 700), rng.uniform(70, 130), rng,
              "veil", 0.55)
    far = ridge(rng, w, 760, 70, 64)
    hills(ctx, w, h, far, linear(0, 640, 0, 1080, [(0, "night2"), (1, "night1")]))
    castle(ctx, 1460, 700, 1.15, c="#251f4d")
    fog_band(ctx, w, 760, 90, "fog", 0.35)
    mid = ridge(rng, w, 880, 60, 64)
    hills(ctx, w, h, mid, linear(0, 800, 0, 1080, [(0, "shade"), (1, "night1")]))
    for k in range(14):
        x = rng.uniform(0, w)
        tree(ctx, x, 900 + rng.uniform(-20, 30), rng.uniform(160, 260), rng, "night1", "#2b3560", outline=None,
             kind=rng.choice(["round", "pine"]))
    fog_band(ctx, w, 930, 80, "veil", 0.4)
    near = ridge(rng, w, 1010, 40, 64)
    hills(ctx, w, h, near, linear(0, 960, 0, 1080, [(0, "leaf_dk"), (1, "night0")]), "ink", 5)
    # a little hill on the left where Tovi floats above a signpost
    ctx.new_path()
    ctx.move_to(-20, 1090)
    ctx.curve_to(80, 900, 420, 880, 620, 1090)
    ctx.close_path()
    fill_stroke(ctx, linear(0, 880, 0, 1080, [(0, "moss"), (1, "leaf_dk")]), "ink", 6)
    for gx in range(40, 600, 34):
        gy = 1090 - (1 - ((gx - 300) / 320.0) ** 2) * 190
        ctx.move_to(gx, gy + 6)
        ctx.line_to(gx - 6, gy - 14)
        ctx.move_to(gx, gy + 6)
        ctx.line_to(gx + 8, gy - 12)
    ctx.set_source_rgba(*col("moss"))
    ctx.set_line_width(4)
    ctx.stroke()
    # signpost
    rrect(ctx, 410, 860, 18, 110, 4)
    fill_stroke(ctx, "#6e3f22", width=5)
    ctx.new_path()
    ctx.move_to(340, 860)
    ctx.line_to(480, 850)
    ctx.line_to(510, 875)
    ctx.line_to(480, 900)
    ctx.line_to(340, 905)
    ctx.close_path()
    fill_stroke(ctx, "#a86a3c", width=5)
    vignette(ctx, w, h, 0.55)
    save(surf, _p(out, "Images/Menu/Title_BG.png"))

    # title logo
    lw, lh = 1200, 420
    surf, ctx = canvas(lw, lh)
    title_text(ctx, "Tovi's", 150, 430, 170, linear(0, 60, 0, 180, [(0, "#ffe9a8"), (1, "amber")]), width=8)
    title_text(ctx, "Gloomveil", 210, 640, 360, linear(0, 200, 0, 370, [(0, "mist"), (0.6, "fog"), (1, "veil")]),
               width=9)
    for (sx, sy, r) in ((120, 90, 22), (1080, 120, 30), (980, 40, 14), (230, 300, 16)):
        star(ctx, sx, sy, r, r * 0.42, round_=1)
        fill_stroke(ctx, "lemon", width=4)
    save(surf, _p(out, "Images/Menu/Title_Logo.png"))

    # Tovi drifting on the menu, four frames
    for i in range(4):
        surf, ctx = canvas(340, 300)
        tovi(ctx, 170, 150, 0.95, t=i / 4.0, weapon=None, mood="happy", blink=(i == 2), tilt=0.05)
        save(surf, _p(out, "Images/Menu/Title_Tovi_%02d.png" % i))


def build(out):
    default_png(out)
    glow_png(out)
    press_space(out)
    halvern(out)
    team(out)
    engine(out)
    title(out)

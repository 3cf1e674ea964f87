"""Power-up boxes, the spider's wool and web balls, transition cards and the credits pictures."""
import math
import os

from .anims import loop, write_anim
from .draw import (blob, canvas, col, ellipse, fill_stroke, glow, highlight, linear, paper_grain, radial, rng_for, rrect,
                   save, set_src, star, title_text, vignette)
from .scenery import cloud, fog_band, hills, moon, ridge, sky, stars, tree
from .tovi import tovi

WOOD = "#a86a3c"
WOOD_DK = "#6e4024"
WOOD_LT = "#d29a62"


def _save(out, sub, name, surf):
    save(surf, os.path.join(out, "Images", sub, name + ".png"))
    return name + ".png"


# ---------------------------------------------------------------- power-up boxes

def _crack(ctx, pts, width):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    set_src(ctx, "ink")
    ctx.set_line_width(width)
    ctx.stroke()


def _box(ctx, damage, rng):
    """A toy crate with a round window in front, where the contents' icon floats."""
    s = 160
    tilt = (0.0, 0.03, -0.06)[damage]
    ctx.save()
    ctx.translate(s / 2, s / 2 + 4)
    ctx.rotate(tilt)
    ctx.translate(-s / 2, -s / 2)
    rrect(ctx, 14, 14, 132, 132, 12)
    fill_stroke(ctx, linear(14, 14, 146, 146, [(0, WOOD_LT), (0.5, WOOD), (1, WOOD_DK)]), width=5)
    # planks and the frame
    for k in range(1, 4):
        y = 14 + k * 33
        ctx.move_to(20, y)
        ctx.line_to(140, y)
    ctx.set_source_rgba(*col(WOOD_DK, 0.7))
    ctx.set_line_width(2.5)
    ctx.stroke()
    for x0, y0, x1, y1 in ((24, 24, 136, 136), (136, 24, 24, 136)):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
    set_src(ctx, "ink")
    ctx.set_line_width(13)
    ctx.stroke()
    for x0, y0, x1, y1 in ((24, 24, 136, 136), (136, 24, 24, 136)):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
    ctx.set_source_rgba(*col(WOOD_LT))
    ctx.set_line_width(7)
    ctx.stroke()
    # the window
    ellipse(ctx, 80, 80, 38, 38)
    fill_stroke(ctx, radial(70, 70, 4, 44, [(0, "night2"), (1, "night0")]), width=5)
    glow(ctx, 80, 80, 40, "lemon", 0.25)
    # nails at the corners
    for x, y in ((26, 26), (134, 26), (26, 134), (134, 134)):
        ellipse(ctx, x, y, 5, 5)
        fill_stroke(ctx, "paper_dk", width=2)
    if damage >= 1:
        _crack(ctx, [(40, 14), (52, 40), (44, 58), (60, 76)], 4)
        _crack(ctx, [(146, 96), (120, 104), (112, 124)], 4)
    if damage >= 2:
        _crack(ctx, [(14, 110), (40, 104), (52, 122), (48, 146)], 5)
        _crack(ctx, [(100, 14), (96, 36), (116, 48), (112, 60)], 5)
        # a plank corner knocked off
        ctx.new_path()
        ctx.move_to(146, 40)
        ctx.line_to(118, 14)
        ctx.line_to(146, 14)
        ctx.close_path()
        ctx.set_operator(0)  # clear
        ctx.fill()
        ctx.set_operator(2)  # over
        ctx.move_to(146, 40)
        ctx.line_to(118, 14)
        set_src(ctx, "ink")
        ctx.set_line_width(5)
        ctx.stroke()
        for _ in range(3):
            x, y = rng.uniform(30, 130), rng.uniform(30, 130)
            ctx.arc(x, y, rng.uniform(2, 4), 0, 2 * math.pi)
            ctx.set_source_rgba(*col("ink", 0.4))
            ctx.fill()
    ctx.restore()


def boxes(out):
    rng = rng_for("boxes")
    for damage in range(3):
        surf, ctx = canvas(160, 160)
        _box(ctx, damage, rng)
        _save(out, "Enemies", "Box_%02d" % damage, surf)


# ---------------------------------------------------------------- wool and web balls

def _wool(ctx, cx, cy, r, turn):
    ellipse(ctx, cx, cy, r, r * 0.95)
    fill_stroke(ctx, radial(cx - r * 0.3, cy - r * 0.3, 1, r * 1.1, [(0, "mist"), (1, "fog")]), width=4)
    for k in range(3):
        a = turn + k * 1.1
        ctx.arc(cx, cy, r * (0.35 + k * 0.2), a, a + 2.0)
        ctx.set_source_rgba(*col("white", 0.8))
        ctx.set_line_width(2.5)
        ctx.stroke()
    # a loose thread
    ctx.move_to(cx + math.cos(turn) * r, cy + math.sin(turn) * r)
    ctx.curve_to(cx + math.cos(turn) * r * 1.4, cy + math.sin(turn) * r * 1.2, cx + math.cos(turn + 0.6) * r * 1.5,
                 cy + math.sin(turn + 0.6) * r * 1.5, cx + math.cos(turn + 0.9) * r * 1.7,
                 cy + math.sin(turn + 0.9) * r * 1.6)
    set_src(ctx, "fog")
    ctx.set_line_width(3)
    ctx.stroke()


def spider_ball(out):
    names = []
    for i in range(4):
        surf, ctx = canvas(64, 64)
        glow(ctx, 32, 32, 30, "coral", 0.35)
        _wool(ctx, 32, 32, 18, i * math.pi / 2)
        highlight(ctx, 25, 24, 4, 3)
        names.append(_save(out, "Enemies", "SpiderBall_%02d" % i, surf))
    write_anim(out, "SpiderBall", loop(names, 0.08), "Enemies")


def _web(ctx, cx, cy, r, open_):
    """A knot of web strands; open_ 0 is a tight ball, 1 is torn wide apart."""
    spokes = 8
    for k in range(spokes):
        a = k * 2 * math.pi / spokes + 0.2
        rr = r * (1 + open_ * 1.2)
        ctx.move_to(cx + math.cos(a) * r * 0.2 * open_, cy + math.sin(a) * r * 0.2 * open_)
        ctx.line_to(cx + math.cos(a) * rr, cy + math.sin(a) * rr)
    for ring in range(1, 4):
        rr = r * ring / 3.0 * (1 + open_ * 1.2)
        for k in range(spokes):
            a0 = k * 2 * math.pi / spokes + 0.2
            a1 = a0 + 2 * math.pi / spokes
            if open_ > 0 and (k + ring) % 3 == 0:
                continue  # torn strands
            ctx.move_to(cx + math.cos(a0) * rr, cy + math.sin(a0) * rr)
            mx, my = cx + math.cos((a0 + a1) / 2) * rr * 0.86, cy + math.sin((a0 + a1) / 2) * rr * 0.86
            ctx.curve_to(mx, my, mx, my, cx + math.cos(a1) * rr, cy + math.sin(a1) * rr)
    set_src(ctx, "ink")
    ctx.set_line_width(6)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*col("mist", 1 - open_ * 0.6))
    ctx.set_line_width(2.5)
    ctx.stroke()


def web_ball(out):
    names = []
    for i in range(6):
        u = i / 5.0
        surf, ctx = canvas(160, 160)
        glow(ctx, 80, 80, 60 + 20 * u, "gloom_lt", 0.5 * (1 - u) + 0.1)
        if i == 0:
            ellipse(ctx, 80, 80, 34, 34)
            fill_stroke(ctx, radial(70, 70, 2, 40, [(0, "gloom_lt"), (1, "gloom")]), width=5)
        _web(ctx, 80, 80, 34, u * 0.8)
        if i == 0:
            highlight(ctx, 68, 66, 7, 5)
        else:
            for k in range(6):
                a = k * math.pi / 3 + u
                _wool(ctx, 80 + math.cos(a) * 50 * u, 80 + math.sin(a) * 50 * u, 7 * (1.2 - u * 0.5), a)
        names.append(_save(out, "Enemies", "Web_Ball_%02d" % i, surf))
    write_anim(out, "Web_Ball_Burst", loop(names, 0.08), "Enemies")


def _strip_web(ctx, w, h):
    """A long sagging web strung between two ends, drawn lying; upright webs are turned in the data."""
    cy = h / 2
    for k in range(9):
        x = 20 + (w - 40) * k / 8.0
        ctx.move_to(x, 14)
        ctx.curve_to(x + 6, cy - 10, x - 6, cy + 10, x, h - 14)
    for row in range(3):
        y0 = 18 + (h - 36) * row / 2.0
        ctx.move_to(10, y0)
        for k in range(8):
            x0 = 20 + (w - 40) * k / 8.0
            x1 = 20 + (w - 40) * (k + 1) / 8.0
            ctx.curve_to((x0 + x1) / 2, y0 + 12, (x0 + x1) / 2, y0 + 12, x1, y0)
        ctx.line_to(w - 10, y0)
    set_src(ctx, "ink")
    ctx.set_line_width(7)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*col("mist", 0.9))
    ctx.set_line_width(3)
    ctx.stroke()


def _mini_spider(ctx, cx, cy, r):
    for side in (-1, 1):
        for k in range(4):
            a = (-0.9 + k * 0.6) * side
            ctx.move_to(cx, cy)
            kx, ky = cx + side * r * 1.3 * math.cos(a * 0.5), cy - r * 0.9 + k * r * 0.5
            ctx.curve_to(kx, ky - r * 0.5, kx, ky - r * 0.5, cx + side * r * 1.9, ky + r * 0.6)
    set_src(ctx, "ink")
    ctx.set_line_width(6)
    ctx.stroke()
    ellipse(ctx, cx, cy, r, r * 0.9)
    fill_stroke(ctx, radial(cx - r * 0.3, cy - r * 0.3, 1, r * 1.2, [(0, "gloom_lt"), (1, "gloom")]), width=5)
    for ex in (-0.35, 0.35):
        ellipse(ctx, cx + ex * r, cy - r * 0.15, r * 0.2, r * 0.24)
        fill_stroke(ctx, "sick", width=2)
    highlight(ctx, cx - r * 0.4, cy - r * 0.5, r * 0.18, r * 0.12)


def _spider_butt(ctx, cx, cy, r):
    ellipse(ctx, cx, cy, r, r * 0.82)
    fill_stroke(ctx, radial(cx - r * 0.35, cy - r * 0.4, 4, r * 1.2, [(0, "gloom_lt"), (1, "gloom")]), width=6)
    for k in range(3):
        ellipse(ctx, cx, cy - r * 0.35 + k * r * 0.32, r * (0.34 - k * 0.06), r * 0.1)
        ctx.set_source_rgba(*col("sick", 0.8))
        ctx.fill()
    highlight(ctx, cx - r * 0.45, cy - r * 0.45, r * 0.16, r * 0.1)


def boss_webs(out):
    surf, ctx = canvas(1024, 128)
    _strip_web(ctx, 1024, 128)
    _save(out, "Bosses", "Boss_Web", surf)
    surf, ctx = canvas(128, 128)
    _mini_spider(ctx, 64, 70, 26)
    _save(out, "Bosses", "Boss_MiniSpider", surf)
    surf, ctx = canvas(400, 400)
    _spider_butt(ctx, 200, 200, 170)
    _save(out, "Bosses", "BossSpider_Butt", surf)


# ---------------------------------------------------------------- transition cards

def _page_card(ctx, w, h, rng):
    ctx.save()
    ctx.translate(10, 14)
    rrect(ctx, 0, 0, w - 20, h - 24, 24)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    ctx.restore()
    rrect(ctx, 6, 6, w - 20, h - 24, 24)
    fill_stroke(ctx, linear(0, 0, 0, h, [(0, "paper"), (1, "paper_dk")]), width=6)
    ctx.save()
    rrect(ctx, 6, 6, w - 20, h - 24, 24)
    ctx.clip()
    paper_grain(ctx, w, h, rng, n=700, a=0.06)
    ctx.restore()


def _forest_view(ctx, x, y, w, h, rng):
    ctx.save()
    rrect(ctx, x, y, w, h, 18)
    ctx.clip()
    ctx.translate(x, y)
    sky(ctx, w, h, "night0", "night2", "veil", 0.8)
    stars(ctx, w, h, rng, n=40, ymax=0.5)
    moon(ctx, w * 0.78, h * 0.25, h * 0.11)
    hills(ctx, w, h, ridge(rng, w, h * 0.7, h * 0.06, 24), "shade")
    fog_band(ctx, w, h * 0.72, h * 0.08)
    for k in range(7):
        tree(ctx, w * (0.05 + k * 0.15) + rng.uniform(-20, 20), h + 6, h * rng.uniform(0.55, 0.8), rng,
             c_leaf="leaf" if k % 2 else "leaf_dk", kind="pine" if k % 3 else "round")
    ctx.restore()
    rrect(ctx, x, y, w, h, 18)
    set_src(ctx, "ink")
    ctx.set_line_width(6)
    ctx.stroke()


def _cave_view(ctx, x, y, w, h, rng):
    ctx.save()
    rrect(ctx, x, y, w, h, 18)
    ctx.clip()
    ctx.translate(x, y)
    sky(ctx, w, h, "night0", "shade", "gloom", 0.9)
    # the cave mouth: a dark arch with stalactites
    ctx.new_path()
    ctx.move_to(w * 0.15, h)
    ctx.curve_to(w * 0.15, h * 0.2, w * 0.85, h * 0.2, w * 0.85, h)
    ctx.close_path()
    fill_stroke(ctx, radial(w / 2, h * 0.8, 10, w * 0.4, [(0, "night0"), (1, "shade")]), width=6)
    for k in range(6):
        sx = w * (0.28 + k * 0.09)
        ctx.new_path()
        ctx.move_to(sx - 14, h * 0.36)
        ctx.line_to(sx, h * (0.48 + rng.uniform(0, 0.1)))
        ctx.line_to(sx + 14, h * 0.36)
        ctx.close_path()
        fill_stroke(ctx, "gloom_lt", width=4)
    for k in range(5):
        ex, ey = w * rng.uniform(0.3, 0.7), h * rng.uniform(0.6, 0.85)
        glow(ctx, ex, ey, 14, "sick", 0.6)
        ellipse(ctx, ex - 5, ey, 3, 2)
        ellipse(ctx, ex + 5, ey, 3, 2)
        set_src(ctx, "sick")
        ctx.fill()
    fog_band(ctx, w, h * 0.95, h * 0.1, "veil", 0.5)
    ctx.restore()
    rrect(ctx, x, y, w, h, 18)
    set_src(ctx, "ink")
    ctx.set_line_width(6)
    ctx.stroke()


def _lair_view(ctx, x, y, w, h, rng):
    ctx.save()
    rrect(ctx, x, y, w, h, 18)
    ctx.clip()
    ctx.translate(x, y)
    sky(ctx, w, h, "night0", "night0", "shade", 0.9)
    # the darkness itself: a black cloud with many eyes over a row of broken pillars
    for k in range(7):
        px = w * (0.08 + k * 0.14)
        ctx.rectangle(px - 14, h * 0.55, 28, h * 0.45)
        fill_stroke(ctx, "#2b2250", width=4)
    blob(ctx, w / 2, h * 0.38, h * 0.3, rng, n=11, wobble=0.25, sx=1.6)
    fill_stroke(ctx, radial(w / 2, h * 0.38, 10, h * 0.45, [(0, "gloom"), (1, "night0")]), width=6)
    for k in range(6):
        ex, ey = w / 2 + rng.uniform(-0.3, 0.3) * w, h * rng.uniform(0.25, 0.5)
        glow(ctx, ex, ey, 16, "coral", 0.6)
        ellipse(ctx, ex, ey, 6, 3)
        set_src(ctx, "coral")
        ctx.fill()
    fog_band(ctx, w, h * 0.95, h * 0.1, "veil", 0.5)
    ctx.restore()
    rrect(ctx, x, y, w, h, 18)
    set_src(ctx, "ink")
    ctx.set_line_width(6)
    ctx.stroke()


def transitions(out):
    w, h = 1920, 1080
    rng = rng_for("transition_bg")
    surf, ctx = canvas(w, h)
    sky(ctx, w, h, "night0", "night1", "night2", 1.0)
    stars(ctx, w, h, rng, n=180, ymax=1.0, a=0.6)
    for k in range(6):
        cloud(ctx, rng.uniform(0, w), rng.uniform(700, 1050), rng.uniform(400, 700), rng.uniform(90, 160), rng,
              "veil", 0.4)
    vignette(ctx, w, h, 0.7)
    _save(out, "Transition", "Transition_BG", surf)

    cw, ch = 1000, 620
    chapters = [("1", "Chapter One", "The Veiled Forest", _forest_view),
                ("2", "Chapter Two", "The Hollow Cave", _cave_view),
                ("3", "Chapter Three", "The Heart of the Veil", _lair_view)]
    for key, number, place, view in chapters:
        rng = rng_for("chapter" + key)
        # the chapter's number, with Tovi reading under a lamp
        surf, ctx = canvas(cw, ch)
        _page_card(ctx, cw, ch, rng)
        glow(ctx, 220, 330, 220, "amber", 0.35)
        tovi(ctx, 220, 360, 0.9, t=0.2, pose="stand", wind=0.3)
        title_text(ctx, number, 100, 630, 290, linear(0, 200, 0, 300, [(0, "coral"), (1, "coral_dk")]))
        for k in range(3):
            star(ctx, 570 + k * 60, 370, 18 if k == 1 else 12, 7 if k == 1 else 5, round_=1)
            fill_stroke(ctx, "lemon", width=3)
        _save(out, "Transition", "Chapter_%s_00" % key, surf)
        # the place the chapter happens in
        surf, ctx = canvas(cw, ch)
        _page_card(ctx, cw, ch, rng)
        view(ctx, 60, 50, cw - 140, ch - 230, rng)
        title_text(ctx, place, 84, cw / 2 - 10, ch - 70, linear(0, ch - 140, 0, ch - 60, [(0, "lemon"), (1, "amber")]))
        _save(out, "Transition", "Chapter_%s_01" % key, surf)
    # the end of the story: the veil is gone and the sky clears
    rng = rng_for("youwin")
    surf, ctx = canvas(cw, ch)
    _page_card(ctx, cw, ch, rng)
    glow(ctx, 220, 330, 240, "lemon", 0.4)
    tovi(ctx, 220, 360, 0.9, t=0.6, pose="stand", wind=0.3)
    title_text(ctx, "The Veil Lifts!", 90, 630, 300, linear(0, 210, 0, 310, [(0, "lemon"), (1, "amber")]))
    for k in range(5):
        star(ctx, 510 + k * 60, 390, 18 if k == 2 else 12, 7 if k == 2 else 5, round_=1)
        fill_stroke(ctx, "lemon", width=3)
    _save(out, "Transition", "YouWin_00", surf)


# ---------------------------------------------------------------- credits

def credits(out):
    w, h = 1920, 1080
    rng = rng_for("credits_bg")
    surf, ctx = canvas(w, h)
    sky(ctx, w, h, "night0", "night1", "shade", 1.0)
    stars(ctx, w, h, rng, n=220, ymax=1.0, a=0.55)
    vignette(ctx, w, h, 0.8)
    _save(out, "Credits", "Credits_BG", surf)

    # the sound library's card: a music box with notes rising from it
    lw, lh = 860, 360
    surf, ctx = canvas(lw, lh)
    rrect(ctx, 80, 150, 200, 130, 18)
    fill_stroke(ctx, linear(80, 150, 280, 280, [(0, WOOD_LT), (1, WOOD_DK)]), width=6)
    rrect(ctx, 70, 120, 220, 44, 14)
    fill_stroke(ctx, linear(0, 120, 0, 164, [(0, "coral"), (1, "coral_dk")]), width=6)
    ellipse(ctx, 180, 215, 22, 22)
    fill_stroke(ctx, "lemon", width=4)
    ctx.move_to(300, 200)
    ctx.line_to(330, 200)
    set_src(ctx, "ink")
    ctx.set_line_width(10)
    ctx.stroke()
    for k, (nx, ny) in enumerate(((150, 80), (210, 50), (270, 90))):
        ellipse(ctx, nx, ny, 14, 10, -0.4)
        fill_stroke(ctx, "teal_lt" if k % 2 else "lemon", width=4)
        ctx.move_to(nx + 12, ny - 4)
        ctx.line_to(nx + 12, ny - 50)
        set_src(ctx, "ink")
        ctx.set_line_width(5)
        ctx.stroke()
    title_text(ctx, "sound by", 56, 590, 150, "mist", width=4)
    title_text(ctx, "SDL2_mixer", 80, 590, 250, linear(0, 180, 0, 260, [(0, "teal_lt"), (1, "teal")]))
    _save(out, "Credits", "Credits_SoundLogo", surf)


def build(out):
    boxes(out)
    spider_ball(out)
    web_ball(out)
    boss_webs(out)
    transitions(out)
    credits(out)

"""Heads-up display, pickups, shots and effects."""
import math
import os

from .anims import loop, write_anim
from .draw import (acid, canvas, col, ellipse, fill_stroke, glow, heart, highlight, linear, polygon, radial, rng_for,
                   rrect, save, set_src, smooth_closed, star, title_text)


def _save(out, sub, name, surf):
    save(surf, os.path.join(out, "Images", sub, name + ".png"))
    return name + ".png"


# ---------------------------------------------------------------- HUD

def hearts(out):
    names = []
    for i in range(13):
        fill = i / 12.0
        surf, ctx = canvas(96, 96)
        heart(ctx, 48, 50, 84)
        fill_stroke(ctx, "shade", width=5)
        if fill > 0:
            ctx.save()
            heart(ctx, 48, 50, 84)
            ctx.clip()
            top = 50 + 0.42 * 84 - fill * 0.94 * 84
            ctx.rectangle(0, top, 96, 96)
            ctx.set_source(linear(0, 10, 0, 90, [(0, "#ff8f7e"), (1, "coral_dk")]))
            ctx.fill()
            ctx.restore()
            heart(ctx, 48, 50, 84)
            set_src(ctx, "ink")
            ctx.set_line_width(5)
            ctx.stroke()
            if i == 12:
                highlight(ctx, 34, 34, 9, 6, 0.7)
        names.append(_save(out, "HUD", "A_Heart_Win_%02d" % i, surf))
    write_anim(out, "HeartWin", loop(names, 0.04), "HUD")
    write_anim(out, "HeartLose", loop(list(reversed(names)), 0.04), "HUD")


def stars(out):
    win = []
    for i in range(8):
        u = i / 7.0
        surf, ctx = canvas(80, 80)
        if u > 0.3:
            glow(ctx, 40, 40, 38, "lemon", 0.5 * u)
        r = 28 + 6 * math.sin(u * math.pi)
        star(ctx, 40, 42, r, r * 0.45, round_=1, rot=-math.pi / 2 + (1 - u) * 0.6)
        fill_stroke(ctx, tuple(a + (b - a) * u for a, b in zip(col("shade"), col("lemon"))), width=4)
        win.append(_save(out, "HUD", "A_Star_Win_%02d" % i, surf))
    write_anim(out, "A_Star_Win", loop(win, 0.05), "HUD")
    idle = []
    for i in range(4):
        surf, ctx = canvas(80, 80)
        glow(ctx, 40, 40, 38, "lemon", 0.4 + 0.15 * math.sin(i * math.pi / 2))
        star(ctx, 40, 42, 28, 12.6, round_=1)
        fill_stroke(ctx, "lemon", width=4)
        highlight(ctx, 33 + i * 2, 34, 5, 3, 0.8)
        idle.append(_save(out, "HUD", "A_Star_Idle_%02d" % i, surf))
    write_anim(out, "A_Star_Idle", loop(idle, 0.18), "HUD")


def _ray(ctx, u, lit):
    c = tuple(a + (b - a) * u for a, b in zip(col("shade"), col("teal_lt")))
    if lit:
        glow(ctx, 40, 40, 38, "teal_lt", 0.55 * u)
    polygon(ctx, [(46, 8), (24, 44), (38, 44), (32, 72), (56, 34), (42, 34)])
    fill_stroke(ctx, c, width=4)


def rays(out):
    surf, ctx = canvas(80, 80)
    _ray(ctx, 0.0, False)
    _save(out, "HUD", "A_UltimateFeedbackRay_grey00", surf)
    win = []
    for i in range(6):
        surf, ctx = canvas(80, 80)
        _ray(ctx, (i + 1) / 6.0, True)
        win.append(_save(out, "HUD", "A_Ray_Win_%02d" % i, surf))
    write_anim(out, "A_Ray_Win", loop(win, 0.05), "HUD")
    shine = []
    for i in range(4):
        surf, ctx = canvas(80, 80)
        _ray(ctx, 1.0, True)
        glow(ctx, 40, 40, 20 + 8 * (i % 2), "white", 0.3)
        shine.append(_save(out, "HUD", "A_UltimateFeedbackRay_Shine_%02d" % i, surf))
    write_anim(out, "A_UltimateFeedbackRay_Shine", loop(shine, 0.15), "HUD")


def icons(out):
    # crayon
    surf, ctx = canvas(96, 96)
    ellipse(ctx, 48, 48, 44, 44)
    fill_stroke(ctx, "shade", width=4)
    ctx.save()
    ctx.translate(48, 48)
    ctx.rotate(-0.7)
    rrect(ctx, -30, -9, 44, 18, 4)
    fill_stroke(ctx, "coral", width=4)
    ctx.new_path()
    ctx.move_to(14, -9)
    ctx.line_to(32, 0)
    ctx.line_to(14, 9)
    ctx.close_path()
    fill_stroke(ctx, "skin", width=4)
    rrect(ctx, -18, -10, 20, 20, 2)
    fill_stroke(ctx, "paper", width=3)
    ctx.restore()
    _save(out, "HUD", "H_Crayon_Idle_00", surf)
    # bubble
    surf, ctx = canvas(96, 96)
    ellipse(ctx, 48, 48, 44, 44)
    fill_stroke(ctx, "shade", width=4)
    for (x, y, r) in ((42, 52, 22), (66, 30, 10), (24, 28, 7)):
        ellipse(ctx, x, y, r, r)
        ctx.set_source(radial(x, y, 0, r, [(0, col("teal_lt", 0.2)), (0.85, col("teal_lt", 0.6)), (1, "white")]))
        ctx.fill_preserve()
        set_src(ctx, "ink")
        ctx.set_line_width(3)
        ctx.stroke()
        highlight(ctx, x - r * 0.35, y - r * 0.4, r * 0.3, r * 0.18, 0.9)
    _save(out, "HUD", "H_Bubble_Idle_00", surf)
    # ray gun
    surf, ctx = canvas(96, 96)
    ellipse(ctx, 48, 48, 44, 44)
    fill_stroke(ctx, "shade", width=4)
    ctx.new_path()
    ctx.move_to(18, 44)
    ctx.curve_to(18, 30, 44, 28, 62, 36)
    ctx.line_to(78, 40)
    ctx.line_to(78, 52)
    ctx.line_to(62, 56)
    ctx.curve_to(44, 62, 18, 60, 18, 44)
    ctx.close_path()
    fill_stroke(ctx, "gloom_lt", width=4)
    rrect(ctx, 30, 52, 14, 22, 3)
    fill_stroke(ctx, "gloom", width=3.5)
    glow(ctx, 80, 46, 14, "teal_lt", 0.9)
    _save(out, "HUD", "H_Ray_Idle_00", surf)


def boss_bar(out):
    for name, c in (("Green", "#7ccf6a"), ("Yellow", "lemon"), ("Red", "coral")):
        surf, ctx = canvas(256, 32)
        rrect(ctx, 3, 3, 250, 26, 12)
        fill_stroke(ctx, linear(0, 3, 0, 29, [(0, "white"), (0.25, c), (1, col(c)[:3] + (1,))]), width=4)
        ctx.rectangle(14, 8, 228, 4)
        ctx.set_source_rgba(1, 1, 1, 0.4)
        ctx.fill()
        _save(out, "HUD", "H_%sBar_Idle_00" % name, surf)
    for name, c in (("GreenSquare", "#7ccf6a"), ("Yellowquare", "lemon"), ("RedSquare", "coral")):
        surf, ctx = canvas(256, 40)
        rrect(ctx, 3, 3, 250, 34, 14)
        ctx.set_source_rgba(*col("night0", 0.55))
        ctx.fill_preserve()
        set_src(ctx, "ink")
        ctx.set_line_width(6)
        ctx.stroke_preserve()
        set_src(ctx, c)
        ctx.set_line_width(2.5)
        ctx.stroke()
        _save(out, "HUD", "H_%s_Idle_00" % name, surf)


def win_focus(out):
    # the veil closing in on Tovi after a boss falls: dark all round, clear in the middle
    surf, ctx = canvas(960, 540)
    ctx.set_source(radial(480, 270, 0, 300, [(0, col("night0", 0)), (0.6, col("night0", 0)),
                                             (0.85, col("night0", 0.7)), (1, col("night0", 0.94))]))
    ctx.paint()
    _save(out, "HUD", "H_Focus_Idle_00", surf)


def boss_faces(out):
    def face(name, fill, ears, eyes="lemon"):
        surf, ctx = canvas(128, 128)
        ellipse(ctx, 64, 64, 58, 58)
        fill_stroke(ctx, "shade", width=5)
        if ears:
            for s in (-1, 1):
                ctx.new_path()
                ctx.move_to(64 + s * 20, 40)
                ctx.line_to(64 + s * 46, 14)
                ctx.line_to(64 + s * 44, 52)
                ctx.close_path()
                fill_stroke(ctx, fill, width=4)
        ellipse(ctx, 64, 70, 38, 34)
        fill_stroke(ctx, fill, width=5)
        for s in (-1, 1):
            ellipse(ctx, 64 + s * 15, 62, 7, 9)
            set_src(ctx, eyes)
            ctx.fill()
            ellipse(ctx, 64 + s * 15, 63, 2.5, 6)
            set_src(ctx, "ink")
            ctx.fill()
        ellipse(ctx, 64, 84, 9, 6)
        fill_stroke(ctx, "ink", width=2)
        return surf
    _save(out, "HUD", "H_BigDogFace_Idle_00", face("big", "#6b5a8e", True))
    _save(out, "HUD", "H_SmallDogFace_Idle_00", face("small", "#9a7fb8", True, "coral"))
    surf, ctx = canvas(128, 128)
    ellipse(ctx, 64, 64, 58, 58)
    fill_stroke(ctx, "shade", width=5)
    for k in range(8):
        a = math.pi * (0.15 + 0.7 * (k % 4) / 3.0) + (math.pi if k >= 4 else 0)
        ctx.move_to(64, 64)
        ctx.line_to(64 + math.cos(a) * 54, 64 + math.sin(a) * 54)
    set_src(ctx, "ink")
    ctx.set_line_width(7)
    ctx.stroke()
    ellipse(ctx, 64, 66, 28, 26)
    fill_stroke(ctx, "gloom", width=5)
    for dx, dy in ((-10, -6), (10, -6), (-5, 4), (5, 4)):
        ellipse(ctx, 64 + dx, 64 + dy, 4, 4)
        set_src(ctx, "coral")
        ctx.fill()
    _save(out, "HUD", "H_SpiderBoss_Idle_00", surf)
    surf, ctx = canvas(128, 128)
    ellipse(ctx, 64, 64, 58, 58)
    fill_stroke(ctx, radial(64, 64, 4, 58, [(0, "night0"), (1, "gloom")]), width=5)
    for s in (-1, 1):
        ctx.new_path()
        ctx.move_to(64 + s * 30, 58)
        ctx.curve_to(64 + s * 20, 46, 64 + s * 6, 52, 64 + s * 4, 60)
        ctx.curve_to(64 + s * 14, 64, 64 + s * 26, 64, 64 + s * 30, 58)
        ctx.close_path()
        fill_stroke(ctx, "lemon", "ink", 2)
    _save(out, "HUD", "boss_icon", surf)


# ---------------------------------------------------------------- pickups and score

PICKUPS = {"Life": ("coral", "heart"), "Mana": ("teal_lt", "ray"), "Upgrade": ("lemon", "arrow"),
           "Score": ("lemon", "star")}


def pickup(ctx, kind, ph=0.0):
    """One frame of a pickup on a 112 x 112 canvas, at phase ph of its shimmer."""
    c, sym = PICKUPS[kind]
    glow(ctx, 56, 56, 54, c, 0.35 + 0.1 * math.sin(ph))
    if sym != "star":
        # a soap bubble carries every power-up
        ellipse(ctx, 56, 56, 40 + math.sin(ph) * 1.5, 40 - math.sin(ph) * 1.5)
        ctx.set_source(radial(48, 46, 0, 42, [(0, col("white", 0.05)), (0.8, col(c, 0.25)),
                                              (1, col("white", 0.85))]))
        ctx.fill_preserve()
        set_src(ctx, "ink")
        ctx.set_line_width(4)
        ctx.stroke()
    if sym == "heart":
        heart(ctx, 56, 58, 44)
        fill_stroke(ctx, linear(0, 36, 0, 78, [(0, "#ff8f7e"), (1, "coral_dk")]), width=4)
    elif sym == "ray":
        ctx.save()
        ctx.translate(16, 16)
        _ray(ctx, 1.0, False)
        ctx.restore()
    elif sym == "arrow":
        polygon(ctx, [(56, 30), (78, 56), (64, 56), (64, 80), (48, 80), (48, 56), (34, 56)])
        fill_stroke(ctx, "lemon", width=4)
    else:
        star(ctx, 56, 58, 36 + 3 * math.sin(ph), 16, round_=1, rot=-math.pi / 2 + 0.15 * math.sin(ph))
        fill_stroke(ctx, radial(50, 50, 2, 40, [(0, "#fff7c0"), (1, "lemon")]), width=4)
    if sym != "star":
        highlight(ctx, 40, 36, 10, 6, 0.85)


def ray(ctx, lit):
    """The special ability's charge indicator on an 80 x 80 canvas."""
    _ray(ctx, 1.0 if lit else 0.0, lit)


def pickups(out):
    for kind in PICKUPS:
        names = []
        for i in range(4):
            surf, ctx = canvas(112, 112)
            pickup(ctx, kind, i / 4.0 * 2 * math.pi)
            names.append(_save(out, "Pickups", "Pickup_%s_%02d" % (kind, i), surf))
        write_anim(out, "Pickup_%s" % kind, loop(names, 0.15), "Pickups")
    # the bubble that carried a power-up bursts
    names = []
    for i in range(5):
        u = (i + 1) / 5.0
        surf, ctx = canvas(128, 128)
        for k in range(8):
            a = k * math.pi / 4 + 0.2
            r = 20 + u * 40
            ctx.move_to(64 + math.cos(a) * r * 0.7, 64 + math.sin(a) * r * 0.7)
            ctx.line_to(64 + math.cos(a) * r, 64 + math.sin(a) * r)
        ctx.set_source_rgba(*col("teal_lt", 1 - u * 0.8))
        ctx.set_line_width(6 - u * 4)
        ctx.stroke()
        ellipse(ctx, 64, 64, 18 + u * 30, 18 + u * 30)
        ctx.set_source_rgba(*col("white", 0.5 * (1 - u)))
        ctx.set_line_width(3)
        ctx.stroke()
        names.append(_save(out, "FX", "FX_BubbleDestroy_%02d" % i, surf))
    write_anim(out, "BubbleDestroy", loop(names, 0.06), "FX")


# ---------------------------------------------------------------- shots and effects

def shots(out):
    # crayon shot: a waxy dash with a sparkle head
    names = []
    for i in range(3):
        surf, ctx = canvas(96, 40)
        rrect(ctx, 6, 12, 70, 16, 8)
        fill_stroke(ctx, linear(0, 12, 0, 28, [(0, "#ff9d8a"), (1, "coral")]), width=3.5)
        glow(ctx, 80, 20, 18, "lemon", 0.9)
        star(ctx, 80, 20, 12 + i * 2, 5, n=4, rot=i * 0.4)
        ctx.set_source_rgba(*col("lemon"))
        ctx.fill()
        names.append(_save(out, "Shots", "Shot_Crayon_%02d" % i, surf))
    write_anim(out, "Shot_Crayon", loop(names, 0.06), "Shots")
    # bubbles, big and small
    for name, size in (("Shot_Bubble_Big", 96), ("Shot_Bubble_Small", 48)):
        surf, ctx = canvas(size, size)
        r = size / 2 - 4
        ellipse(ctx, size / 2, size / 2, r, r)
        ctx.set_source(radial(size / 2, size / 2, 0, r, [(0, col("white", 0.08)), (0.75, col("teal_lt", 0.35)),
                                                         (1, col("white", 0.95))]))
        ctx.fill_preserve()
        set_src(ctx, "ink")
        ctx.set_line_width(max(2.5, size / 24))
        ctx.stroke()
        highlight(ctx, size * 0.36, size * 0.32, r * 0.28, r * 0.16, 0.95)
        _save(out, "Shots", name, surf)
    # laser beam segment, stretched along x by the game
    names = []
    for i in range(3):
        surf, ctx = canvas(128, 48)
        ctx.rectangle(0, 8, 128, 32)
        ctx.set_source(linear(0, 8, 0, 40, [(0, col("teal_lt", 0)), (0.3, col("teal_lt", 0.8)),
                                            (0.5, col("white", 1)), (0.7, col("teal_lt", 0.8)),
                                            (1, col("teal_lt", 0))]))
        ctx.fill()
        for k in range(5):
            x = (k * 29 + i * 11) % 128
            star(ctx, x, 24 + ((k * 7) % 9) - 4, 6, 2, n=4, rot=0)
            ctx.set_source_rgba(1, 1, 1, 0.9)
            ctx.fill()
        names.append(_save(out, "Shots", "Shot_Laser_%02d" % i, surf))
    write_anim(out, "Shot_Laser", loop(names, 0.05), "Shots")
    # enemy shots: a spiky acid spark as wide as what it hits with, white-hot in the middle; an ink
    # rim parts it from pale ground (the moon, fog) and a pale halo from the night and the trees
    surf, ctx = canvas(56, 56)
    glow(ctx, 28, 28, 28, "acid_lt", 0.9)
    star(ctx, 28, 28, 24, 18, n=8, rot=math.pi / 8)
    fill_stroke(ctx, acid(25, 25, 22), width=4.5)
    highlight(ctx, 22, 21, 5, 3, 0.9)
    _save(out, "Shots", "Shot_Gloom", surf)


def effects(out):
    rng = rng_for("effects")
    # the crayon shot's splash
    names = []
    for i in range(5):
        u = (i + 1) / 5.0
        surf, ctx = canvas(128, 128)
        for k in range(7):
            a = k * 2 * math.pi / 7 + 0.3
            r = 14 + u * 44
            ellipse(ctx, 64 + math.cos(a) * r, 64 + math.sin(a) * r, 9 * (1.1 - u), 9 * (1.1 - u))
            ctx.set_source_rgba(*col("#7fb3ff", 1 - u * 0.7))
            ctx.fill()
        ellipse(ctx, 64, 64, 26 * (1 - u) + 4, 26 * (1 - u) + 4)
        ctx.set_source_rgba(*col("white", 0.9 * (1 - u)))
        ctx.fill()
        names.append(_save(out, "FX", "FX_CrayonSplash_%02d" % i, surf))
    write_anim(out, "bluecrayonexplosion", loop(names, 0.05), "FX")
    # smoke puff of a defeated enemy
    names = []
    for i in range(6):
        u = (i + 1) / 6.0
        surf, ctx = canvas(192, 192)
        for k in range(6):
            a = k * math.pi / 3 + u
            r = 20 + u * 50
            x, y = 96 + math.cos(a) * r * 0.8, 96 + math.sin(a) * r * 0.6 - u * 20
            rr = 30 * (1.2 - u * 0.6)
            ellipse(ctx, x, y, rr, rr)
            ctx.set_source_rgba(*col("mist" if k % 2 else "fog", 0.9 * (1 - u * 0.8)))
            ctx.fill()
        names.append(_save(out, "FX", "FX_Smoke_%02d" % i, surf))
    write_anim(out, "SmokeAnim", loop(names, 0.08), "FX")
    # fire: fireball and its explosion
    names = []
    for i in range(4):
        surf, ctx = canvas(96, 96)
        glow(ctx, 52, 48, 44, "amber", 0.6)
        ctx.new_path()
        ctx.move_to(70, 48)
        ctx.curve_to(70, 30, 50, 22, 30, 26 + i * 3)
        ctx.curve_to(40, 36, 14, 44, 8, 48)
        ctx.curve_to(14, 52, 40, 60, 30, 70 - i * 3)
        ctx.curve_to(50, 74, 70, 66, 70, 48)
        ctx.close_path()
        fill_stroke(ctx, linear(70, 0, 8, 0, [(0, "lemon"), (0.5, "amber"), (1, "coral")]), width=3.5)
        names.append(_save(out, "FX", "FX_FireBall_%02d" % i, surf))
    write_anim(out, "FireBall", loop(names, 0.07), "FX")
    names = []
    for i in range(6):
        u = (i + 1) / 6.0
        surf, ctx = canvas(192, 192)
        glow(ctx, 96, 96, 90 * u + 10, "amber", 0.8 * (1 - u) + 0.1)
        for k in range(9):
            a = k * 2 * math.pi / 9
            r = 20 + u * 60
            ellipse(ctx, 96 + math.cos(a) * r, 96 + math.sin(a) * r, 22 * (1.1 - u), 22 * (1.1 - u))
            ctx.set_source_rgba(*col("coral" if k % 2 else "lemon", 1 - u * 0.6))
            ctx.fill()
        names.append(_save(out, "FX", "FX_FireExplosion_%02d" % i, surf))
    write_anim(out, "Fire_Explosion", loop(names, 0.07), "FX")
    # a power-up box bursting into wooden splinters
    names = []
    for i in range(6):
        u = (i + 1) / 6.0
        surf, ctx = canvas(192, 192)
        for k in range(8):
            a = k * math.pi / 4 + 0.4
            r = 10 + u * 70
            ctx.save()
            ctx.translate(96 + math.cos(a) * r, 96 + math.sin(a) * r + u * u * 30)
            ctx.rotate(a + u * 3)
            rrect(ctx, -14, -6, 28, 12, 3)
            fill_stroke(ctx, col("#a86a3c", 1 - u * 0.5), col("ink", 1 - u * 0.5), 3)
            ctx.restore()
        glow(ctx, 96, 96, 60 * (1 - u) + 10, "lemon", 0.7 * (1 - u))
        names.append(_save(out, "FX", "FX_Box_Explosion_%02d" % i, surf))
    write_anim(out, "FX_Box_Explosion", loop(names, 0.06), "FX")


def build(out):
    hearts(out)
    stars(out)
    rays(out)
    icons(out)
    boss_bar(out)
    win_focus(out)
    boss_faces(out)
    pickups(out)
    shots(out)
    effects(out)

"""Enemies and bosses: creatures of the veil in gloom purple and sickly green, with glowing eyes."""
import math
import os

from .anims import loop, write_anim
from .draw import (acid, canvas, col, ellipse, fill_stroke, glow, highlight, linear, radial, rrect, save, set_src,
                   smooth_closed, star)


def _frames(out, folder, prefix, n, size, draw, fmt="%s_%02d"):
    names = []
    for i in range(n):
        surf, ctx = canvas(*size)
        draw(ctx, i, i / float(n))
        name = fmt % (prefix, i)
        save(surf, os.path.join(out, "Images", folder, name + ".png"))
        names.append(name + ".png")
    return names


def _eyes(ctx, pts, r, c="lemon", closed=False):
    for x, y in pts:
        if closed:
            ctx.move_to(x - r, y)
            ctx.line_to(x + r, y)
            set_src(ctx, "ink")
            ctx.set_line_width(r * 0.5)
            ctx.stroke()
            continue
        glow(ctx, x, y, r * 2.6, c, 0.5)
        ellipse(ctx, x, y, r, r * 0.8)
        fill_stroke(ctx, c, width=max(2, r * 0.3))
        ellipse(ctx, x, y, r * 0.3, r * 0.7)
        set_src(ctx, "ink")
        ctx.fill()


# ---------------------------------------------------------------- dogs

def _dog(ctx, cx, cy, s, t, big, mood="idle", mouth=0.0, lie=0.0, leg=0.0):
    fur = "#4a3b6e" if big else "#7a63a0"
    dark = "#2e2448" if big else "#4f3e70"
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(-s, s)          # dogs face left, towards Tovi
    ctx.rotate(lie * 1.3)
    bob = math.sin(t * 2 * math.pi) * 4
    # tail
    ctx.move_to(-120, -10 + bob)
    ctx.curve_to(-170, -60, -150, -110, -190 + 10 * math.sin(t * 6.28), -130)
    set_src(ctx, "ink")
    ctx.set_line_width(26)
    ctx.stroke()
    ctx.move_to(-120, -10 + bob)
    ctx.curve_to(-170, -60, -150, -110, -190 + 10 * math.sin(t * 6.28), -130)
    set_src(ctx, dark)
    ctx.set_line_width(16)
    ctx.stroke()
    # legs
    for k, lx in enumerate((-90, -50, 50, 90)):
        sw = math.sin(t * 2 * math.pi + k * 1.6) * 18 * leg
        ctx.move_to(lx, 30)
        ctx.line_to(lx + sw, 110)
        set_src(ctx, "ink")
        ctx.set_line_width(30)
        ctx.stroke()
        ctx.move_to(lx, 30)
        ctx.line_to(lx + sw, 110)
        set_src(ctx, dark if k % 2 else fur)
        ctx.set_line_width(20)
        ctx.stroke()
    # body
    ellipse(ctx, 0, 10 + bob, 140, 70)
    fill_stroke(ctx, linear(0, -60, 0, 80, [(0, fur), (1, dark)]), width=6)
    # spiky mane of the veil
    n = 7 if big else 5
    for k in range(n):
        x = -80 + k * (160.0 / (n - 1))
        ctx.new_path()
        ctx.move_to(x - 18, -44 + bob)
        ctx.line_to(x + 4, -92 - (k % 2) * 16 + bob)
        ctx.line_to(x + 22, -44 + bob)
        ctx.close_path()
        fill_stroke(ctx, dark, width=4)
    # head
    hx, hy = 130, -40 + bob
    ctx.new_path()
    ctx.move_to(hx - 40, hy - 40)
    ctx.line_to(hx - 30, hy - 110)
    ctx.line_to(hx + 5, hy - 52)
    ctx.close_path()
    fill_stroke(ctx, dark, width=5)
    ellipse(ctx, hx, hy, 70, 60)
    fill_stroke(ctx, linear(0, hy - 60, 0, hy + 60, [(0, fur), (1, dark)]), width=6)
    # snout with an opening jaw
    ctx.new_path()
    ctx.move_to(hx + 30, hy - 10)
    ctx.curve_to(hx + 90, hy - 20, hx + 120, hy, hx + 118, hy + 18)
    ctx.curve_to(hx + 100, hy + 24 + mouth * 30, hx + 60, hy + 30 + mouth * 40, hx + 30, hy + 30)
    ctx.close_path()
    fill_stroke(ctx, fur, width=6)
    if mouth > 0.1:
        ctx.new_path()
        ctx.move_to(hx + 50, hy + 22)
        ctx.curve_to(hx + 80, hy + 24 + mouth * 26, hx + 100, hy + 24 + mouth * 20, hx + 112, hy + 20)
        ctx.close_path()
        fill_stroke(ctx, "coral_dk", width=4)
        glow(ctx, hx + 120, hy + 18, 40 * mouth, "amber", 0.7 * mouth)
    ellipse(ctx, hx + 116, hy + 2, 10, 8)
    set_src(ctx, "ink")
    ctx.fill()
    _eyes(ctx, [(hx + 18, hy - 14), (hx + 48, hy - 18)], 11 if big else 9, "lemon" if big else "coral",
          closed=(mood == "dead"))
    ctx.restore()


def dogs(out):
    S = (512, 360)
    c = (276, 190)
    # The attacks' animations last as long as their states need: the cone's three volleys leave at
    # 1.8, 2.2 and 2.6 s, the line fireball at 2.5 s, and each flea play waits 0.9 s before fleas.
    def breath(u):
        return 0.5 + 0.5 * math.sin(u * math.pi)

    def opens(at):  # mouth shut, opening towards `at`, then wide open
        return lambda u: min(1.0, max(0.0, (u - at * 0.4) / (at * 0.6)))

    big = [("BigDogIdle", 4, 0.14, lambda u: 0.0), ("BigDogFireBall", 12, 0.25, opens(0.58)),
           ("BigDogFireBallLine", 12, 0.25, opens(0.8)), ("BigDogFleas", 8, 0.2, lambda u: 0.4 * breath(u))]
    for name, n, step, mouth in big:
        # the body sways at the same pace whatever the animation's length
        sways = max(1, round(n * step / 0.6))
        frames = _frames(out, "Bosses", name, n, S, lambda ctx, i, u, mouth=mouth, sways=sways: _dog(
            ctx, c[0], c[1], 1.0, (u * sways) % 1.0, True, mouth=mouth(u), leg=0.3))
        write_anim(out, name, loop(frames, step), "Bosses")
    frames = _frames(out, "Bosses", "B_BIGDOG_DEAD", 7, S, lambda ctx, i, u: _dog(
        ctx, c[0], c[1] + u * 25, 1.0, 0, True, mood="dead", lie=u * 0.25), fmt="%s_%d")
    write_anim(out, "BigDog_FalseDead", loop(frames, 0.12), "Bosses")
    small = [("SmallDog_Idle", 4, 0.12, 0.2), ("SmallDog_run", 6, 0.06, 1.0), ("Smalldog_prerun", 4, 0.08, 0.5),
             ("SmallDog_Jump", 4, 0.1, 0.0)]
    for name, n, step, leg in small:
        frames = _frames(out, "Bosses", name, n, S, lambda ctx, i, u, leg=leg, name=name: _dog(
            ctx, c[0], c[1] - (math.sin(u * math.pi) * 40 if "Jump" in name else 0), 0.8, u, False, leg=leg,
            mouth=0.3 if "prerun" in name else 0.0))
        write_anim(out, name, loop(frames, step), "Bosses")
    frames = _frames(out, "Bosses", "B_SMALLDOG_DEAD", 8, S, lambda ctx, i, u: _dog(
        ctx, c[0], c[1] + u * 25, 0.8, 0, False, mood="dead", lie=u * 0.3), fmt="%s_%d")
    write_anim(out, "LittleDog_FalseDead", loop(frames, 0.1), "Bosses")


# ---------------------------------------------------------------- spider

def _spider(ctx, cx, cy, s, t, knit=0.0, attack=0.0, part="all", fade=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    if part in ("all", "arms"):
        for side in (-1, 1):
            for k in range(4):
                a = (0.35 + k * 0.28) * math.pi
                sw = math.sin(t * 2 * math.pi + k) * 0.06
                x1, y1 = side * math.cos(a + sw) * -120, 40 - math.sin(a + sw) * -60
                x2, y2 = side * (150 + k * 20), 150 + k * 10 - 120 * (k == 0) * attack
                ctx.move_to(0, 20)
                ctx.line_to(x1 * 1.4, y1 - 60)
                ctx.line_to(x2, y2)
                set_src(ctx, "ink")
                ctx.set_line_width(20)
                ctx.stroke()
                ctx.move_to(0, 20)
                ctx.line_to(x1 * 1.4, y1 - 60)
                ctx.line_to(x2, y2)
                set_src(ctx, "gloom")
                ctx.set_line_width(11)
                ctx.stroke()
    if part in ("all", "torso"):
        ellipse(ctx, 0, 60, 110, 95)
        fill_stroke(ctx, radial(-20, 30, 10, 120, [(0, "gloom_lt"), (1, "gloom")]), width=6)
        for k in range(3):
            ctx.move_to(-80, 40 + k * 30)
            ctx.curve_to(-30, 60 + k * 30, 30, 60 + k * 30, 80, 40 + k * 30)
        ctx.set_source_rgba(*col("coral", 0.6))
        ctx.set_line_width(6)
        ctx.stroke()
        ellipse(ctx, 0, -50, 70, 60)
        fill_stroke(ctx, radial(-10, -70, 5, 70, [(0, "gloom_lt"), (1, "gloom")]), width=6)
        _eyes(ctx, [(-24, -60), (24, -60), (-10, -36), (10, -36)], 10, "coral", closed=fade > 0.5)
    if part in ("all", "knit"):
        # knitting needles and a ball of grey wool
        for side in (-1, 1):
            ctx.move_to(side * 40, -10)
            ctx.line_to(side * (10 - 40 * knit), 110)
            set_src(ctx, "ink")
            ctx.set_line_width(9)
            ctx.stroke()
            ctx.move_to(side * 40, -10)
            ctx.line_to(side * (10 - 40 * knit), 110)
            set_src(ctx, "paper_dk")
            ctx.set_line_width(4)
            ctx.stroke()
        ellipse(ctx, 0, 130, 36, 32)
        fill_stroke(ctx, "fog", width=5)
        for k in range(3):
            ctx.arc(0, 130, 14 + k * 7, 0.3 + k, 2.5 + k)
            ctx.set_source_rgba(*col("mist"))
            ctx.set_line_width(3)
            ctx.stroke()
    ctx.restore()


def spider(out):
    S = (512, 512)
    c = (256, 220)
    # The shooting animation is frozen 0.9 s in for the attack and runs on after it.
    specs = [("BossSpider_Idle", 4, 0.15, dict()), ("Spider_Attack_Shoot", 10, 0.15, dict(attack=1.0)),
             ("Spider_Call_Attack", 4, 0.12, dict(attack=0.5)), ("Knitting_Hands", 4, 0.1, dict(knit=1.0, part="knit")),
             ("Hands", 4, 0.12, dict(part="arms"))]
    for name, n, step, kw in specs:
        def draw(ctx, i, u, kw=kw):
            k = dict(kw)
            if "knit" in k:
                k["knit"] = 0.5 + 0.5 * math.sin(u * 2 * math.pi)
            if "attack" in k:
                k["attack"] = k["attack"] * (min(1.0, u / 0.55) if u < 0.8 else (1.0 - u) / 0.2)
            _spider(ctx, c[0], c[1], 1.0, u, **k)
        write_anim(out, name, loop(_frames(out, "Bosses", name, n, S, draw), step), "Bosses")
    for name, part in (("S_Arms_Dead", "arms"), ("S_Knitting_Dead", "knit"), ("S_Torso_Dead", "torso")):
        def draw(ctx, i, u, part=part):
            ctx.push_group()
            _spider(ctx, c[0], c[1] + u * 120, 1.0 - u * 0.2, 0, part=part, fade=u)
            ctx.pop_group_to_source()
            ctx.paint_with_alpha(1.0 - u * 0.85)
        write_anim(out, name, loop(_frames(out, "Bosses", name, 6, S, draw), 0.12), "Bosses")


# ---------------------------------------------------------------- darkness

def _darkness(ctx, cx, cy, s, t, show=1.0, dying=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    ctx.push_group()
    glow(ctx, 0, 0, 260, "gloom", 0.8)
    pts = []
    for k in range(14):
        a = 2 * math.pi * k / 14
        r = 170 * (1 + 0.14 * math.sin(a * 4 + t * 6.28))
        pts.append((math.cos(a) * r * 0.9, math.sin(a) * r * 1.1 + (30 if math.sin(a) > 0.5 else 0)))
    ctx.new_path()
    smooth_closed(ctx, pts)
    fill_stroke(ctx, radial(0, -40, 10, 200, [(0, "#2a1f45"), (1, "night0")]), "gloom_lt", 5)
    # the hood's hollow and its eyes
    ellipse(ctx, 0, -30, 90, 70)
    set_src(ctx, "#07050f")
    ctx.fill()
    for sd in (-1, 1):
        ctx.new_path()
        ctx.move_to(sd * 56, -40)
        ctx.curve_to(sd * 40, -62, sd * 12, -52, sd * 8, -34)
        ctx.curve_to(sd * 24, -26, sd * 46, -28, sd * 56, -40)
        ctx.close_path()
        glow(ctx, sd * 32, -40, 46, "lemon", 0.6 * (1 - dying))
        ctx.new_path()
        ctx.move_to(sd * 56, -40)
        ctx.curve_to(sd * 40, -62, sd * 12, -52, sd * 8, -34)
        ctx.curve_to(sd * 24, -26, sd * 46, -28, sd * 56, -40)
        ctx.close_path()
        set_src(ctx, col("lemon", 1 - dying))
        ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(show)
    ctx.restore()


def _hand(ctx, cx, cy, s, closed, t):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    glow(ctx, 0, 0, 120, "gloom", 0.6)
    ellipse(ctx, 0, 20, 60, 50)
    fill_stroke(ctx, "night0", "gloom_lt", 5)
    for k in range(4):
        a = -math.pi / 2 + (k - 1.5) * 0.4
        ln = 70 * (1 - closed * 0.6) + 6 * math.sin(t * 6.28 + k)
        ctx.move_to(math.cos(a) * 40, 20 + math.sin(a) * 30)
        ctx.line_to(math.cos(a) * (40 + ln), 20 + math.sin(a) * (30 + ln))
        set_src(ctx, "gloom_lt")
        ctx.set_line_width(30)
        ctx.stroke()
        ctx.move_to(math.cos(a) * 40, 20 + math.sin(a) * 30)
        ctx.line_to(math.cos(a) * (40 + ln), 20 + math.sin(a) * (30 + ln))
        set_src(ctx, "night0")
        ctx.set_line_width(20)
        ctx.stroke()
    ctx.restore()


def darkness(out):
    S = (512, 512)
    c = (256, 256)
    specs = [("Boss_D_Idle", 4, 0.15, lambda u: dict(t=u)), ("Boss_D_Entering", 6, 0.1, lambda u: dict(t=u, show=u)),
             ("Boss_D_Leaving", 6, 0.1, lambda u: dict(t=u, show=1 - u)),
             ("Boss_D_DEDASF", 8, 0.15, lambda u: dict(t=u, show=1 - u * 0.9, dying=u))]
    for name, n, step, kw in specs:
        frames = _frames(out, "Bosses", name, n, S, lambda ctx, i, u, kw=kw: _darkness(ctx, c[0], c[1], 1.0, **kw(u)))
        write_anim(out, name, loop(frames, step), "Bosses")
    H = (256, 256)
    hands = [("Boss_Hand_Idle", 4, 0.15, lambda u: 0.0), ("Boss_Hand_Closing", 4, 0.08, lambda u: u),
             ("Boss_Hand_Closed_Idle", 2, 0.2, lambda u: 1.0), ("Boss_Hand_Opening", 4, 0.08, lambda u: 1 - u),
             ("Boss_Hand_Leave", 4, 0.1, lambda u: 0.0)]
    for name, n, step, cl in hands:
        def draw(ctx, i, u, cl=cl, name=name):
            ctx.push_group()
            _hand(ctx, 128, 140, 0.9, cl(u), u)
            ctx.pop_group_to_source()
            ctx.paint_with_alpha(1 - u if "Leave" in name else 1.0)
        write_anim(out, name, loop(_frames(out, "Bosses", name, n, H, draw), step), "Bosses")
    B = (512, 512)
    for name, n, step in (("Boss_Big_Hand_Idle", 4, 0.15), ("Boss_Big_Hand_Leave", 4, 0.1)):
        def draw(ctx, i, u, name=name):
            ctx.push_group()
            _hand(ctx, 256, 280, 1.9, 0.0, u)
            ctx.pop_group_to_source()
            ctx.paint_with_alpha(1 - u if "Leave" in name else 1.0)
        write_anim(out, name, loop(_frames(out, "Bosses", name, n, B, draw), step), "Bosses")
    for name, closed in (("boss_big_hand_ataque", 0.0), ("boss_big_hand_choque", 1.0)):
        surf, ctx = canvas(*B)
        _hand(ctx, 256, 280, 1.9, closed, 0.0)
        save(surf, os.path.join(out, "Images", "Bosses", name + ".png"))
    # the darkness's laser
    for name, n, step in (("Boss_Laser_Idle", 3, 0.06), ("Boss_Laser_Leave", 4, 0.08)):
        def draw(ctx, i, u, name=name):
            a = 1 - u if "Leave" in name else 1.0
            ctx.rectangle(0, 8, 256, 48)
            ctx.set_source(linear(0, 8, 0, 56, [(0, col("coral", 0)), (0.3, col("coral", 0.8 * a)),
                                                (0.5, col("white", a)), (0.7, col("coral", 0.8 * a)),
                                                (1, col("coral", 0))]))
            ctx.fill()
            for k in range(6):
                x = (k * 47 + i * 19) % 256
                star(ctx, x, 32, 8, 3, n=4, rot=0)
                ctx.set_source_rgba(1, 1, 1, 0.9 * a)
                ctx.fill()
        write_anim(out, name, loop(_frames(out, "Bosses", name, n, (256, 64), draw), step), "Bosses")
    # its black shot: a dark orb in a coral aura, readable on the lair's gloom; it fades as it spends
    def shot(ctx, i, u):
        ctx.push_group()
        glow(ctx, 48, 48, 47, "coral", 0.85)
        ellipse(ctx, 48, 48, 22, 22)
        fill_stroke(ctx, radial(42, 42, 2, 22, [(0, "veil"), (1, "night0")]), width=4)
        ellipse(ctx, 48, 48, 27 + 12 * u, 27 + 12 * u)
        set_src(ctx, col("rose", 0.9))
        ctx.set_line_width(3)
        ctx.stroke()
        highlight(ctx, 40, 38, 6, 3.5, 0.7)
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(1.0 - u)
    write_anim(out, "Boss_D_Shot", loop(_frames(out, "Bosses", "Boss_D_Shot", 4, (96, 96), shot), 0.08), "Bosses")
    # the portal a tentacle strikes through, upright; the game turns it for the top and bottom
    surf, ctx = canvas(128, 256)
    glow(ctx, 64, 128, 64, "veil", 0.9)
    ellipse(ctx, 64, 128, 40, 108)
    fill_stroke(ctx, radial(64, 128, 4, 108, [(0, "night0"), (0.7, "shade"), (1, "veil")]), width=5)
    for k in range(3):
        ellipse(ctx, 64, 128, 30 - k * 9, 86 - k * 24, rot=0.15 * (k - 1))
        set_src(ctx, col("rose", 0.75 - k * 0.2))
        ctx.set_line_width(3)
        ctx.stroke()
    save(surf, os.path.join(out, "Images", "Bosses", "Boss_D_Portal.png"))


# ---------------------------------------------------------------- enemies

def _owl(ctx, t, pose, u):
    cx, cy = 128, 140
    flap = math.sin(t * 2 * math.pi)
    show = {"appear": u, "dissapears": 1 - u}.get(pose, 1.0)
    ctx.push_group()
    for sd in (-1, 1):
        ctx.save()
        ctx.translate(cx + sd * 50, cy)
        ctx.rotate(sd * (0.3 + (0.5 * flap if pose in ("run", "appear", "dissapears") else 0.1 * flap)))
        ellipse(ctx, sd * 30, 10, 40, 70)
        fill_stroke(ctx, "#3d2f58", width=5)
        ctx.restore()
    ellipse(ctx, cx, cy + 10, 70, 85)
    fill_stroke(ctx, linear(0, cy - 70, 0, cy + 90, [(0, "gloom_lt"), (1, "gloom")]), width=6)
    ellipse(ctx, cx, cy + 40, 40, 45)
    ctx.set_source_rgba(*col("mist", 0.25))
    ctx.fill()
    for sd in (-1, 1):
        ctx.new_path()
        ctx.move_to(cx + sd * 30, cy - 60)
        ctx.line_to(cx + sd * 62, cy - 100)
        ctx.line_to(cx + sd * 60, cy - 50)
        ctx.close_path()
        fill_stroke(ctx, "gloom", width=4)
    scream = pose == "scream"
    er = 20 if pose in ("aim", "casting") else 17
    _eyes(ctx, [(cx - 28, cy - 30), (cx + 28, cy - 30)], er, "sick" if pose != "casting" else "teal_lt")
    ctx.new_path()
    ctx.move_to(cx - 10, cy - 10)
    ctx.line_to(cx + 10, cy - 10)
    ctx.line_to(cx, cy + (16 if not scream else 30))
    ctx.close_path()
    fill_stroke(ctx, "amber", width=4)
    if pose == "casting":
        glow(ctx, cx, cy - 110, 50 + 10 * flap, "teal_lt", 0.7)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(show)


def owl(out):
    for pose, n, step in (("Idle", 4, 0.15), ("aim", 4, 0.1), ("appear", 6, 0.08), ("casting", 4, 0.1),
                          ("dissapears", 6, 0.08), ("run", 4, 0.08), ("scream", 4, 0.1)):
        name = "Owl_" + pose
        frames = _frames(out, "Enemies", name, n, (256, 256), lambda ctx, i, u, pose=pose: _owl(ctx, u, pose.lower()
                                                                                                  if pose != "Idle" else "idle", u))
        write_anim(out, name, loop(frames, step), "Enemies")
    # the owl's scream wave
    def wave(ctx, i, u):
        for k in range(3):
            r = 30 + (u + k / 3.0) % 1.0 * 90
            ctx.arc(128, 128, r, -0.9, 0.9)
            ctx.set_source_rgba(*col("sick", 0.9 * (1 - r / 130)))
            ctx.set_line_width(10)
            ctx.stroke()
    frames = _frames(out, "Enemies", "FX_OWLWAVE", 8, (256, 256), wave)
    write_anim(out, "FX_OwlWave", loop(frames, 0.06), "Enemies")


def _orb(ctx, u, attack):
    cx = cy = 96
    glow(ctx, cx, cy, 90, "gloom_lt", 0.6 + 0.2 * attack)
    ellipse(ctx, cx, cy, 56, 56)
    fill_stroke(ctx, radial(cx - 15, cy - 15, 4, 60, [(0, "#b58ad8"), (1, "gloom")]), width=5)
    ellipse(ctx, cx, cy, 32, 26 if not attack else 30)
    fill_stroke(ctx, "paper", width=4)
    ex = cx + math.cos(u * 2 * math.pi) * 8
    ellipse(ctx, ex, cy, 14, 14)
    set_src(ctx, "coral" if attack else "sick")
    ctx.fill()
    ellipse(ctx, ex, cy, 6, 10)
    set_src(ctx, "ink")
    ctx.fill()


def small_enemies(out):
    write_anim(out, "CentralOrbitalIdle", loop(_frames(out, "Enemies", "CentralOrbitalIdle", 4, (192, 192),
                                                       lambda ctx, i, u: _orb(ctx, u, False)), 0.15), "Enemies")
    write_anim(out, "CentralOrbitalAttack", loop(_frames(out, "Enemies", "CentralOrbitalAttack", 4, (192, 192),
                                                         lambda ctx, i, u: _orb(ctx, u, True)), 0.08), "Enemies")

    def mucus(ctx, i, u):
        wob = math.sin(u * 2 * math.pi)
        # as bright as the other enemy shots, so it reads on every backdrop
        glow(ctx, 48, 48, 47, "acid_lt", 0.8)
        ellipse(ctx, 48, 48, 31 + 4 * wob, 28 - 4 * wob)
        fill_stroke(ctx, acid(42, 42, 34), width=5)
        highlight(ctx, 38, 38, 7, 4, 0.8)
    write_anim(out, "E_Troll_Projectile", loop(_frames(out, "Enemies", "E_Troll_Projectile", 4, (96, 96), mucus),
                                               0.1), "Enemies")
    # the blob the troll grows and lets go: a puddle of goo with a few bubbles, scaled by the game
    surf, ctx = canvas(192, 192)
    glow(ctx, 96, 100, 92, "sick", 0.5)
    smooth_closed(ctx, [(96 + math.cos(a) * r, 100 + math.sin(a) * r * 0.85)
                        for a, r in ((k * math.pi / 4, 70 + 10 * math.sin(k * 2.3)) for k in range(8))])
    fill_stroke(ctx, radial(80, 84, 4, 80, [(0, "#d6f0a0"), (0.6, "sick"), (1, "sick_dk")]), width=5)
    for x, y, r in ((70, 80, 9), (118, 96, 6), (92, 124, 5)):
        ellipse(ctx, x, y, r, r)
        set_src(ctx, col("white", 0.55))
        ctx.fill()
    highlight(ctx, 72, 70, 16, 8, 0.6)
    save(surf, os.path.join(out, "Images", "Enemies", "E_Troll_Blob.png"))

    def flea(ctx, i, u):
        hop = abs(math.sin(u * 2 * math.pi)) * 14
        ellipse(ctx, 64, 74 - hop, 36, 28)
        fill_stroke(ctx, linear(0, 40, 0, 100, [(0, "sick"), (1, "sick_dk")]), width=5)
        for sd in (-1, 1):
            ctx.move_to(64 + sd * 20, 90 - hop)
            ctx.line_to(64 + sd * 40, 110 - hop * 0.3)
            set_src(ctx, "ink")
            ctx.set_line_width(6)
            ctx.stroke()
        _eyes(ctx, [(54, 66 - hop), (76, 66 - hop)], 7, "coral")
    write_anim(out, "E_Flea_Idle", loop(_frames(out, "Enemies", "E_Flea_Idle", 4, (128, 128), flea), 0.1),
               "Enemies")

    def bat(ctx, i, u):
        f = math.sin(u * 2 * math.pi)
        for sd in (-1, 1):
            ctx.new_path()
            ctx.move_to(96, 90)
            ctx.curve_to(96 + sd * 40, 60 - f * 30, 96 + sd * 80, 50 - f * 40, 96 + sd * 90, 70 - f * 40)
            ctx.curve_to(96 + sd * 70, 80, 96 + sd * 50, 90, 96 + sd * 20, 104)
            ctx.close_path()
            fill_stroke(ctx, "gloom", width=5)
        ellipse(ctx, 96, 96, 30, 28)
        fill_stroke(ctx, "gloom_lt", width=5)
        _eyes(ctx, [(86, 92), (106, 92)], 7, "sick")
    write_anim(out, "E_WaveBat_Fly", loop(_frames(out, "Enemies", "E_WaveBat_Fly", 4, (192, 192), bat), 0.08),
               "Enemies")

    def mushroom(ctx, i, u):
        sq = math.sin(u * 2 * math.pi) * 6
        rrect(ctx, 70, 90 + sq, 52, 70 - sq, 18)
        fill_stroke(ctx, "paper", width=5)
        ctx.new_path()
        ctx.move_to(24, 100 + sq)
        ctx.curve_to(30, 30 + sq, 162, 30 + sq, 168, 100 + sq)
        ctx.close_path()
        fill_stroke(ctx, linear(0, 40, 0, 100, [(0, "#b05a8e"), (1, "gloom")]), width=5)
        for x, y in ((64, 70), (110, 62), (140, 86)):
            ellipse(ctx, x, y + sq, 10, 8)
            ctx.set_source_rgba(*col("sick", 0.9))
            ctx.fill()
        _eyes(ctx, [(84, 116 + sq), (108, 116 + sq)], 6, "lemon")
    write_anim(out, "E_Mushroom_Idle", loop(_frames(out, "Enemies", "E_Mushroom_Idle", 4, (192, 192), mushroom),
                                            0.12), "Enemies")

    def scorpion(ctx, u, sting):
        walk = math.sin(u * 2 * math.pi)
        # legs under the body, stepping in turn
        for k, lx in enumerate((60, 84, 108, 132)):
            step = walk * (6 if k % 2 else -6)
            ctx.move_to(lx, 128)
            ctx.line_to(lx - 12 + step, 156)
            set_src(ctx, "ink")
            ctx.set_line_width(6)
            ctx.stroke()
        # tail curling over the back; the sting swings forward when it strikes
        reach = sting * 46
        ctx.new_path()
        ctx.move_to(140, 118)
        ctx.curve_to(182, 104, 186 - reach * 0.4, 40, 150 - reach, 34 + reach * 0.3)
        set_src(ctx, "ink")
        ctx.set_line_width(22)
        ctx.stroke()
        ctx.move_to(140, 118)
        ctx.curve_to(182, 104, 186 - reach * 0.4, 40, 150 - reach, 34 + reach * 0.3)
        set_src(ctx, "gloom_lt")
        ctx.set_line_width(13)
        ctx.stroke()
        ellipse(ctx, 150 - reach, 34 + reach * 0.3, 11, 9)
        fill_stroke(ctx, "sick", width=4)
        # body and claws, facing left towards Tovi
        ellipse(ctx, 100, 116, 50, 24)
        fill_stroke(ctx, linear(0, 92, 0, 140, [(0, "gloom_lt"), (1, "gloom")]), width=5)
        for cy in (100, 128):
            ellipse(ctx, 40 - sting * 8, cy, 16, 10)
            fill_stroke(ctx, "gloom_lt", width=4)
        highlight(ctx, 86, 104, 14, 6, 0.5)
        _eyes(ctx, [(64, 108), (80, 106)], 6, "sick")
    write_anim(out, "E_Scorpion_Idle",
               loop(_frames(out, "Enemies", "E_Scorpion_Idle", 4, (192, 192), lambda c, i, u: scorpion(c, u, 0.0)),
                    0.12), "Enemies")
    write_anim(out, "E_Scorpion_Attack",
               loop(_frames(out, "Enemies", "E_Scorpion_Attack", 4, (192, 192),
                            lambda c, i, u: scorpion(c, 0.0, math.sin(u * math.pi + math.pi / 4))), 0.1), "Enemies")

    # a stalactite hangs from the ceiling: wide at the top, a drip of green at its point
    surf, ctx = canvas(128, 256)
    ctx.new_path()
    ctx.move_to(12, 6)
    ctx.curve_to(40, 12, 88, 12, 116, 6)
    ctx.curve_to(100, 90, 76, 180, 64, 246)
    ctx.curve_to(52, 180, 28, 90, 12, 6)
    ctx.close_path()
    fill_stroke(ctx, linear(0, 0, 0, 256, [(0, "gloom"), (1, "gloom_lt")]), width=5)
    highlight(ctx, 46, 60, 8, 30, 0.4, rot=0.1)
    ellipse(ctx, 64, 238, 7, 9)
    fill_stroke(ctx, "sick", width=3)
    save(surf, os.path.join(out, "Images", "Enemies", "E_Stalactite.png"))

    def squirrel(ctx, u, dive):
        bob = math.sin(u * 2 * math.pi) * 5
        ctx.save()
        ctx.translate(96, 96 + bob)
        ctx.rotate(-dive * 0.6)
        # a bushy tail that flattens out behind it in the dive
        ctx.new_path()
        ctx.move_to(22, 18)
        ctx.curve_to(70, 10 - 40 * (1 - dive), 80 - 20 * dive, -60 + 50 * dive, 30 + 40 * dive, -70 + 60 * dive)
        ctx.curve_to(10, -60, 0, -20, 22, 18)
        ctx.close_path()
        fill_stroke(ctx, linear(0, -70, 0, 20, [(0, "gloom_lt"), (1, "gloom")]), width=5)
        ellipse(ctx, 0, 14, 34, 26)
        fill_stroke(ctx, "gloom_lt", width=5)
        ellipse(ctx, -30, -8, 22, 20)
        fill_stroke(ctx, "gloom_lt", width=5)
        for ex in (-40, -22):
            ctx.new_path()
            ctx.move_to(ex - 6, -24)
            ctx.line_to(ex, -42)
            ctx.line_to(ex + 6, -24)
            ctx.close_path()
            fill_stroke(ctx, "gloom", width=4)
        highlight(ctx, -36, -16, 6, 3, 0.5)
        _eyes(ctx, [(-38, -8), (-24, -10)], 5, "sick")
        ctx.restore()
    write_anim(out, "E_Squirrel_Search",
               loop(_frames(out, "Enemies", "E_Squirrel_Search", 4, (192, 192), lambda c, i, u: squirrel(c, u, 0.0)),
                    0.12), "Enemies")
    write_anim(out, "E_Squirrel_Dive",
               loop(_frames(out, "Enemies", "E_Squirrel_Dive", 4, (192, 192),
                            lambda c, i, u: squirrel(c, 0.0, (i + 1) / 4.0)), 0.08), "Enemies")

    def coward(ctx, u, turn, mouth):
        bob = math.sin(u * 2 * math.pi) * 6
        ctx.save()
        ctx.translate(96, 92 + bob)
        ctx.scale(1.0 - 2.0 * turn, 1.0)   # the turn mirrors it from facing left to facing right
        # a little hooded wisp with a ragged hem
        ctx.new_path()
        ctx.move_to(-40, 10)
        ctx.curve_to(-44, -60, 44, -60, 40, 10)
        for k in range(4):
            x0 = 40 - k * 20
            ctx.curve_to(x0 - 4, 40 + (k % 2) * 8, x0 - 14, 30, x0 - 20, 44 - (k % 2) * 10)
        ctx.close_path()
        fill_stroke(ctx, linear(0, -50, 0, 50, [(0, "gloom_lt"), (1, "gloom")]), width=5)
        highlight(ctx, -14, -30, 10, 5, 0.45)
        _eyes(ctx, [(-20, -12), (-2, -14)], 6, "sick", closed=turn > 0.4 and turn < 0.6)
        if mouth > 0:
            ellipse(ctx, -12, 8, 8 * mouth, 6 * mouth)
            fill_stroke(ctx, "ink", width=2)
        ctx.restore()
    write_anim(out, "E_Coward_Fly",
               loop(_frames(out, "Enemies", "E_Coward_Fly", 4, (192, 192), lambda c, i, u: coward(c, u, 0.0, 0.0)),
                    0.1), "Enemies")
    write_anim(out, "E_Coward_Attack",
               loop(_frames(out, "Enemies", "E_Coward_Attack", 4, (192, 192),
                            lambda c, i, u: coward(c, 0.0, 0.0, (i + 1) / 4.0)), 0.1), "Enemies")
    write_anim(out, "E_Coward_Turn",
               loop(_frames(out, "Enemies", "E_Coward_Turn", 4, (192, 192),
                            lambda c, i, u: coward(c, 0.0, (i + 1) / 5.0, 0.0)), 0.08), "Enemies")

    def wagon(ctx, u):
        turn = u * 2 * math.pi
        # a toy cart in gloom purple rolling on two wheels
        rrect(ctx, 24, 60, 208, 70, 16)
        fill_stroke(ctx, linear(0, 60, 0, 130, [(0, "gloom_lt"), (1, "gloom")]), width=5)
        for x in (56, 108, 160, 200):
            ellipse(ctx, x, 96, 6, 6)
            ctx.set_source_rgba(*col("sick", 0.85))
            ctx.fill()
        highlight(ctx, 70, 72, 30, 6, 0.4, rot=0.0)
        for wx in (70, 186):
            ellipse(ctx, wx, 138, 26, 26)
            fill_stroke(ctx, "gloom", width=5)
            for k in range(3):
                a = turn + k * math.pi / 3
                ctx.move_to(wx - 20 * math.cos(a), 138 - 20 * math.sin(a))
                ctx.line_to(wx + 20 * math.cos(a), 138 + 20 * math.sin(a))
            set_src(ctx, "ink")
            ctx.set_line_width(4)
            ctx.stroke()
    write_anim(out, "E_BandWagon_Idle",
               loop(_frames(out, "Enemies", "E_BandWagon_Idle", 4, (256, 192), lambda c, i, u: wagon(c, u)), 0.1),
               "Enemies")

    def cannon(ctx, u):
        kick = math.sin(u * math.pi)
        # the barrel points up in its picture; the game turns it towards Tovi
        rrect(ctx, 44, 14 + kick * 10, 40, 78, 12)
        fill_stroke(ctx, linear(44, 0, 84, 0, [(0, "gloom_lt"), (1, "gloom")]), width=5)
        if kick > 0.3:
            glow(ctx, 64, 16, 24 * kick, "sick", 0.7)
        ellipse(ctx, 64, 100, 34, 22)
        fill_stroke(ctx, "gloom", width=5)
        _eyes(ctx, [(54, 100), (74, 100)], 5, "sick")
    write_anim(out, "E_Cannon_Attack",
               loop(_frames(out, "Enemies", "E_Cannon_Attack", 4, (128, 128), lambda c, i, u: cannon(c, u)), 0.1),
               "Enemies")

    def blowfish(ctx, i, u):
        # rises for frames 0-8, puffs up for 9-12 (the burst), deflates while sinking after
        puff = 0.0 if i <= 8 else (min(i - 8, 4) / 4.0 if i <= 12 else max(0.0, 1.0 - (i - 12) / 3.0))
        r = 40 + 26 * puff
        for k in range(12):
            a = k * math.pi / 6
            ctx.move_to(96 + r * math.cos(a), 96 + r * math.sin(a))
            ctx.line_to(96 + (r + 10 + 10 * puff) * math.cos(a), 96 + (r + 10 + 10 * puff) * math.sin(a))
        set_src(ctx, "ink")
        ctx.set_line_width(5)
        ctx.stroke()
        ctx.new_path()
        ctx.move_to(96 + r - 4, 96)
        ctx.line_to(96 + r + 26, 74)
        ctx.line_to(96 + r + 26, 118)
        ctx.close_path()
        fill_stroke(ctx, "gloom", width=5)
        ellipse(ctx, 96, 96, r, r * 0.92)
        fill_stroke(ctx, radial(84, 82, 4, r, [(0, "#b7d88a"), (1, "sick_dk")]), width=5)
        highlight(ctx, 80, 78, 10 + 4 * puff, 6, 0.6)
        _eyes(ctx, [(76, 92), (98, 90)], 6 + 2 * puff, "coral")
        ellipse(ctx, 72, 112, 6 + 4 * puff, 5 + 4 * puff)
        fill_stroke(ctx, "ink", width=2)
    write_anim(out, "E_BlowFish", loop(_frames(out, "Enemies", "E_BlowFish", 16, (192, 192), blowfish), 0.1),
               "Enemies")

    def fountain(ctx, i, u):
        sway = math.sin(u * 2 * math.pi)
        ctx.new_path()
        ctx.move_to(36, 120)
        ctx.curve_to(44 + 6 * sway, 70, 50 - 6 * sway, 40, 64, 24 + 4 * sway)
        ctx.curve_to(78 + 6 * sway, 40, 84 - 6 * sway, 70, 92, 120)
        ctx.close_path()
        fill_stroke(ctx, linear(0, 20, 0, 120, [(0, "fog"), (1, "veil")]), width=4)
        for k in range(3):
            y = 30 + ((u * 3 + k) % 3) * 28
            ellipse(ctx, 64 + (k - 1) * 22, y, 6, 6)
            fill_stroke(ctx, "fog", width=3)
    write_anim(out, "E_Fountain", loop(_frames(out, "Enemies", "E_Fountain", 4, (128, 128), fountain), 0.1),
               "Enemies")

    def guardian(ctx, i, u):
        step = math.sin(u * 2 * math.pi)
        # a small spider seen from above, head up: the game turns it to face Tovi
        for sd in (-1, 1):
            for k in range(4):
                a = (k - 1.5) * 0.45 + (step * 0.12 if k % 2 else -step * 0.12)
                ctx.move_to(64 + sd * 18, 64)
                ctx.curve_to(64 + sd * 40, 64 - 30 * math.sin(a), 64 + sd * 52, 64 - 40 * math.sin(a),
                             64 + sd * 58, 64 - 52 * math.sin(a) + 20)
                set_src(ctx, "ink")
                ctx.set_line_width(5)
                ctx.stroke()
        ellipse(ctx, 64, 74, 24, 28)
        fill_stroke(ctx, linear(0, 46, 0, 102, [(0, "gloom_lt"), (1, "gloom")]), width=5)
        ellipse(ctx, 64, 42, 15, 13)
        fill_stroke(ctx, "gloom", width=4)
        highlight(ctx, 56, 66, 8, 4, 0.5)
        _eyes(ctx, [(58, 40), (70, 40)], 4, "sick")
    write_anim(out, "E_Guardian", loop(_frames(out, "Enemies", "E_Guardian", 4, (128, 128), guardian), 0.1),
               "Enemies")

    # the guardian's web: threads in veil violet, faint so that the spider stands out on it
    surf, ctx = canvas(256, 256)
    for k in range(8):
        a = k * math.pi / 4
        ctx.move_to(128, 128)
        ctx.line_to(128 + 120 * math.cos(a), 128 + 120 * math.sin(a))
    for ring in (30, 60, 90, 118):
        for k in range(9):
            a = k * math.pi / 4
            x, y = 128 + ring * math.cos(a), 128 + ring * math.sin(a)
            if k == 0:
                ctx.move_to(x, y)
            else:
                ctx.line_to(x, y)
    ctx.set_source_rgba(*col("fog", 0.8))
    ctx.set_line_width(3)
    ctx.stroke()
    save(surf, os.path.join(out, "Images", "Enemies", "E_Spider_Web.png"))

    def mushroom_attack(ctx, i, u):
        # squats, then pops its cap up and lets a cloud of spores out of the top
        squash = math.sin(u * math.pi)
        ctx.save()
        ctx.translate(96, 180)
        ctx.scale(1.0 + 0.12 * squash, 1.0 - 0.16 * squash)
        ctx.translate(-96, -180)
        mushroom(ctx, 0, 0.0)
        ctx.restore()
        for k in range(5):
            a = -math.pi / 2 + (k - 2) * 0.35
            d = 20 + 40 * u
            ellipse(ctx, 96 + d * math.cos(a), 46 + d * math.sin(a) * 0.6, 5 + 3 * u, 5 + 3 * u)
            ctx.set_source_rgba(*col("sick", 0.9 - 0.5 * u))
            ctx.fill()
    write_anim(out, "E_Mushroom_Attack",
               loop(_frames(out, "Enemies", "E_Mushroom_Attack", 4, (192, 192), mushroom_attack), 0.1), "Enemies")

    def bat_attack(ctx, i, u):
        # wings held high while it screeches the wave out
        bat(ctx, 0, 0.25)
        open_ = math.sin(u * math.pi)
        ellipse(ctx, 96, 110, 9 * open_ + 2, 7 * open_ + 1)
        fill_stroke(ctx, "ink", width=2)
        for k in range(2):
            r = 14 + k * 10 + 12 * u
            ctx.new_path()
            ctx.arc(96 - 20, 110, r, math.pi * 0.75, math.pi * 1.25)
            ctx.set_source_rgba(*col("sick", 0.8 - 0.3 * k))
            ctx.set_line_width(3)
            ctx.stroke()
    write_anim(out, "E_WaveBat_Attack",
               loop(_frames(out, "Enemies", "E_WaveBat_Attack", 4, (192, 192), bat_attack), 0.08), "Enemies")


def build_dogs(out):
    dogs(out)


def build_spider(out):
    spider(out)


def build_darkness(out):
    darkness(out)


def build_small(out):
    owl(out)
    small_enemies(out)

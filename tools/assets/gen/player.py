"""Tovi as the player: every weapon, weapon level and move, the special ability and the victory dance."""
import math
import os

from .anims import loop, write_anim
from .draw import canvas, col, glow, save, star
from .tovi import tovi

CW, CH = 360, 250          # frame size; Tovi's body sits at the centre
CX, CY = 172, 128
S = 0.78

WEAPONS = {"cannon": "cannon", "bubble": "bubble", "laser": "laser"}
# kind: (frame count, seconds per frame, pose arguments per frame index)
KINDS = {
    "idle": (4, 0.12, lambda i: dict(t=i / 4.0)),
    "attack": (3, 0.06, lambda i: dict(t=i / 3.0, firing=True, mood="determined")),
    "back": (2, 0.15, lambda i: dict(t=i / 2.0, tilt=-0.14, wind=0.55)),
    "up": (2, 0.15, lambda i: dict(t=i / 2.0, tilt=0.24)),
    "down": (2, 0.15, lambda i: dict(t=i / 2.0, tilt=-0.24)),
}


def _frame(out, name, draw):
    surf, ctx = canvas(CW, CH)
    draw(ctx)
    save(surf, os.path.join(out, "Images/Player", name + ".png"))
    return name + ".png"


def _moves(out, weapon, lvl):
    for kind, (n, step, pose) in KINDS.items():
        if weapon == "laser" and kind == "down":
            continue   # the laser reuses its up animation when moving down
        names = []
        for i in range(n):
            kw = pose(i)
            fname = "P_%s%d_%s_%04d" % (weapon, lvl, kind, i)
            names.append(_frame(out, fname, lambda ctx, kw=kw: tovi(ctx, CX, CY, S, weapon=weapon, wlevel=lvl,
                                                                    blink=(kind == "idle" and i == 3), **kw)))
        write_anim(out, "P_%s%d_%s" % (weapon, lvl, kind), loop(names, step), "Player")


def _ultimate(out, weapon, anim_name, tint):
    names = []
    for i in range(4):
        def draw(ctx, i=i):
            glow(ctx, CX, CY, 120 + 10 * (i % 2), tint, 0.7)
            for k in range(6):
                a = i * 0.4 + k * math.pi / 3
                star(ctx, CX + math.cos(a) * 110, CY + math.sin(a) * 90, 12, 5, n=4, rot=a)
                ctx.set_source_rgba(*col("lemon", 0.9))
                ctx.fill()
            tovi(ctx, CX, CY, S, t=i / 4.0, weapon=weapon, wlevel=4, mood="shout", firing=(i % 2 == 1))
        names.append(_frame(out, "P_%s_ultimate_%04d" % (weapon, i), draw))
    write_anim(out, anim_name, loop(names, 0.1), "Player")


def _victory(out):
    names = []
    for i in range(10):
        u = i / 9.0
        hop = math.sin(u * math.pi) * 26

        def draw(ctx, u=u, hop=hop, i=i):
            if i >= 6:
                glow(ctx, CX, CY - 20, 110, "lemon", 0.25 * (i - 5) / 4)
            tovi(ctx, CX, CY + 10 - hop, S, t=u, weapon="cannon", wlevel=1, mood="happy", arm_up=(i >= 3),
                 blink=(i in (4, 5)), tilt=0.1 * math.sin(u * 2 * math.pi), pose="stand" if i > 2 else "fly",
                 wind=0.6)
            if i >= 5:
                for k in range(i - 4):
                    a = -math.pi / 2 + (k - 2) * 0.5
                    star(ctx, CX + 40 + math.cos(a) * 100, CY - 60 + math.sin(a) * 60, 10, 4, n=5)
                    ctx.set_source_rgba(*col("lemon", 0.95))
                    ctx.fill()
        names.append(_frame(out, "P_victory_%04d" % i, draw))
    write_anim(out, "P_victory", loop(names, 0.1), "Player")


def build_cannon(out):
    for lvl in range(1, 5):
        _moves(out, "cannon", lvl)
    _ultimate(out, "cannon", "P_cannon_ultimate", "coral")
    _victory(out)


def build_bubble(out):
    for lvl in range(1, 5):
        _moves(out, "bubble", lvl)
    _ultimate(out, "bubble", "P_bubble_ultimate", "teal_lt")


def build_laser(out):
    for lvl in range(1, 5):
        _moves(out, "laser", lvl)
    _ultimate(out, "laser", "P_laser_ultimate_idle", "gloom_lt")


def build_extra(out):
    # hurt: Tovi flinches and flashes, for every weapon
    names = []
    for i in range(4):
        def draw(ctx, i=i):
            if i % 2 == 0:
                glow(ctx, CX, CY, 110, "coral", 0.45)
            tovi(ctx, CX - 8 * (i % 2), CY, S, t=i / 4.0, weapon="cannon", wlevel=1, mood="scared", tilt=-0.3,
                 wind=0.4)
        names.append(_frame(out, "P_damage_%04d" % i, draw))
    write_anim(out, "defaultdamage", loop(names, 0.08), "Player")
    # the calm before a boss: the crayon cannon held ready, glowing softly
    names = []
    for i in range(4):
        def draw(ctx, i=i):
            glow(ctx, CX + 120, CY + 25, 50 + 6 * (i % 2), "lemon", 0.35)
            tovi(ctx, CX, CY, S, t=i / 4.0, weapon="cannon", wlevel=4, mood="determined", blink=(i == 3))
        names.append(_frame(out, "P_cannon_ready_%04d" % i, draw))
    write_anim(out, "canonultimate", loop(names, 0.14), "Player")

"""The troll: a hulking, mossy creature of the veil that bobs in place, hurls slime and spits mucus."""
import math
import os

from .anims import loop, write_anim
from .draw import canvas, ellipse, fill_stroke, glow, highlight, linear, radial, save, set_src, smooth_closed

SIZE = 256


def _troll(ctx, u, pose):
    """pose: "idle" (breathing), "attack" (right arm thrown forward), "mucus" (mouth wide, cheeks puffed)."""
    cx, cy = 128, 140
    bob = math.sin(u * 2 * math.pi) * 5
    swing = math.sin(u * math.pi) if pose == "attack" else 0.0
    puff = 0.5 + 0.5 * math.sin(u * 2 * math.pi) if pose == "mucus" else 0.0
    ctx.save()
    ctx.translate(0, bob)
    # back arm
    ctx.move_to(cx + 60, cy - 10)
    ctx.curve_to(cx + 90, cy + 20, cx + 86, cy + 60, cx + 70, cy + 84)
    set_src(ctx, "ink")
    ctx.set_line_width(36)
    ctx.stroke()
    ctx.move_to(cx + 60, cy - 10)
    ctx.curve_to(cx + 90, cy + 20, cx + 86, cy + 60, cx + 70, cy + 84)
    set_src(ctx, "sick_dk")
    ctx.set_line_width(26)
    ctx.stroke()
    # legs
    for lx in (-34, 30):
        ellipse(ctx, cx + lx, cy + 86, 26, 20)
        fill_stroke(ctx, "gloom", width=5)
    # body: a lumpy pear
    smooth_closed(ctx, [(cx - 78, cy + 70), (cx - 86, cy + 10), (cx - 62, cy - 56), (cx - 20, cy - 84),
                        (cx + 34, cy - 82), (cx + 74, cy - 44), (cx + 86, cy + 18), (cx + 72, cy + 78),
                        (cx, cy + 92)])
    fill_stroke(ctx, linear(cx - 80, cy - 80, cx + 80, cy + 90, [(0, "#b4d07e"), (0.55, "sick"), (1, "sick_dk")]),
                width=6)
    # belly patch and moss tufts of the veil
    ellipse(ctx, cx - 4, cy + 34, 44, 36)
    set_src(ctx, "#c6dc98")
    ctx.fill()
    for k, (mx, my) in enumerate(((-50, -60), (-10, -80), (32, -74))):
        ellipse(ctx, cx + mx, cy + my, 18, 11, rot=0.3 * (k - 1))
        fill_stroke(ctx, "gloom_lt", width=4)
    # face, looking left towards Tovi
    fx, fy = cx - 34, cy - 26
    ellipse(ctx, fx - 6, fy + 30, 30 + 8 * puff, 20 + 6 * puff)   # cheek
    set_src(ctx, "#aac872")
    ctx.fill()
    for ex, ey in ((fx - 18, fy - 8), (fx + 16, fy - 12)):
        glow(ctx, ex, ey, 24, "coral", 0.45)
        ellipse(ctx, ex, ey, 11, 9)
        fill_stroke(ctx, "lemon", width=4)
        ellipse(ctx, ex - 3, ey, 4, 7)
        set_src(ctx, "ink")
        ctx.fill()
    # brow
    ctx.move_to(fx - 32, fy - 26)
    ctx.line_to(fx + 28, fy - 30)
    set_src(ctx, "ink")
    ctx.set_line_width(7)
    ctx.stroke()
    # mouth
    open_ = {"idle": 8 + 3 * math.sin(u * 2 * math.pi), "attack": 14 + 10 * swing, "mucus": 22 + 8 * puff}[pose]
    ellipse(ctx, fx - 4, fy + 34, 24, open_)
    fill_stroke(ctx, "#2a1530", width=5)
    for tx in (-14, 6):
        ctx.move_to(fx - 4 + tx, fy + 34 - open_ + 2)
        ctx.line_to(fx + tx + 2, fy + 34 - open_ + 12)
        ctx.line_to(fx - 4 + tx + 12, fy + 34 - open_ + 2)
        ctx.close_path()
        fill_stroke(ctx, "paper", width=2)
    if pose == "mucus":
        # a string of slime hanging from the lip
        ellipse(ctx, fx - 14, fy + 34 + open_ + 8 + 10 * puff, 9, 12 + 6 * puff)
        fill_stroke(ctx, radial(fx - 16, fy + 40 + open_, 2, 18, [(0, "#d6f0a0"), (1, "sick_dk")]), width=3)
    highlight(ctx, cx - 48, cy - 50, 16, 9, 0.4)
    # front arm: hangs, or is thrown forward (left) holding a slime ball
    ax = cx - 40 - 56 * swing
    ay = cy + 60 - 70 * swing
    ctx.move_to(cx - 54, cy - 4)
    ctx.curve_to(cx - 80, cy + 20, ax + 10, ay - 10, ax, ay)
    set_src(ctx, "ink")
    ctx.set_line_width(38)
    ctx.stroke()
    ctx.move_to(cx - 54, cy - 4)
    ctx.curve_to(cx - 80, cy + 20, ax + 10, ay - 10, ax, ay)
    set_src(ctx, "sick")
    ctx.set_line_width(28)
    ctx.stroke()
    ellipse(ctx, ax, ay, 18, 16)
    fill_stroke(ctx, "sick_dk", width=5)
    if pose == "attack" and swing > 0.3:
        ellipse(ctx, ax - 12, ay - 14, 15, 15)
        fill_stroke(ctx, radial(ax - 16, ay - 18, 2, 16, [(0, "#d6f0a0"), (1, "sick_dk")]), width=4)
    ctx.restore()


def _frames(out, name, n, pose):
    names = []
    for i in range(n):
        surf, ctx = canvas(SIZE, SIZE)
        _troll(ctx, i / float(n), pose)
        fname = "%s_%02d" % (name, i)
        save(surf, os.path.join(out, "Images", "Enemies", fname + ".png"))
        names.append(fname + ".png")
    return names


def build(out):
    write_anim(out, "E_Troll_Idle", loop(_frames(out, "E_Troll_Idle", 6, "idle"), 0.12), "Enemies")
    write_anim(out, "E_Troll_Attack", loop(_frames(out, "E_Troll_Attack", 6, "attack"), 0.07), "Enemies")
    write_anim(out, "E_Troll_Mucus", loop(_frames(out, "E_Troll_Mucus", 6, "mucus"), 0.1), "Enemies")

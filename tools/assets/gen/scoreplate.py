"""The paper caption behind level 1's score line, whose ink text would vanish on the night sky."""
import os

from .draw import canvas, fill_stroke, linear, paper_grain, rng_for, rrect, save

W, H = 420, 84


def build(out):
    surf, ctx = canvas(W, H)
    rrect(ctx, 5, 5, W - 10, H - 10, 18)
    fill_stroke(ctx, linear(0, 0, 0, H, [(0, "paper"), (1, "paper_dk")]), width=5)
    ctx.save()
    rrect(ctx, 8, 8, W - 16, H - 16, 15)
    ctx.clip()
    paper_grain(ctx, W, H, rng_for("H_ScorePlate"), n=300)
    ctx.restore()
    save(surf, os.path.join(out, "Images", "HUD", "H_ScorePlate_00.png"))

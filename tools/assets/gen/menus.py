"""Menu screens: buttons in their idle and hovered looks, the pointer, the volume slider, the
controls sheet and the pause and game-over panels."""
import os

from .draw import (canvas, col, ellipse, fill_stroke, glow, heart, highlight, linear, radial, rng_for, rrect, save,
                   set_src, star, title_text, vignette)
from .hud import pickup, ray
from .scenery import cloud, moon, sky, stars

BUTTON_W, BUTTON_H = 420, 110
ICON = 110

# (file stem, caption) of the wide text buttons.
TEXT_BUTTONS = [
    ("Start", "Start"),
    ("Controls", "Controls"),
    ("Exit", "Exit"),
    ("Continue", "Continue"),
    ("Restart", "Restart"),
    ("MainMenu", "Main Menu"),
    ("Back", "Back"),
    ("FullScreen", "Full Screen"),
    ("SoundOn", "Sound: On"),
    ("SoundOff", "Sound: Off"),
]


def _p(out, name):
    return os.path.join(out, "Images", "Menu", name + ".png")


def _plaque(ctx, w, h, hovered):
    """The button's body: veiled and quiet when idle, warm and glowing when hovered."""
    if hovered:
        ctx.save()
        rrect(ctx, 4, 4, w - 8, h - 8, h * 0.42)
        ctx.set_source_rgba(*col("lemon", 0.35))
        ctx.set_line_width(8)
        ctx.stroke()
        ctx.restore()
        rrect(ctx, 10, 10, w - 20, h - 20, (h - 20) * 0.42)
        fill_stroke(ctx, linear(0, 10, 0, h - 10, [(0, "#ffd27a"), (0.55, "amber"), (1, "amber_dk")]), width=5)
        highlight(ctx, w * 0.22, h * 0.33, w * 0.12, h * 0.09, 0.45, rot=-0.1)
    else:
        rrect(ctx, 10, 10, w - 20, h - 20, (h - 20) * 0.42)
        fill_stroke(ctx, linear(0, 10, 0, h - 10, [(0, "veil"), (1, "shade")]), width=5)


def text_button(out, stem, caption):
    for hovered in (False, True):
        surf, ctx = canvas(BUTTON_W, BUTTON_H)
        _plaque(ctx, BUTTON_W, BUTTON_H, hovered)
        fill = linear(0, 30, 0, 85, [(0, "white"), (1, "#ffe9a8")]) if hovered else "mist"
        title_text(ctx, caption, 56, BUTTON_W / 2.0, 75, fill, width=4, shadow=hovered)
        save(surf, _p(out, "B_%s_%s" % (stem, "Hover" if hovered else "Idle")))


def _note(ctx, cx, cy, fill):
    ellipse(ctx, cx - 12, cy + 18, 13, 10, -0.4)
    fill_stroke(ctx, fill, width=4)
    ctx.new_path()
    ctx.move_to(cx, cy + 16)
    ctx.line_to(cx, cy - 26)
    ctx.curve_to(cx + 10, cy - 18, cx + 22, cy - 16, cx + 20, cy - 2)
    set_src(ctx, "ink")
    ctx.set_line_width(6)
    ctx.stroke()


def _bell(ctx, cx, cy, fill):
    ctx.new_path()
    ctx.move_to(cx - 24, cy + 16)
    ctx.curve_to(cx - 20, cy - 4, cx - 20, cy - 26, cx, cy - 28)
    ctx.curve_to(cx + 20, cy - 26, cx + 20, cy - 4, cx + 24, cy + 16)
    ctx.close_path()
    fill_stroke(ctx, fill, width=4)
    ellipse(ctx, cx, cy + 20, 7, 6)
    fill_stroke(ctx, fill, width=4)


def _sparkles(ctx, cx, cy, fill):
    for (dx, dy, r) in ((-8, 4, 20), (16, -16, 11), (14, 20, 8)):
        star(ctx, cx + dx, cy + dy, r, r * 0.35, n=4, rot=0)
        fill_stroke(ctx, fill, width=3)


# (file stem, symbol) of the round buttons beside the volume sliders.
ICON_BUTTONS = [("Music", _note), ("Sounds", _bell), ("Effects", _sparkles)]


def icon_button(out, stem, symbol):
    for hovered in (False, True):
        surf, ctx = canvas(ICON, ICON)
        c = ICON / 2.0
        if hovered:
            glow(ctx, c, c, c, "lemon", 0.5)
            ellipse(ctx, c, c, c - 12, c - 12)
            fill_stroke(ctx, radial(c - 12, c - 14, 4, c, [(0, "#ffd27a"), (1, "amber_dk")]), width=5)
        else:
            ellipse(ctx, c, c, c - 12, c - 12)
            fill_stroke(ctx, linear(0, 12, 0, ICON - 12, [(0, "veil"), (1, "shade")]), width=5)
        symbol(ctx, c, c, "white" if hovered else "mist")
        save(surf, _p(out, "B_%s_%s" % (stem, "Hover" if hovered else "Idle")))


def pointer(out):
    surf, ctx = canvas(80, 80)
    glow(ctx, 40, 40, 38, "lemon", 0.55)
    star(ctx, 42, 40, 30, 12, round_=1, rot=0.0)
    fill_stroke(ctx, radial(36, 34, 2, 30, [(0, "#fff7c0"), (1, "lemon")]), width=4)
    ellipse(ctx, 37, 37, 3, 4.5)
    set_src(ctx, "ink")
    ctx.fill()
    ellipse(ctx, 48, 37, 3, 4.5)
    ctx.fill()
    save(surf, _p(out, "Menu_Pointer"))


def slider(out):
    surf, ctx = canvas(250, 24)
    rrect(ctx, 3, 3, 244, 18, 9)
    fill_stroke(ctx, linear(0, 3, 0, 21, [(0, "night2"), (1, "night0")]), width=4)
    rrect(ctx, 8, 7, 234, 5, 2.5)
    ctx.set_source_rgba(*col("teal", 0.8))
    ctx.fill()
    save(surf, _p(out, "Volume_Bar"))
    surf, ctx = canvas(60, 60)
    glow(ctx, 30, 30, 29, "amber", 0.4)
    ellipse(ctx, 30, 30, 19, 19)
    fill_stroke(ctx, radial(24, 23, 2, 20, [(0, "#ffe0a0"), (1, "amber_dk")]), width=4)
    highlight(ctx, 24, 23, 6, 4, 0.6)
    save(surf, _p(out, "Volume_Ball"))


def dim(out):
    """A veil laid over the paused game; stretched over the whole view."""
    surf, ctx = canvas(16, 16)
    ctx.set_source_rgba(*col("night0", 0.62))
    ctx.paint()
    save(surf, _p(out, "Menu_Dim"))


def _panel(ctx, w, h, rng, title, title_fill):
    rrect(ctx, 14, 14, w - 28, h - 28, 60)
    fill_stroke(ctx, linear(0, 14, 0, h - 14, [(0, "night2"), (1, "night1")]), width=7)
    ctx.save()
    rrect(ctx, 14, 14, w - 28, h - 28, 60)
    ctx.clip()
    stars(ctx, w, h, rng, n=60, ymax=1.0, a=0.3)
    ctx.restore()
    rrect(ctx, 34, 34, w - 68, h - 68, 44)
    ctx.set_source_rgba(*col("mist", 0.35))
    ctx.set_line_width(3)
    ctx.stroke()
    title_text(ctx, title, 120, w / 2.0, 170, title_fill, width=7)


def pause_panel(out):
    w, h = 1100, 1000
    rng = rng_for("pause_panel")
    surf, ctx = canvas(w, h)
    _panel(ctx, w, h, rng, "Paused", linear(0, 70, 0, 180, [(0, "teal_lt"), (1, "teal")]))
    for (sx, sy, r) in ((150, 110, 18), (950, 120, 24), (880, 60, 11)):
        star(ctx, sx, sy, r, r * 0.42, round_=1)
        fill_stroke(ctx, "lemon", width=4)
    save(surf, _p(out, "Pause_Panel"))


def game_over_panel(out):
    w, h = 1000, 760
    rng = rng_for("game_over_panel")
    surf, ctx = canvas(w, h)
    _panel(ctx, w, h, rng, "Game Over", linear(0, 70, 0, 180, [(0, "#ff8f7e"), (1, "coral_dk")]))
    # an empty heart under the title: the lives are spent
    heart(ctx, w / 2.0, 268, 80)
    fill_stroke(ctx, "shade", width=5)
    save(surf, _p(out, "GameOver_Panel"))


KEYBOARD = [("Move", "W  A  S  D"), ("Shoot", "Space"), ("Change weapon", "Left / Right"),
            ("Special ability", "Down"), ("Pause", "Esc")]
GAMEPAD = [("Move", "Stick / D-pad"), ("Shoot", "A"), ("Change weapon", "LB / RB"), ("Special ability", "Y"),
           ("Pause", "Start")]


def _sheet_column(ctx, x, y, heading, rows):
    title_text(ctx, heading, 74, x, y, linear(0, y - 60, 0, y, [(0, "#ffe9a8"), (1, "amber")]), width=5)
    for i, (action, keys) in enumerate(rows):
        ry = y + 80 + i * 70
        title_text(ctx, action, 46, x - 30, ry, "mist", width=3, align="right", shadow=False)
        title_text(ctx, keys, 46, x + 30, ry, "white", width=3, align="left", shadow=False)


def _charges_note(ctx, y):
    """How the special ability is charged: the mana pickup, and the bolts it lights in the HUD."""
    def at(x, top, scale, draw):
        ctx.save()
        ctx.translate(x, top)
        ctx.scale(scale, scale)
        draw()
        ctx.restore()
    at(300, y - 62, 1.1, lambda: pickup(ctx, "Mana"))
    title_text(ctx, "Special ability charges: break a box showing this bubble and catch it.", 40, 440, y,
               "lemon", width=3, align="left", shadow=False)
    title_text(ctx, "One charge per bubble, up to three, lit under the hearts:", 36, 440, y + 50, "mist", width=3,
               align="left", shadow=False)
    for k in range(3):
        at(1240 + k * 56, y + 2, 0.75, lambda lit=k < 2: ray(ctx, lit))


def controls_screen(out):
    w, h = 1920, 1080
    rng = rng_for("controls_screen")
    surf, ctx = canvas(w, h)
    sky(ctx, w, h, "night0", "night1", "veil", 0.85)
    stars(ctx, w, h, rng, n=200, ymax=0.9)
    moon(ctx, 1815, 130, 70)
    for k in range(5):
        cloud(ctx, rng.uniform(0, w), rng.uniform(700, 1000), rng.uniform(380, 700), rng.uniform(70, 120), rng,
              "veil", 0.45)
    # the paper sheet of the storybook
    rrect(ctx, 210, 60, 1500, 850, 50)
    fill_stroke(ctx, linear(0, 60, 0, 910, [(0, "night2"), (1, "shade")]), width=7)
    rrect(ctx, 236, 86, 1448, 798, 36)
    ctx.set_source_rgba(*col("mist", 0.3))
    ctx.set_line_width(3)
    ctx.stroke()
    title_text(ctx, "Controls", 120, w / 2.0, 200, linear(0, 100, 0, 210, [(0, "mist"), (1, "fog")]), width=7)
    _sheet_column(ctx, 610, 310, "Keyboard", KEYBOARD)
    _sheet_column(ctx, 1330, 310, "Gamepad", GAMEPAD)
    ctx.move_to(w / 2.0, 260)
    ctx.line_to(w / 2.0, 690)
    ctx.set_source_rgba(*col("mist", 0.3))
    ctx.set_line_width(3)
    ctx.stroke()
    _charges_note(ctx, 768)
    title_text(ctx, "Menus: arrows or D-pad, Enter or A", 36, w / 2.0, 872, "fog", width=3, shadow=False)
    vignette(ctx, w, h, 0.5)
    save(surf, _p(out, "Controls_BG"))


def build(out):
    for stem, caption in TEXT_BUTTONS:
        text_button(out, stem, caption)
    for stem, symbol in ICON_BUTTONS:
        icon_button(out, stem, symbol)
    pointer(out)
    slider(out)
    dim(out)
    pause_panel(out)
    game_over_panel(out)
    controls_screen(out)

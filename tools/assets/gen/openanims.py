"""Animations of the opening chain. The comic's times follow the comic level's "LevelTime" of 15 s."""
from .anims import delayed, loop, write_anim

COMIC_STARTS = (0.4, 3.8, 7.4, 11.0)
COMIC_END = 40.0   # longer than the level, so a panel never wraps back to empty


def build(out):
    write_anim(out, "Splash_Flame", loop(["Splash_Flame_%02d.png" % i for i in range(4)], 0.12))
    write_anim(out, "Splash_Star", loop(["Splash_Star_%02d.png" % i for i in range(4)], 0.2))
    write_anim(out, "Splash_Gear", loop(["Splash_Gear_%02d.png" % i for i in range(4)], 0.06))
    write_anim(out, "Title_Tovi", loop(["Title_Tovi_%02d.png" % i for i in range(4)], 0.22))
    for i, start in enumerate(COMIC_STARTS):
        frames = ["Comic_Panel%d_00.png" % (i + 1), "Comic_Panel%d_01.png" % (i + 1)]
        write_anim(out, "Comic_Panel%d" % (i + 1), delayed("Comic_Empty.png", start, frames, 0.45, COMIC_END))

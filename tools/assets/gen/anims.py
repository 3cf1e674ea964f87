"""Writes ".anim" files: a name and a list of frames, each a texture name and the time it ends."""
import os


def write_anim(out, name, frames, folder=""):
    """frames: list of (texture file name, end time in seconds), times ascending."""
    lines = ["<root>", '    <Name value="%s"/>' % name, "    <Animation>"]
    last = -1.0
    for tex, t in frames:
        assert t > last, "frame times must ascend in %s" % name
        last = t
        lines += ["        <Frame>", '            <Texture value="%s"/>' % tex,
                  '            <Time value="%.6f"/>' % t, "        </Frame>"]
    lines += ["    </Animation>", "</root>", ""]
    path = os.path.join(out, "Animations", folder, name + ".anim")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines))


def loop(textures, step):
    """One pass over the textures, each shown for step seconds."""
    return [(tex, step * (i + 1)) for i, tex in enumerate(textures)]


def delayed(hold_tex, start, textures, step, until):
    """hold_tex until start, then the textures in turn until the animation ends at until."""
    frames = [(hold_tex, start)]
    t = start
    i = 0
    while t + step <= until + 1e-9:
        t += step
        frames.append((textures[i % len(textures)], round(t, 6)))
        i += 1
    return frames

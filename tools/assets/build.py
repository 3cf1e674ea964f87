#!/usr/bin/python3
"""Builds every picture, sound, animation and the font under data/.

    /usr/bin/python3 tools/assets/build.py            write into data/
    /usr/bin/python3 tools/assets/build.py --out DIR  write into DIR
    /usr/bin/python3 tools/assets/build.py --check    build into a temporary folder and compare with data/

The output depends only on this folder and the Debian packages named in README.md, so two runs give
byte-identical files.
"""
import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

FONT_SRC = "/usr/share/fonts/opentype/kaushanscript/KaushanScript-Regular.otf"
FONT_LICENCE = "/usr/share/doc/fonts-kaushanscript/copyright"
GENERATED_EXT = (".png", ".wav", ".mp3", ".ttf", ".anim")
# Written by the game itself at every font load, never by this tool.
RUNTIME_FILES = {os.path.join("Fonts", "Pacifico.png")}

# (module, function) pairs; each writes its own files and can run in its own process.
TASKS = [
    ("gen.opening", "build"),
    ("gen.comic", "build"),
    ("gen.music", "build_menu"),
    ("gen.music", "build_transition"),
    ("gen.openanims", "build"),
    ("gen.background", "build"),
    ("gen.background", "build_later"),
    ("gen.music", "build_level1"),
    ("gen.music", "build_cave"),
    ("gen.music", "build_boss"),
    ("gen.player", "build_cannon"),
    ("gen.player", "build_bubble"),
    ("gen.player", "build_laser"),
    ("gen.player", "build_extra"),
    ("gen.hud", "build"),
    ("gen.menus", "build"),
    ("gen.enemies", "build_dogs"),
    ("gen.enemies", "build_spider"),
    ("gen.enemies", "build_darkness"),
    ("gen.enemies", "build_small"),
    ("gen.troll", "build"),
    ("gen.scoreplate", "build"),
    ("gen.effects", "build"),
    ("gen.sfx", "build_wav"),
    ("gen.sfx", "build_mp3"),
]


def _need(cond, msg):
    if not cond:
        sys.exit("build.py: " + msg)


def preflight():
    try:
        import cairo  # noqa: F401
    except ImportError:
        sys.exit("build.py: python3-cairo is missing (apt-get install python3-cairo); run with /usr/bin/python3")
    _need(shutil.which("lame"), "lame is missing (apt-get install lame)")
    _need(os.path.exists(FONT_SRC), "fonts-kaushanscript is missing (apt-get install fonts-kaushanscript)")
    fc = subprocess.run(["fc-match", "-f", "%{file}", "Kaushan Script"], capture_output=True, text=True)
    _need(fc.returncode == 0 and fc.stdout.endswith("KaushanScript-Regular.otf"),
          "fontconfig does not resolve 'Kaushan Script' to the Debian font")


def _run(task, out):
    import importlib
    getattr(importlib.import_module(task[0]), task[1])(out)
    return task


def copy_font(out):
    dst = os.path.join(out, "Fonts")
    os.makedirs(dst, exist_ok=True)
    shutil.copyfile(FONT_SRC, os.path.join(dst, "Pacifico.ttf"))
    shutil.copyfile(FONT_LICENCE, os.path.join(dst, "Pacifico-LICENSE.txt"))


def build(out, jobs):
    preflight()
    os.makedirs(out, exist_ok=True)
    copy_font(out)
    with ProcessPoolExecutor(max_workers=jobs) as ex:
        for f in [ex.submit(_run, t, out) for t in TASKS]:
            f.result()


def generated_files(root):
    found = set()
    for d, _, files in os.walk(root):
        for f in files:
            rel = os.path.relpath(os.path.join(d, f), root)
            if f.endswith(GENERATED_EXT) or rel == os.path.join("Fonts", "Pacifico-LICENSE.txt"):
                found.add(rel)
    return found - RUNTIME_FILES


def check(jobs):
    data = os.path.join(ROOT, "data")
    with tempfile.TemporaryDirectory() as tmp:
        fresh = os.path.join(tmp, "data")
        build(fresh, jobs)
        want = generated_files(fresh)
        have = generated_files(data)
        bad = []
        for rel in sorted(want - have):
            bad.append("missing in data/: " + rel)
        for rel in sorted(have - want):
            bad.append("not made by the generator: data/" + rel)
        for rel in sorted(want & have):
            if not filecmp.cmp(os.path.join(fresh, rel), os.path.join(data, rel), shallow=False):
                bad.append("differs from its source: data/" + rel)
        if bad:
            print("\n".join(bad))
            print("asset check failed: run /usr/bin/python3 tools/assets/build.py and commit data/")
            return 1
        print("asset check: %d generated files match" % len(want))
        return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "data"))
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    a = ap.parse_args()
    if a.check:
        sys.exit(check(a.jobs))
    build(os.path.abspath(a.out), a.jobs)


if __name__ == "__main__":
    main()

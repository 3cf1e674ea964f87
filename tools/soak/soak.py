#!/usr/bin/python3
"""Soak: the real game (normally its sanitizer build) under a private Xvfb, driven for a given time
by seeded random input from the README's controls. The input favours play: fire is held most of
the time, movement and weapon switches are frequent, Escape is rare (and only tapped) and a pause
is left at once, and the game's debug keys (Tab+1 a life and a special-ability use, Tab+2 a weapon
upgrade) keep the player alive and strong so that the run travels the chain of levels and bosses.
Until it has travelled the chain once, the comic is skipped and the title, controls and
game-over menus are left by their top-left button (Start, Start, Restart); after that the menus
get random keys like the rest. It reports the levels it entered and the bosses it beat.

Fails on any sanitizer report, on a non-zero exit status, on a game that does not quit on
Alt+F4 (or the chosen way) at the end, on resident memory that keeps growing within one level,
and on a level of the chain not entered or a boss not beaten. A run that ends early (the menu's
exit button) is checked the same way and the game is started again until the time is up.

Usage: soak.py [--game build/sanitize/gloomveil] [--seconds 720] [--seed N] [--quit alt-f4]
               [--growth-mb 24] [--out build/soak] [--displays 200-259]
Exit status: 0 passed, 1 failed, 77 a tool is missing.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# The README's controls, as xdotool key names, with how often each comes up. Alt+F4 is only
# sent at the end; F10 would flood the log with timings. Fire is also held by the driver itself.
# Left comes up more than right: enemies and bosses come from the right and the shots fly right,
# so a player who drifts to the right edge fires past them.
CONTROLS = [
    ("a", 8), ("d", 5), ("w", 8), ("s", 8),      # move, jump
    ("space", 6),                                 # fire, leave a loading screen
    ("Left", 3), ("Right", 3), ("Down", 5),       # weapons, special ability
    ("Up", 1), ("Return", 3),                     # menus
    ("Escape", 0.3),                              # pause and back, skip the comic
    ("ctrl+f", 0.3), ("F4", 0.3), ("F7", 0.3), ("F8", 0.3),
]
# The debug keys, each pressed about this often (seconds).
DEBUG_KEYS = [("Tab+1", 1.0), ("Tab+2", 1.5)]
TAPPED = {"Escape"}
# The levels of the game in the order a player meets them.
CHAIN = ["Start_Scene", "TransitionStart_1", "Level_1", "Transition1_2", "Level_2", "You Win Fake",
         "Level_3", "You Win", "Credits"]
# Each boss with its level and the level its defeat leads to: only the boss's end leaves its level
# for that one.
BOSSES = [("the dogs", "Level_1", "Transition1_2"), ("the spider", "Level_2", "You Win Fake"),
          ("the darkness", "Level_3", "You Win")]
# Screens that open within a level and do not leave it.
OVERLAYS = {"Pause", "Game Over"}
# Left at once by a tap of Escape: the pause, and the comic (skipped).
LEFT_BY_ESCAPE = {"Pause", "InitialComic"}
# Menus left by their top-left button until the chain is travelled: Up and Left reach it on the
# vertical title and on the horizontal controls and game-over screens alike.
MENUS_GOING_ON = {"Start_Scene", "Control_Scene", "Game Over"}

# The game fills its full-screen window on one rasterizer thread (see session.sanitizer_env): at
# 1920x1080 the sanitizer build draws about 20 frames a second, and as the game moves one step a
# frame it plays at a third of its speed; at a quarter of the pixels it plays at full speed.
SCREEN = "960x540"
SETTLE_SECONDS = 5.0    # after a level's files are opened: loading, first allocations
WINDOW_SECONDS = 10.0   # each end of a level's stretch compared by its lowest sample
MIN_STRETCH = 30.0      # shorter stretches say nothing about growth


def level_of(name):
    """The level a file belongs to when the game opens it while entering that level."""
    for suffix in (".scene", ".reslist"):
        if name.endswith(suffix):
            return name[: -len(suffix)]
    return None


def growth_failures(stretches, limit_kb):
    """Stretches of one level whose resident memory rose by more than the limit from their start
    to their end, each end taken at its lowest sample so that passing peaks do not count."""
    failures = []
    for level, samples in stretches:
        if not samples:
            continue
        start = samples[0][0] + SETTLE_SECONDS
        end = samples[-1][0]
        if end - start < MIN_STRETCH:
            continue
        early = [kb for t, kb in samples if start <= t < start + WINDOW_SECONDS]
        late = [kb for t, kb in samples if t > end - WINDOW_SECONDS]
        if early and late and min(late) - min(early) > limit_kb:
            failures.append(f"{level}: resident memory grew from {min(early)} kB to {min(late)} kB "
                            f"over {end - start:.0f} s")
    return failures


class Driver:
    """Seeded random presses and holds of the controls, fire held between them."""

    def __init__(self, game, rng, chain_done):
        self.game = game
        self.rng = rng
        self.names = [name for name, _ in CONTROLS]
        self.weights = [weight for _, weight in CONTROLS]
        self.held = {}  # key name -> release time
        self.next_debug = {name: time.time() + every for name, every in DEBUG_KEYS}
        self.scene = None
        self.left = False  # the scene was already left by Escape
        self.chain_done = chain_done

    def entered(self, scene):
        """Told of each scene file the game opens."""
        self.scene, self.left = scene, False
        if scene == CHAIN[-1]:
            self.chain_done = True

    def step(self):
        now = time.time()
        for name, until in list(self.held.items()):
            if now >= until:
                self.game.keyup(name)
                del self.held[name]
        if self.scene in LEFT_BY_ESCAPE and not self.left:
            self.left = True
            self.game.key("Escape", hold=0.1)
            return 0.3
        if self.scene in MENUS_GOING_ON and not self.chain_done:
            # Apart, so that each press has an update of its own: the menu takes one a frame.
            for name in ("Up", "Left", "Return"):
                self.game.key(name, hold=0.1)
                time.sleep(0.1)
            return 0.5
        for name, every in DEBUG_KEYS:
            if now >= self.next_debug[name]:
                self.game.key(name, hold=0.05)
                self.next_debug[name] = now + self.rng.uniform(0.5, 1.5) * every
        if "space" not in self.held and self.rng.random() < 0.8:
            self.game.keydown("space")
            self.held["space"] = now + self.rng.uniform(1.0, 4.0)
        name = self.rng.choices(self.names, self.weights)[0]
        roll = self.rng.random()
        if "+" in name or name in TAPPED or roll < 0.6:
            self.game.key(name, hold=self.rng.uniform(0.005, 0.15))  # taps, some under a frame
        elif name not in self.held:
            self.game.keydown(name)
            self.held[name] = now + self.rng.uniform(0.2, 2.5)
        return self.rng.uniform(0.03, 0.4)

    def release_all(self):
        for name in self.held:
            self.game.keyup(name)
        self.held.clear()


def chain_report(entered):
    """The levels of the chain not entered and the bosses not beaten, from the (time, level)
    entries in order; a boss counts as beaten when its level was followed by the one its defeat
    leads to, pauses and game-over screens aside."""
    names = [name for _, name in entered]
    missed = [level for level in CHAIN if level not in names]
    played = [entry for entry in entered if entry[1] not in OVERLAYS]
    beaten, unbeaten = [], []
    for boss, level, after in BOSSES:
        when = next((b[0] for a, b in zip(played, played[1:]) if a[1] == level and b[1] == after), None)
        if when is None:
            unbeaten.append(boss)
        else:
            beaten.append((boss, when))
    return missed, beaten, unbeaten


def run_once(args, display, rng, deadline, index, failures, stretches, entered, started):
    """One start of the game until the deadline or its own exit; returns False to stop."""
    log = os.path.join(args.out, f"game-{index}.log")
    game = session.Game(args.game, REPO, display, session.sanitizer_env(REPO), log)
    try:
        if not game.wait_for_window(120):
            tail = game.output().strip().splitlines()[-5:]
            failures.append(f"run {index}: no window within 120 s on display {display.name} "
                            f"(game {'still running' if game.alive() else 'gone'}; log {log}: "
                            + " | ".join(tail) + ")")
            return False
        driver = Driver(game, rng, any(level == CHAIN[-1] for _, level in entered))
        level, samples = "(start)", []
        next_sample = 0.0
        while time.time() < deadline and game.alive():
            pause = driver.step()
            until = time.time() + pause
            while time.time() < until:
                for name in game.watch(max(0.0, min(until, next_sample) - time.time())):
                    opened = level_of(name)
                    if name.endswith(".scene"):
                        driver.entered(opened)
                        entered.append((time.time() - started, opened))
                        if opened != "Pause":
                            print(f"  {time.time() - started:5.0f} s  {opened}", flush=True)
                    # The pause opens within a level: its stretch goes on.
                    if opened and opened != level and opened != "Pause":
                        stretches.append((level, samples))
                        level, samples = opened, []
                if time.time() >= next_sample:
                    kb = game.rss_kb()
                    if kb:
                        samples.append((time.time(), kb))
                    next_sample = time.time() + 1.0
        driver.release_all()
        stretches.append((level, samples))
        # What the screen showed last, for the report.
        subprocess.run(["import", "-window", "root", os.path.join(args.out, f"game-{index}-end.png")],
                       env=display.env(), stderr=subprocess.DEVNULL)

        ended_by_itself = not game.alive()
        if not ended_by_itself:
            game.quit(args.quit)
            status = game.wait(60)
            if status is None:
                failures.append(f"run {index}: the game did not quit on {args.quit} within 60 s")
                game.quit("sigterm")
                status = game.wait(30)
        else:
            status = game.wait(0)
        game.kill()
        reports = session.sanitizer_lines(game.output())
        if reports:
            failures.append(f"run {index}: sanitizer report in {log}:\n  " + "\n  ".join(reports[:20]))
        if status != 0:
            failures.append(f"run {index}: exit status {status} (log {log})")
        peak = max((kb for _, kb in samples), default=0)
        how = "ended by itself (a menu's exit)" if ended_by_itself else f"quit with {args.quit}"
        print(f"run {index}: {how}, exit status {status}, last level {level}, peak {peak} kB", flush=True)
        return ended_by_itself and not failures
    finally:
        game.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(REPO, "build", "sanitize", "gloomveil"))
    parser.add_argument("--seconds", type=float, default=720.0)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--quit", choices=["alt-f4", "close", "sigterm"], default="alt-f4")
    parser.add_argument("--growth-mb", type=float, default=24.0)
    parser.add_argument("--out", default=os.path.join(REPO, "build", "soak"))
    parser.add_argument("--displays", default="200-259", help="the X display numbers it may take, FIRST-LAST")
    args = parser.parse_args()
    first, last = (int(n) for n in args.displays.split("-"))

    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is not installed")
            return 77
    if not os.access(args.game, os.X_OK):
        print(f"FAIL: no game binary at {args.game}")
        return 1
    seed = args.seed if args.seed is not None else int(time.time())
    print(f"soak: {args.game} for {args.seconds:.0f} s, seed {seed}", flush=True)
    os.makedirs(args.out, exist_ok=True)
    rng = random.Random(seed)

    failures, stretches, entered = [], [], []
    displays = [session.Display(first, last + 1, SCREEN)]
    try:
        started = time.time()
        deadline = started + args.seconds
        index = 1
        while True:
            carry_on = run_once(args, displays[-1], rng, deadline, index, failures, stretches, entered, started)
            # A game that never showed a window on the first start may have met a display the
            # machine does not let it reach (another server answering for the same number): it
            # gets one more start on a display of another number, kept apart by holding the first.
            if index == 1 and not stretches and len(displays) == 1 and failures:
                print("soak: " + failures.pop() + "; starting again on another display", flush=True)
                displays.append(session.Display(first, last + 1, SCREEN))
                started = time.time()
                deadline = started + args.seconds
                index += 1
                continue
            if not carry_on or time.time() >= deadline:
                break
            index += 1
    finally:
        for display in displays:
            display.close()

    failures += growth_failures(stretches, args.growth_mb * 1024)
    for level, samples in stretches:
        if samples:
            kbs = [kb for _, kb in samples]
            print(f"  {level}: {samples[-1][0] - samples[0][0]:.0f} s, {min(kbs)}-{max(kbs)} kB")
    missed, beaten, unbeaten = chain_report(entered)
    entered_at = {}
    for t, level in entered:
        entered_at.setdefault(level, t)
    print("levels of the chain first entered: " +
          ", ".join(f"{level} at {entered_at[level]:.0f} s" for level in CHAIN if level in entered_at))
    print("bosses beaten: " + (", ".join(f"{boss} at {t:.0f} s" for boss, t in beaten) if beaten else "none"))
    if missed or unbeaten:
        failures.append("the chain was not travelled: " + ", ".join(
            (["levels not entered: " + ", ".join(missed)] if missed else []) +
            (["bosses not beaten: " + ", ".join(unbeaten)] if unbeaten else [])))
    for failure in failures:
        print("FAIL: " + failure)
    print("PASS" if not failures else f"FAILED (seed {seed})")
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""The shipped game quits from its nested loops: each run plays from the start to a screen (the
title, the loading screen's "press Space" wait, level 1, the pause, or the game over after
standing still in level 1 for as long as that takes) the way a player does, quits
there by Alt+F4, the window's close or SIGTERM, and must exit with status 0 and no sanitizer
report. Runs go side by side, each on its own Xvfb.

Usage: quit_binary.py BUILD_DIR [SCREEN:HOW ...]
       (default: pause:alt-f4 loading:alt-f4 loading:close pause:sigterm gameover:close)
Screenshots of the moment before each quit go to BUILD_DIR/e2e/quit-SCREEN-HOW.png.
Exit status: 0 passed, 1 failed, 77 a tool is missing.
"""
import os
import shutil
import subprocess
import sys
import threading
import time

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "soak"))
import session  # noqa: E402

SCREENS = ("title", "loading", "level", "pause", "gameover")
STEP_LIMIT = 120  # seconds any one step of the way may take on a loaded machine
# Seconds from the quit to the exit: a released build takes well under one, a sanitizer build's
# exit a few; a loop that missed the quit never ends.
QUIT_LIMIT = 20
# Runs pick their display numbers one at a time: a number is taken once its server is up.
DISPLAY_LOCK = threading.Lock()


class Failed(Exception):
    pass


def until_opened(game, name, press=None, every=1.0, limit=STEP_LIMIT):
    """Waits until the game opens the file, pressing a key now and then meanwhile."""
    deadline = time.time() + limit
    next_press = time.time() + every
    while time.time() < deadline:
        if not game.alive():
            raise Failed(f"the game exited while waiting for {name}")
        if name in game.watch(0.1):
            return
        if press and time.time() >= next_press:
            game.key(press, hold=0.1)
            next_press = time.time() + every
    raise Failed(f"{name} was not opened within {limit} s")


def until_quiet(game, seconds):
    """Waits until the game has opened no file for the given time: its loads are done."""
    deadline = time.time() + STEP_LIMIT
    while time.time() < deadline:
        game.watch(0.1)
        if time.time() - game.levels.last_open >= seconds:
            return
    raise Failed("the game kept loading")


def play_to(game, screen):
    until_opened(game, "InitialComic.scene")
    until_opened(game, "Start_Scene.scene", press="Escape")  # skips the comic
    if screen == "title":
        time.sleep(1.0)
        return
    time.sleep(1.0)
    until_opened(game, "TransitionStart_1.scene", press="Return")  # the menu's start button
    until_opened(game, "Level_1.reslist")
    until_quiet(game, 3.0)  # every file loaded: the "press Space" wait
    if screen == "loading":
        return
    until_opened(game, "Level_1.scene", press="space")
    time.sleep(2.0)
    if screen == "level":
        return
    if screen == "gameover":
        # Standing still in the first wave until the last heart is gone.
        until_opened(game, "Game Over.scene", limit=600)
        time.sleep(1.0)
        return
    until_opened(game, "Pause.scene", press="Escape")
    time.sleep(1.0)


def run(build, screen, how, results):
    name = f"{screen}-{how}"
    out = os.path.join(build, "e2e")
    display = None
    game = None
    try:
        with DISPLAY_LOCK:
            display = session.Display()
        # Starting is real_binary.sh's business; a start that shows no window is tried once more
        # so that this case speaks about quitting.
        for attempt in (1, 2):
            game = session.Game(os.path.join(build, "gloomveil"), REPO, display, session.sanitizer_env(REPO),
                                os.path.join(out, f"quit-{name}.log"))
            if game.wait_for_window(STEP_LIMIT):
                break
            status = game.wait(0)
            output = game.output()[-600:]
            game.close()
            game = None
            if attempt == 2:
                raise Failed(f"no window (exit status {status}); output: {output}")
            print(f"{name}: no window on the first start (exit status {status}); starting again", flush=True)
        play_to(game, screen)
        subprocess.run(["import", "-window", "root", os.path.join(out, f"quit-{name}.png")],
                       env=display.env(), stderr=subprocess.DEVNULL)
        started = time.time()
        game.quit(how)
        status = game.wait(QUIT_LIMIT)
        if status is None:
            raise Failed(f"still running {QUIT_LIMIT} s after {how}")
        reports = session.sanitizer_lines(game.output())
        if reports:
            raise Failed("sanitizer report:\n  " + "\n  ".join(reports[:20]))
        if status != 0:
            raise Failed(f"exit status {status}; last output: {game.output()[-600:]}")
        results[name] = f"PASS: quit from the {screen} by {how} in {time.time() - started:.1f} s"
    except Failed as failure:
        results[name] = f"FAIL: {screen} by {how}: {failure}"
    except Exception as error:  # a broken tool must fail the case, not hang it
        results[name] = f"FAIL: {screen} by {how}: {type(error).__name__}: {error}"
    finally:
        if game:
            game.close()
        if display:
            display.close()


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 1
    build = os.path.abspath(sys.argv[1])
    pairs = sys.argv[2:] or ["pause:alt-f4", "loading:alt-f4", "loading:close", "pause:sigterm", "gameover:close"]
    for tool in ("Xvfb", "xdotool", "import"):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is not installed")
            return 77
    os.makedirs(os.path.join(build, "e2e"), exist_ok=True)
    results = {}
    threads = []
    for pair in pairs:
        screen, _, how = pair.partition(":")
        if screen not in SCREENS or how not in ("alt-f4", "close", "sigterm"):
            print(f"FAIL: unknown case {pair}")
            return 1
        thread = threading.Thread(target=run, args=(build, screen, how, results))
        thread.start()
        threads.append(thread)
    for thread in threads:
        thread.join()
    for line in results.values():
        print(line)
    failed = any(line.startswith("FAIL") for line in results.values())
    return 1 if failed or len(results) != len(pairs) else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Many starts of the shipped game in a row. Each start must show its window and enter the first
splash screen (it opens that level's scene), and none may begin a pause by itself: nobody presses
a key, so the pause and game-over scenes are never opened. Starts run a few at a time on one
display that they share, as programs share a desktop; then each game is ended by SIGTERM and must
exit with status 0.

Usage: startup_binary.py BUILD_DIR [STARTS [AT_ONCE]]   (default 50 starts, 5 at once)
Exit status: 0 passed, 1 failed, 77 a tool is missing.
"""
import os
import shutil
import sys
import threading
import time

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "soak"))
import session  # noqa: E402

FIRST_SCENE = "ScreenHalvern.scene"
PAUSE_SCENES = ("Pause.scene", "Game Over.scene")
WATCH_AFTER_SPLASH = 3.0  # seconds a start is watched for a pause once its splash is entered
STEP_LIMIT = 60


def one_start(build, display, number, results):
    log = os.path.join(build, "e2e", f"startup-{number}.log")
    env = {"SDL_AUDIODRIVER": "dummy"}
    if "sanitize" in os.path.basename(build.rstrip("/")):
        env = session.sanitizer_env(REPO)
        # Ended seconds after it started, while its loads may still run on worker threads, the
        # leak check at exit sometimes trips over them; leaks are the soak's and quit tests' part.
        env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"].replace("detect_leaks=1", "detect_leaks=0")
    game = session.Game(os.path.join(build, "gloomveil"), REPO, display, env, log)
    try:
        if not game.wait_for_window(STEP_LIMIT):
            results[number] = f"FAIL: start {number}: no window (exit status {game.wait(0)}): {game.output()[-400:]}"
            return
        deadline = time.time() + STEP_LIMIT
        while time.time() < deadline and FIRST_SCENE not in {name for _, name in game.opened}:
            game.watch(0.1)
        opened = [name for _, name in game.opened]
        if FIRST_SCENE not in opened:
            results[number] = f"FAIL: start {number}: the first splash was not entered; opened {opened[-5:]}"
            return
        until = time.time() + WATCH_AFTER_SPLASH
        while time.time() < until:
            game.watch(0.1)
        paused = [name for _, name in game.opened if name in PAUSE_SCENES]
        if paused:
            results[number] = f"FAIL: start {number}: began {paused[0]} with no key pressed"
            return
        game.quit("sigterm")
        status = game.wait(30)
        if status != 0:
            results[number] = f"FAIL: start {number}: exit status {status} after SIGTERM: {game.output()[-400:]}"
            return
        reports = session.sanitizer_lines(game.output())
        if reports:
            results[number] = f"FAIL: start {number}: sanitizer report: {reports[0]}"
            return
        results[number] = "PASS"
    except Exception as error:  # a broken tool must fail the start, not hang the run
        results[number] = f"FAIL: start {number}: {type(error).__name__}: {error}"
    finally:
        game.close()


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 1
    build = os.path.abspath(sys.argv[1])
    starts = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    at_once = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is not installed")
            return 77
    os.makedirs(os.path.join(build, "e2e"), exist_ok=True)
    display = session.Display(first=140, last=150)
    results = {}
    began = time.time()
    try:
        for first in range(0, starts, at_once):
            threads = [threading.Thread(target=one_start, args=(build, display, n, results))
                       for n in range(first, min(first + at_once, starts))]
            for thread in threads:
                thread.start()
            for thread in threads:
                thread.join()
    finally:
        display.close()
    failures = [results.get(n, f"FAIL: start {n}: no result") for n in range(starts)]
    failures = [line for line in failures if line != "PASS"]
    for line in failures:
        print(line)
    print(f"{starts - len(failures)} of {starts} starts entered the first splash without a pause "
          f"({time.time() - began:.0f} s, {at_once} at once on {display.name})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env bash
# The shipped game under X: starts the binary, waits for its window, takes two screenshots of
# the root window some seconds apart (they must show art and differ), closes the game with
# Alt+F4 and expects exit status 0. Also measures the time from start to the first drawn frame
# and the game's peak resident memory.
#
# Usage: real_binary.sh [build dir]   (default: $GLOOM_TEST_BINARY_DIR)
# Artifacts in <build dir>/e2e: real-1.png, real-2.png, real-game.log, real-binary.txt.
# Exit status: 0 passed, 1 failed, 77 a tool is missing (the test is skipped).
set -uo pipefail
cd "$(dirname "$0")/../.."

BUILD="${1:-${GLOOM_TEST_BINARY_DIR:-}}"
GAME="$BUILD/gloomveil"
OUT="$BUILD/e2e"
TITLE="Tovi's Gloomveil"
GAME_LIMIT=150  # seconds the game may live at most (a sanitizer build on a busy machine is slow)

fail() { echo "FAIL: $*"; exit 1; }
note() { echo "$*"; echo "$*" >>"$OUT/real-binary.txt"; }

[ -n "$BUILD" ] && [ -x "$GAME" ] || fail "no game binary at '$GAME'"
for tool in Xvfb xdotool import identify compare timeout; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
mkdir -p "$OUT"
rm -f "$OUT"/real-*.png "$OUT/real-binary.txt" "$OUT/real-game.log"

# A display of our own: on the test command's shared display the windows of tests running in
# parallel would show up in root-window screenshots.
XVFB_PID=""
GAME_PID=""
TIMEOUT_PID=""
cleanup() {
  [ -n "$TIMEOUT_PID" ] && kill "$TIMEOUT_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for n in $(seq 140 199); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    break
  fi
done
[ -n "$XVFB_PID" ] || fail "no free display number for Xvfb"
for _ in $(seq 400); do
  [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && xdotool getmouselocation >/dev/null 2>&1 && break
  kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb on $DISPLAY did not start"
  sleep 0.05
done

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }
# Mean brightness and spread of a screenshot, 0 to 1.
mean_of() { identify -format '%[fx:mean]' "$1" 2>/dev/null; }
spread_of() { identify -format '%[fx:standard_deviation]' "$1" 2>/dev/null; }
above() { awk -v v="$1" -v t="$2" 'BEGIN { exit !(v > t) }'; }

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# A sanitizer build's leak report at exit would turn a clean quit into a failure; leaks are the
# unit tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

START=$(now)
timeout -k 5 "$GAME_LIMIT" "$GAME" >"$OUT/real-game.log" 2>&1 &
TIMEOUT_PID=$!

# The window, then the first frame: the root window stays black until the game draws.
WID=""
for _ in $(seq 600); do
  WID=$(xdotool search --name "$TITLE" 2>/dev/null | head -n 1)
  [ -n "$WID" ] && break
  kill -0 "$TIMEOUT_PID" 2>/dev/null || fail "the game exited before its window appeared: $(tail -n 5 "$OUT/real-game.log")"
  sleep 0.1
done
[ -n "$WID" ] || fail "no window named \"$TITLE\" within 60 s"
WINDOW_AT=$(elapsed "$START" "$(now)")
GAME_PID=$(xdotool getwindowpid "$WID" 2>/dev/null || cat "/proc/$TIMEOUT_PID/task/$TIMEOUT_PID/children" 2>/dev/null)
GAME_PID=${GAME_PID%% *}

PROBE="$OUT/real-probe.png"
FIRST_AT=""
for _ in $(seq 300); do
  import -window root -crop 480x270+720+405 "$PROBE" 2>/dev/null
  if above "$(mean_of "$PROBE")" 0.02; then
    FIRST_AT=$(elapsed "$START" "$(now)")
    break
  fi
  kill -0 "$TIMEOUT_PID" 2>/dev/null || fail "the game exited before it drew: $(tail -n 5 "$OUT/real-game.log")"
done
rm -f "$PROBE"
[ -n "$FIRST_AT" ] || fail "the game drew nothing"

# Two moments of the opening: the first splash screen, then a later one. The splash timers
# count frames, so on a slow machine the screens last longer: the second shot is retaken until
# the picture has moved on, for at most 30 s.
rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p'; }
sleep 1
import -window root "$OUT/real-1.png" || fail "first screenshot failed"
sleep 3
SHOT2_BY=$(awk -v t="$(now)" 'BEGIN { printf "%.0f", t + 30 }')
while :; do
  import -window root "$OUT/real-2.png" || fail "second screenshot failed"
  DIFF=$(rmse "$OUT/real-1.png" "$OUT/real-2.png")
  [ -n "$DIFF" ] && above "$DIFF" 0.02 && break
  [ "$(date +%s)" -ge "$SHOT2_BY" ] && break
  kill -0 "$TIMEOUT_PID" 2>/dev/null || break
  sleep 1
done
SHOT2_AT=$(elapsed "$START" "$(now)")

PEAK_KB=""
[ -n "$GAME_PID" ] && PEAK_KB=$(awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status" 2>/dev/null)

status=0
for shot in "$OUT/real-1.png" "$OUT/real-2.png"; do
  mean=$(mean_of "$shot")
  spread=$(spread_of "$shot")
  if ! above "$mean" 0.02 || ! above "$spread" 0.02; then
    echo "FAIL: $(basename "$shot") is blank (mean $mean, spread $spread)"
    status=1
  fi
done
if [ -z "$DIFF" ] || ! above "$DIFF" 0.02; then
  echo "FAIL: the two screenshots do not differ (normalised RMSE '${DIFF}')"
  status=1
fi

# Alt+F4, held long enough for a frame to see both keys; sent again if a loaded machine missed it.
QUIT_AT=$(now)
for _ in 1 2 3; do
  xdotool windowfocus "$WID" 2>/dev/null
  xdotool key --delay 200 --window "$WID" alt+F4 2>/dev/null
  for _ in $(seq 30); do
    kill -0 "$TIMEOUT_PID" 2>/dev/null || break 2
    sleep 0.1
  done
done
wait "$TIMEOUT_PID"
EXIT_STATUS=$?
TIMEOUT_PID=""
QUIT_TOOK=$(elapsed "$QUIT_AT" "$(now)")
if [ "$EXIT_STATUS" -ne 0 ]; then
  [ "$EXIT_STATUS" -eq 124 ] || [ "$EXIT_STATUS" -eq 137 ] && echo "FAIL: the game did not quit on Alt+F4"
  echo "FAIL: exit status $EXIT_STATUS; last output: $(tail -n 5 "$OUT/real-game.log")"
  status=1
fi

note "window after ${WINDOW_AT} s"
note "first drawn frame after ${FIRST_AT} s"
note "peak resident memory ${PEAK_KB:-unknown} kB"
note "second screenshot after ${SHOT2_AT} s, differing by normalised RMSE ${DIFF:-?}"
note "quit ${QUIT_TOOK} s after Alt+F4 with exit status $EXIT_STATUS"
[ "$status" -eq 0 ] && echo "PASS" || echo "FAILED"
exit "$status"

#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite under a virtual display with
# the dummy audio driver: the Release build, then the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test

export SDL_AUDIODRIVER=dummy
export SDL_NO_SIGNAL_HANDLERS=1
XVFB_PID=""
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
      XVFB_PID=$!
      export DISPLAY=":$n"
      break
    fi
  done
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
fi
cleanup() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true; }
trap cleanup EXIT

JOBS="$(nproc)"
status=0

echo "== Generated assets match their sources"
bash tools/assets/check.sh || status=1

echo "== Release build and tests"
bash scripts/build.sh Release
(cd build/release && ctest --output-on-failure -j"$JOBS" --timeout 300) || status=1

echo "== Sanitizer build and tests (clang, with the fuzz target)"
CC=clang CXX=clang++ bash scripts/build.sh Sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOOM_SANITIZE=ON -DGLOOM_BENCH=OFF
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
# One rasterizer thread: the leak checker stops every thread at exit, and llvmpipe's worker
# threads make that racy.
export LP_NUM_THREADS=0
(cd build/sanitize && ctest --output-on-failure -j"$JOBS" --timeout 600) || status=1

echo "== Soak: fifteen minutes of random input on the sanitizer build of the game, through every level and boss"
timeout -k 10 1300 /usr/bin/python3 tools/soak/soak.py --seconds 900 --seed "${GLOOM_SOAK_SEED:-7}" || status=1

exit $status

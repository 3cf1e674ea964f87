#!/usr/bin/env bash
# Installs what the game needs, builds the game alone into build/play (without the tests,
# benchmarks and fuzz targets, so their packages need not be there) and runs it from the
# repository root. Arguments go to the game: play.sh --editor starts the level editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
# One core stays free so that the machine still answers while it builds.
jobs=$(( $(nproc) - 1 ))
[ "$jobs" -ge 1 ] || jobs=1
GLOOM_TARGET=gloomveil GLOOM_JOBS="$jobs" bash scripts/build.sh Play -DCMAKE_BUILD_TYPE=Release \
  -DGLOOM_TESTS=OFF -DGLOOM_BENCH=OFF -DGLOOM_FUZZ=OFF
exec ./build/play/gloomveil "$@"

#!/usr/bin/env bash
# Configures and builds into build/<name> (lower-cased). Usage: build.sh [Name] [cmake options...]
# The build type is Name unless the options set CMAKE_BUILD_TYPE themselves. GLOOM_TARGET builds
# one target instead of everything; GLOOM_JOBS caps the parallel jobs (every core by default).
set -euo pipefail
cd "$(dirname "$0")/.."
NAME="${1:-Release}"
shift || true
DIR="build/${NAME,,}"
cmake -S . -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE="$NAME" "$@" >/dev/null
cmake --build "$DIR" -j"${GLOOM_JOBS:-$(nproc)}" ${GLOOM_TARGET:+--target "$GLOOM_TARGET"}

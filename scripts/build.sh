#!/usr/bin/env bash
# Configures and builds into build/<type> (default Release).
set -euo pipefail
cd "$(dirname "$0")/.."
TYPE="${1:-Release}"
shift || true
DIR="build/${TYPE,,}"
cmake -S . -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE="$TYPE" "$@" >/dev/null
cmake --build "$DIR" -j"$(nproc)"

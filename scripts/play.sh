#!/usr/bin/env bash
# Installs what is needed, builds the game (not the tests) and runs it from the repository root.
# Arguments go to the game: play.sh --editor starts the level editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
GLOOM_TARGET=gloomveil bash scripts/build.sh Release
exec ./build/release/gloomveil "$@"

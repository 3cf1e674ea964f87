#!/usr/bin/env bash
# Installs what is needed, builds the game and runs it from the repository root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh Release
exec ./build/release/gloomveil

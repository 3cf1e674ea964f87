#!/usr/bin/env bash
# Installs the Debian packages one command needs. Usage: setup.sh [play|test]
#   play: what building and running the game needs.
#   test: the play packages plus the tests, benchmarks, sanitizer and fuzz build, asset generator
#         and the virtual display tools (the default).
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

# The game reads only ./data/ at run time: its font is a copy in data/Fonts, so no font package.
PLAY_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libglew-dev libtinyxml2-dev libstb-dev libimgui-dev libfreetype-dev libspng-dev
  libgl1-mesa-dri
)
TEST_PACKAGES=(
  git libegl1-mesa-dev libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
  xvfb xauth x11-utils xdotool imagemagick
  python3 python3-cairo lame fonts-kaushanscript fontconfig fonts-dejavu-core clang libclang-rt-14-dev
)

PROFILE="${1:-test}"
case "$PROFILE" in
  play) PACKAGES=("${PLAY_PACKAGES[@]}") ;;
  test) PACKAGES=("${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: setup.sh [play|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "setup.sh: not root and no sudo; install as root: ${missing[*]}" >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

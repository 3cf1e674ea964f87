#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its asset generator need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libglew-dev libtinyxml2-dev libstb-dev libimgui-dev libfreetype-dev libspng-dev
  libgl1-mesa-dri libegl1-mesa-dev libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
  xvfb xauth x11-utils xdotool imagemagick
  python3 python3-cairo lame fonts-kaushanscript fontconfig fonts-dejavu-core clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need. Safe to run again:
# quiet and quick when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format clang python3
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libbullet-dev librecast-dev nlohmann-json3-dev
  libglm-dev libepoxy-dev libsqlite3-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "error: run as root or install sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

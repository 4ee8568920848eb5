#!/usr/bin/env bash
# Installs the Debian packages Squishlab builds and tests with. Idempotent:
# quiet when everything is there; uses sudo only when not root.
set -euo pipefail

packages=(
    build-essential cmake pkg-config clang-format ccache
    libgtest-dev libgmock-dev libbenchmark-dev
    libyaml-cpp-dev libsqlite3-dev
    libbullet-dev libbox2d-dev
    libsdl2-dev libsdl2-ttf-dev libepoxy-dev libpng-dev fonts-dejavu-core
    libegl-mesa0 libgl1-mesa-dri xvfb xauth xdotool
    libcurl4-openssl-dev libssl-dev
    clang
    libfluidsynth-dev fluid-soundfont-gm
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

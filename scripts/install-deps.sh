#!/usr/bin/env bash
# Installs the Debian packages that building and testing Lumivex needs.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git patch
    clang libclang-rt-14-dev
    juce-modules-source fonts-inter
    libfreetype-dev libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev
    libasound2-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth openbox x11-utils xdotool imagemagick
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"

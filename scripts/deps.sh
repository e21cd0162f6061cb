#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12 (only what is missing).
set -euo pipefail
packages=(
  g++ clang libclang-rt-14-dev cmake pkg-config
  qt6-base-dev qt6-multimedia-dev libgl1-mesa-dev libxcb1-dev libxcb-shm0-dev
  libfluidsynth-dev fluid-soundfont-gm
  fonts-ipafont-gothic fonts-ipafont-mincho
  libgtest-dev libbenchmark-dev
  xvfb openbox xdotool x11-utils imagemagick python3
  pulseaudio pulseaudio-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

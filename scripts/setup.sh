#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, once.
# Fast and silent when everything is already there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config ninja-build
  qt6-base-dev libgl-dev libxcb1-dev
  libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont
  fonts-ipafont-gothic fonts-urw-base35
  libgtest-dev
  xvfb xauth xdotool openbox imagemagick x11-utils
  libx11-dev  # the real-window harness asks the X server directly
  appstream desktop-file-utils man-db  # the install test validates what it lays out
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# Recommends stay out: the SoundFont, otherwise only a Recommends, is named above.
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs, from Debian's packages, everything that building, playing and
# testing Gemora needs. Does nothing when all of it is installed already.
set -euo pipefail

packages=(
  build-essential cmake
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev libpulse-dev qt6-translations-l10n
  clang libclang-rt-14-dev clang-format python3
  xvfb xauth xdotool imagemagick openbox pulseaudio pulseaudio-utils
  dpkg-dev appstream desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Does nothing when all of them are present; safe to run any number of times.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libirrlicht-dev libgl-dev xvfb xauth xdotool libgl1-mesa-dri libglx-mesa0
  libx11-dev libxrandr-dev xdg-user-dirs xdg-utils
  libboost-dev libboost-filesystem-dev libboost-serialization-dev libboost-python-dev python3-dev
  libpugixml-dev libutfcpp-dev
  libogg-dev libtheora-dev libvorbis-dev libopenal-dev
  liblzma-dev lzma-dev libsquish-dev
  libpng-dev libjpeg-dev zlib1g-dev libfreetype-dev
  sox vorbis-tools ffmpeg imagemagick fonts-dejavu-core fonts-dejavu-extra fonts-liberation
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

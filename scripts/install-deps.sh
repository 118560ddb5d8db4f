#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Does nothing when all of them are present; safe to run any number of times.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libirrlicht-dev libgl-dev xvfb xauth xdotool libgl1-mesa-dri libglx-mesa0
  libx11-dev libxrandr-dev libxtst-dev x11-xkb-utils xdg-user-dirs xdg-utils
  libboost-dev libboost-filesystem-dev libboost-serialization-dev libboost-python-dev python3-dev
  libpugixml-dev libutfcpp-dev
  libogg-dev libtheora-dev libvorbis-dev libopenal-dev
  liblzma-dev lzma-dev libsquish-dev
  libpng-dev libjpeg-dev zlib1g-dev libfreetype-dev
  sox vorbis-tools ffmpeg imagemagick fonts-dejavu-core fonts-dejavu-extra fonts-liberation
  clang libclang-rt-14-dev valgrind
)

# One query for all of them: a query per package costs seconds on a busy machine.
# It fails when it knows a package not at all, as on a fresh machine.
installed=" $({ dpkg-query -W -f='${db:Status-Abbrev}${Package}\n' "${packages[@]}" 2>/dev/null || true; } |
  sed -n 's/^ii *//p' | tr '\n' ' ') "
missing=()
for p in "${packages[@]}"; do
  [[ "$installed" == *" $p "* ]] || missing+=("$p")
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

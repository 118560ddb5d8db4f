#!/usr/bin/env bash
# The first command: installs what is missing, builds the program and the sample game (its
# pictures, sounds, fonts and pack), and starts the game in a window. Without a display it
# plays the game under a virtual one for a short while, saves a screenshot of the title
# screen and says where.
#
#   bash scripts/run.sh                          the sample game
#   bash scripts/run.sh GAME_FOLDER [ARGUMENT...]
#       a game of one's own: its base folder (with "data", "scripts" and "lib"), built by its
#       author; the arguments go to the program (e.g. --console)
#
# The game keeps its configuration, saved games and logs below $VE_SAMPLE_HOME (default
# build/sample-home), which it is given as XDG_DATA_HOME; a game of one's own below
# $VE_GAME_HOME (default build/game-home/<name of its folder>). The first start plays in a
# window: the folder's own lnfw3.ini when it has one, else the sample's windowed one. Without a
# display the virtual screen is larger than the window, so the game stays in it (on a smaller
# one it would switch itself, and its configuration, to full screen for every later start).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"

game=""
if [ $# -gt 0 ]; then
  [ -d "$1" ] || { echo "run.sh: no game folder $1" >&2; exit 1; }
  game=$(cd "$1" && pwd)
  shift
fi

program="$root/build/app/lnfw3"
# The program is current when it was built here and nothing its build reads (the CMake files,
# the sources; a folder whose files came or went counts too) is newer than it. What run.sh
# itself starts must be there as well.
program_is_current() {
  [ -x "$program" ] && [ -f "$root/build/CMakeCache.txt" ] || return 1
  command -v Xvfb >/dev/null && command -v import >/dev/null && command -v xdotool >/dev/null || return 1
  [ -z "$(find "$root/CMakeLists.txt" "$root/cmake" "$root/src" "$root/app" -newer "$program" -print -quit)" ]
}
# Installs what is missing and configures the build; each step says what it does first.
prepare_build() {
  echo "run.sh: checking the Debian packages the build needs"
  bash "$root/scripts/install-deps.sh"
  echo "run.sh: configuring the build in $root/build"
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
}

if [ -n "$game" ]; then
  # A game of one's own needs only the program: when it is current, nothing is checked again.
  if ! program_is_current; then
    prepare_build
    echo "run.sh: building the program"
    cmake --build "$root/build" -j "$(ve_jobs)" --target lnfw3
    # The build found it up to date with its inputs even where it had nothing to relink.
    touch "$program"
  fi
  export XDG_DATA_HOME=${VE_GAME_HOME:-$root/build/game-home/$(basename "$game")}
  config="$game/lnfw3.ini"
  [ -f "$config" ] || config="$root/sample/lnfw3.ini"
else
  prepare_build
  echo "run.sh: building the program and the sample game (its pictures, sounds, fonts and pack)"
  cmake --build "$root/build" -j "$(ve_jobs)" --target lnfw3 ve_sample
  export XDG_DATA_HOME=${VE_SAMPLE_HOME:-$root/build/sample-home}
  game="$root/build/sample"
  config="$root/sample/lnfw3.ini"
fi

user_data="$XDG_DATA_HOME/VisualEngine/lnfw3"
mkdir -p "$user_data"
# The game itself would start in full screen.
[ -f "$user_data/lnfw3.ini" ] || cp "$config" "$user_data/lnfw3.ini"
cd "$game"

if [ -n "${DISPLAY:-}" ]; then
  echo "run.sh: the game's logs are $user_data/AppLog.html and QuestLog.html"
  exec "$program" "$@"
fi

# No display: a virtual screen above the game's smallest desktop for a window (1152 x 864). With
# no window manager the window of 1024 x 768 opens at its top left corner, so the pointer and
# the pixels below are placed in it by screen coordinates.
xvfb_pid=""
game_pid=""
cleanup() {
  # SIGTERM ends the game as closing its window does: it saves while its display is still there.
  if [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; then
    for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
ve_start_xvfb 1280x1024x24 || { echo "run.sh: could not start Xvfb" >&2; exit 1; }
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
# The game's window as a picture (the whole screen when it has none).
window_screenshot() {
  local window
  window=$(xdotool search --class '^lnfw3$' 2>/dev/null | head -n 1 || true)
  import -window "${window:-root}" "$1"
}
"$program" "$@" >"$user_data/output.txt" 2>&1 &
game_pid=$!

if [ "$game" != "$root/build/sample" ]; then
  # A game of one's own: its first scenes play for a few seconds, then the screenshot.
  echo "run.sh: playing the game under Xvfb for five seconds"
  for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || { echo "run.sh: the game ended early; see $user_data/AppLog.html" >&2; exit 1; }
    sleep 0.1
  done
  screenshot="$root/build/game-screenshot.png"
  window_screenshot "$screenshot"
  echo "run.sh: screenshot after five seconds: $screenshot"
  echo "run.sh: the game's logs are $user_data/AppLog.html and QuestLog.html"
  exit 0
fi

# One pixel of the screen as rrggbb.
screen_pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | sed -n '2s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'
}
# Whether two rrggbb colours differ by at most 8 in each channel.
near() {
  for i in 0 2 4; do
    local d=$(( 16#${1:i:2} - 16#${2:i:2} ))
    [ "${d#-}" -le 8 ] || return 1
  done
}
# Waits until the pixel at x y shows the colour; a minute is plenty even for software drawing.
wait_for_colour() {
  for _ in $(seq 600); do
    local got
    got=$(screen_pixel "$1" "$2")
    [ -n "$got" ] && near "$got" "$3" && return 0
    kill -0 "$game_pid" 2>/dev/null || { echo "run.sh: the game ended early; see $user_data/AppLog.html" >&2; exit 1; }
    sleep 0.1
  done
  echo "run.sh: $4 never showed; see $user_data/AppLog.html" >&2
  exit 1
}

echo "run.sh: playing the sample game under Xvfb up to its title screen"
# The logo plays, then the title fades in; until its manor's lit window has its full colour the
# game takes no pointer moves. The pointer over "Play" then lights it up.
wait_for_colour 456 420 f1b964 "the title screen"
xdotool mousemove 600 556
wait_for_colour 420 552 42250d "the lit \"Play\" button"
screenshot="$root/build/sample-screenshot.png"
window_screenshot "$screenshot"

# "Quit" on the title screen ends the game as a player would.
xdotool mousemove 512 632 click 1
for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if wait "$game_pid" 2>/dev/null; then game_pid=""; fi

echo "run.sh: screenshot of the title screen: $screenshot"
echo "run.sh: the game's logs are $user_data/AppLog.html and QuestLog.html"

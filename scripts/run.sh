#!/usr/bin/env bash
# The first command: installs what is missing, builds the program and the sample game (its
# pictures, sounds, fonts and pack), and starts the game in a window. Without a display it
# plays the game under a virtual one for a short while, saves a screenshot of the title
# screen and says where.
#
# The game keeps its configuration, saved games and logs below $VE_SAMPLE_HOME (default
# build/sample-home), which it is given as XDG_DATA_HOME.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j "$(ve_jobs)" --target lnfw3 ve_sample

export XDG_DATA_HOME=${VE_SAMPLE_HOME:-$root/build/sample-home}
user_data="$XDG_DATA_HOME/VisualEngine/lnfw3"
mkdir -p "$user_data"
# The first start plays in a window; the game itself would start in full screen.
[ -f "$user_data/lnfw3.ini" ] || cp "$root/sample/lnfw3.ini" "$user_data/lnfw3.ini"
cd "$root/build/sample"

if [ -n "${DISPLAY:-}" ]; then
  echo "run.sh: the game's logs are $user_data/AppLog.html and QuestLog.html"
  exec "$root/build/app/lnfw3"
fi

# No display: a virtual screen the size of the game's window.
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
ve_start_xvfb 1024x768x24 || { echo "run.sh: could not start Xvfb" >&2; exit 1; }
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
"$root/build/app/lnfw3" >"$user_data/output.txt" 2>&1 &
game_pid=$!

# The logo plays, then the title fades in; a minute is plenty even for software drawing.
for _ in $(seq 600); do
  grep -q "Change scene misc/2logo -> menu/title" "$user_data/AppLog.html" 2>/dev/null && break
  kill -0 "$game_pid" 2>/dev/null || { echo "run.sh: the game ended early; see $user_data/AppLog.html" >&2; exit 1; }
  sleep 0.1
done
# The pointer over "Play" lights it up; then the fade-in and the title's animations run a little.
xdotool mousemove 600 556
sleep 3
screenshot="$root/build/sample-screenshot.png"
import -window root "$screenshot"

# "Quit" on the title screen ends the game as a player would.
xdotool mousemove 512 632 click 1
for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if wait "$game_pid" 2>/dev/null; then game_pid=""; fi

echo "run.sh: screenshot of the title screen: $screenshot"
echo "run.sh: the game's logs are $user_data/AppLog.html and QuestLog.html"

#!/usr/bin/env bash
# Installs what the project needs, builds the player and runs it on the sample data.
# Arguments go to the player ("-frames N" stops it after N frames). Without a
# display it runs headless and, unless told otherwise, stops after 300 frames.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$root/build"
headless_frames=300

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir" --parallel "$(nproc)" --target nexil_player_app

args=("$@")
headless=0
if [[ -n "${SDL_VIDEODRIVER:-}" ]]; then
  [[ "$SDL_VIDEODRIVER" == offscreen || "$SDL_VIDEODRIVER" == dummy ]] && headless=1
elif [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  headless=1
fi
if [[ $headless == 1 && " ${args[*]:-} " != *" -frames "* ]]; then
  args+=(-frames "$headless_frames")
fi

exec "$build_dir/Classes/nexil_player_app" "${args[@]}"

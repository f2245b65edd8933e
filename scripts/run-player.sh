#!/usr/bin/env bash
# Installs what the project needs, builds the player and the game server,
# starts the game server (on 127.0.0.1, a port it picks), runs the player on
# the sample data against it and stops the server when the player exits. The
# player contacts no other address.
#
#   scripts/run-player.sh [-play-through [folder]] [player arguments...]
#
# -play-through: the player walks the game's road by itself (headless unless
# a display is present), saves a screenshot per step in the folder (default
# build/play-through) and exits non-zero, naming the step, when one does not
# arrive in time; the server's final state is written there as state.json.
# Other arguments go to the player ("-frames N" stops it after N frames,
# "-screenshot <file>" saves the last frame). Without a display the player
# runs headless and, unless told otherwise, stops after 300 frames.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="${NEXIL_BUILD_DIR:-$root/build}"
headless_frames=300
# The game's windows are laid out for a 9:16 portrait screen.
screen_size=450x800

play_through=""
args=()
while [[ $# -gt 0 ]]; do
  if [[ "$1" == -play-through ]]; then
    play_through="$build_dir/play-through"
    if [[ $# -gt 1 && "$2" != -* ]]; then
      play_through="$2"
      shift
    fi
  else
    args+=("$1")
  fi
  shift
done

if [[ -z "${NEXIL_SKIP_BUILD:-}" ]]; then
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build_dir" --parallel "$(nproc)" --target nexil_player_app nexil_game_server
fi

headless=0
if [[ -n "${SDL_VIDEODRIVER:-}" ]]; then
  [[ "$SDL_VIDEODRIVER" == offscreen || "$SDL_VIDEODRIVER" == dummy ]] && headless=1
elif [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  headless=1
fi
if [[ -n "$play_through" ]]; then
  # A new player each time: the road starts at the log-in of a new guest.
  rm -rf "$play_through"
  mkdir -p "$play_through/home"
  export XDG_DATA_HOME="$play_through/home"
  args+=(-play-through "$play_through")
elif [[ $headless == 1 && " ${args[*]:-} " != *" -frames "* ]]; then
  args+=(-frames "$headless_frames")
fi

# The game server, ended with this script however it ends.
server_folder=$(mktemp -d "${TMPDIR:-/tmp}/nexil-game-server-XXXXXX")
state_file="${play_through:-$server_folder}/state.json"
MONO_PATH="$build_dir/Managed" mono "$build_dir/Managed/nexil-game-server.exe" -state "$state_file" -parent $$ \
  > "$server_folder/output" 2>&1 &
server_pid=$!
stop_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  rm -rf "$server_folder"
}
trap stop_server EXIT

address=""
for _ in $(seq 200); do
  line=$(head -n 1 "$server_folder/output" 2>/dev/null || true)
  if [[ "$line" == "Game server: "* ]]; then
    address=${line#Game server: }
    break
  fi
  if ! kill -0 "$server_pid" 2>/dev/null; then
    break
  fi
  sleep 0.05
done
if [[ -z "$address" ]]; then
  echo "the game server did not start:" >&2
  cat "$server_folder/output" >&2
  exit 1
fi
echo "Game server at $address"

status=0
"$build_dir/Classes/nexil_player_app" -server "$address" -window-size "$screen_size" -headless-size "$screen_size" \
  "${args[@]}" || status=$?
exit "$status"

#!/usr/bin/env bash
# Loads the game server program on loopback and prints what it came to: too
# slow for CI, whose tests hold each bound at a small scale
# (tests/game/gameserver/LoopbackGameServerBoundsTests.cs).
#   scripts/load-game-server.sh [build folder]   default build/
# In turn, against one server started with a state file:
#   1,000 clients at once for 30 s, half of them logging in a new guest each
#     time (a new account), half asking for a guest's server list;
#   a gzip body of 0.5 MB that inflates to 512 MB;
#   100 clients trickling their request a byte a second for 30 s, while one
#     more exchanges well-formed requests;
# and the server's resident memory before, between and 10 s after them. A
# phase fails (exit 1) when a well-formed request goes unanswered or the
# median answer takes a second or more. LOAD_CLIENTS and LOAD_SECONDS change
# the first phase's size.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(cd "${1:-$root/build}" && pwd)
clients="${LOAD_CLIENTS:-1000}"
seconds="${LOAD_SECONDS:-30}"

cmake --build "$build_dir" --target nexil_game_server nexil_game_server_load >/dev/null

folder=$(mktemp -d "${TMPDIR:-/tmp}/nexil-load-XXXXXX")
MONO_PATH="$build_dir/Managed" mono "$build_dir/Managed/nexil-game-server.exe" -state "$folder/state.json" \
  >"$folder/output" 2>&1 &
server=$!
stop() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$folder"
}
trap stop EXIT

port=""
for _ in $(seq 200); do
  line=$(head -n 1 "$folder/output" 2>/dev/null || true)
  if [[ "$line" == "Game server: http://127.0.0.1:"* ]]; then
    port=${line#Game server: http://127.0.0.1:}
    port=${port%/}
    break
  fi
  sleep 0.05
done
[[ -n "$port" ]] || { echo "the game server did not start" >&2; cat "$folder/output" >&2; exit 1; }

memory() {
  printf '%-34s %s MB resident, %s threads\n' "$1" \
    "$(awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$server/status")" \
    "$(awk '/^Threads/ { print $2 }' "/proc/$server/status")"
}

load() {
  MONO_PATH="$build_dir/Managed" mono "$build_dir/Managed/nexil-game-server-load.exe" "$@"
}

failed=0
memory "server started"
load load "$port" "$clients" "$seconds" || failed=1
memory "after the clients"
load bomb "$port" 512 || failed=1
memory "after the gzip bomb"
load slow "$port" 100 "$seconds" || failed=1
memory "after the slow clients"
sleep 10
memory "10 s later"
printf 'state file: %s accounts, %s bytes\n' "$(grep -o '"account":' "$folder/state.json" | wc -l)" \
  "$(stat -c %s "$folder/state.json")"
exit "$failed"

#!/usr/bin/env bash
# Installs what the project needs, builds the player and the game server,
# starts the game server (on 127.0.0.1, a port it picks), runs the player on
# the sample data against it and stops the server when the player exits. The
# player contacts no other address.
#
#   scripts/run-player.sh [player arguments...]
#   scripts/run-player.sh -play-through [road ...] [player arguments...]
#   scripts/run-player.sh -explore [folder] [player arguments...]
#
# -play-through: the player walks each road by itself (tests/roads/<road>.road,
# or a path to a .road file; every road of tests/roads by default, except
# those only taken in by others), headless unless a display is present, each
# from a fresh game server started in the road's starting state, each into
# its own folder (build/roads/<road>/, or $NEXIL_ROADS_OUT/<road>/): a
# screenshot per step, report.txt, places.txt, the server's final state as
# state.json, the player's log as player.log and the server's as server.log;
# for a player that died on a signal, crash.txt (what report_crash keeps).
# A summary of all roads goes to summary.txt beside them. The exit code is
# non-zero when a road failed; the summary names the road, the step, the
# window and what was wrong.
# -explore: the explorer (tests/roads/README.md): from a game server started
# in the state "every-feature", the player walks the road login-every-feature
# into the main city, then taps by itself every widget of every window it
# reaches, breadth first, into the folder (build/explore/ by default):
# report.txt, index.html and a screenshot per window state, the way in's
# road in way-in/, state.json, player.log and server.log. NEXIL_EXPLORE_STEPS
# and NEXIL_EXPLORE_SECONDS bound its acts and its time (no bound when unset
# or 0). The exit code is non-zero when it failed.
# Other arguments go to the player ("-frames N" stops it after N frames,
# "-screenshot <file>" saves the last frame). Without a display the player
# runs headless and, unless told otherwise, stops after 300 frames.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="${NEXIL_BUILD_DIR:-$root/build}"
# Absolute, so that the folders named from it (a road's home among them)
# mean the same to the player, which needs absolute data folders.
[[ "$build_dir" == /* ]] || build_dir="$PWD/$build_dir"
roads_dir="${NEXIL_ROADS_DIR:-$root/tests/roads}"
[[ "$roads_dir" == /* ]] || roads_dir="$PWD/$roads_dir"
headless_frames=300
# The game's windows are laid out for a 9:16 portrait screen.
screen_size=450x800

play_through=0
explore=0
explore_out=""
roads=()
args=()
while [[ $# -gt 0 ]]; do
  if [[ "$1" == -explore ]]; then
    explore=1
    if [[ $# -gt 1 && "$2" != -* ]]; then
      explore_out="$2"
      shift
    fi
  elif [[ "$1" == -play-through ]]; then
    play_through=1
    while [[ $# -gt 1 && "$2" != -* ]]; do
      roads+=("$2")
      shift
    done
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

# The game server, ended with this script however it ends.
server_pid=""
server_folder=$(mktemp -d "${TMPDIR:-/tmp}/nexil-game-server-XXXXXX")
stop_server() {
  if [[ -n "$server_pid" ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}
trap 'stop_server; rm -rf "$server_folder"' EXIT

# wait_for_player <pid> <road folder>: the player's exit code. A player that
# has written its road's report but is still running a minute later hangs
# in its shut-down: that is said loudly (here and at the end of its log) and
# the player is stopped, and the road's own verdict stands, so that one hang
# at exit neither hides what the road found nor holds the run for CTest's
# whole timeout.
# gdb_batch <seconds> <gdb arguments...>: gdb without a terminal, its own
# settings or the network (no debug-info downloads), bounded in time.
gdb_batch() {
  local seconds="$1"
  shift
  timeout "$seconds" gdb -batch -nx -iex 'set debuginfod enabled off' -ex 'set pagination off' "$@"
}

wait_for_player() {
  local pid="$1" folder="$2" since=""
  while kill -0 "$pid" 2>/dev/null; do
    if [[ -f "$folder/report.txt" ]]; then
      [[ -n "$since" ]] || since=$SECONDS
      if (( SECONDS - since > 60 )); then
        local note="the player did not exit within 60 s of writing its road's report (a hang in its shut-down): stopped"
        echo "$note" | tee -a "$folder/player.log" >&2
        # What held it, before it goes: gdb takes the native threads' stacks
        # as they hang, then the runtime prints its managed threads' stacks
        # into the log on SIGQUIT.
        if command -v gdb > /dev/null; then
          gdb_batch 120 -ex 'info threads' -ex 'thread apply all bt' -p "$pid" > "$folder/hang-stacks.txt" 2>&1 || true
          echo "the player's threads as it hung: $folder/hang-stacks.txt" >&2
        fi
        kill -QUIT "$pid" 2>/dev/null; sleep 2
        kill -TERM "$pid" 2>/dev/null; sleep 2; kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        [[ $(head -n 1 "$folder/report.txt") == *" passed: "* ]]
        return
      fi
    fi
    sleep 0.2
  done
  wait "$pid"
}

# run_player <folder> [player arguments...]: starts the player in the
# background (its pid in $!), its output in <folder>/player.log. It runs in
# its road's folder with core dumps allowed, so that a crash leaves its core
# there (when the kernel writes cores into the crashing process's folder) for
# report_crash, whatever other players crash beside it.
run_player() {
  local folder="$1"
  shift
  (
    cd "$folder"
    ulimit -S -c "$(ulimit -H -c)" 2>/dev/null || true
    exec env XDG_DATA_HOME="$folder/home" "$build_dir/Classes/nexil_player_app" -server "$address" \
      -window-size "$screen_size" -headless-size "$screen_size" "$@"
  ) > "$folder/player.log" 2>&1 &
}

# report_crash <folder> <exit code>: when the player died on a signal (the
# managed runtime ends a crash it reports with an abort), everything that
# tells why goes to <folder>/crash.txt and, but for the other threads'
# stacks, to the output, which is all a CI run keeps: the log's last lines
# before the crash, the runtime's crash report (the native and the managed
# stack of the thread that crashed), and from the core, read by gdb, the
# crashed thread's stack with the engine's own frames named and every other
# thread's. The core is removed once read (it holds the player's whole heap).
report_crash() {
  local folder="$1" status="$2" log="$1/player.log" crash="$1/crash.txt" core="" first
  (( status > 128 )) || return 0
  {
    echo "The player died on signal $((status - 128)) (SIG$(kill -l $((status - 128)) 2>/dev/null || echo '?'))."
    # The runtime's report begins with a rule and its title, or with its
    # stack's heading where it prints no title.
    first=$(grep -n -m 1 -E '^[[:space:]]*(Native Crash Reporting|Native stacktrace:|Stacktrace:)$' "$log" 2>/dev/null |
      cut -d: -f1 || true)
    if [[ -n "$first" ]]; then
      (( first > 1 )) && first=$((first - 1))
      echo "The player's log before the crash:"
      head -n $((first - 1)) "$log" | tail -n 40
      echo "The managed runtime's crash report:"
      tail -n +"$first" "$log"
    else
      echo "The player's log tail (the managed runtime reported no crash):"
      tail -n 60 "$log" 2>/dev/null || true
    fi
    # The folder is the run's own, emptied before the player started.
    core=$(find "$folder" -maxdepth 1 -type f -name 'core*' -print -quit 2>/dev/null || true)
    if [[ -z "$core" ]]; then
      echo "No core file in $folder (kernel.core_pattern: $(cat /proc/sys/kernel/core_pattern 2>/dev/null || echo '?'))."
    elif ! command -v gdb > /dev/null; then
      echo "A core file, but no gdb to read it: $core"
    else
      echo "The crashed thread, from the core (gdb):"
      gdb_batch 300 -ex 'bt' -ex 'echo Every thread:\n' -ex 'info threads' -ex 'thread apply all bt' \
        "$build_dir/Classes/nexil_player_app" "$core" 2>&1 |
        sed -e "s/warning: Section \`\.reg-xstate[^']*' in core file too small\.//" |
        grep -v -E '^(\[New LWP|Using host libthread_db|[0-9]+\t.*: No such file or directory\.$|$)' || true
      rm -f "$core"
    fi
  } > "$crash"
  # All but the other threads' stacks, which only crash.txt keeps.
  sed '/^Every thread:$/,$d' "$crash"
  echo "(the whole of it in $crash)"
}

# start_server <state file> [starting state] [output file]: sets address, or
# prints why not and returns 1.
server_output="$server_folder/output"
start_server() {
  local state_file="$1" start="${2:-}" options=()
  server_output="${3:-$server_folder/output}"
  [[ -n "$start" ]] && options=(-start "$start")
  : > "$server_output"
  MONO_PATH="$build_dir/Managed" mono "$build_dir/Managed/nexil-game-server.exe" "${options[@]}" \
    -state "$state_file" -parent $$ > "$server_output" 2>&1 &
  server_pid=$!
  address=""
  for _ in $(seq 200); do
    line=$(head -n 1 "$server_output" 2>/dev/null || true)
    if [[ "$line" == "Game server: "* ]]; then
      address=${line#Game server: }
      return 0
    fi
    if ! kill -0 "$server_pid" 2>/dev/null; then
      break
    fi
    sleep 0.05
  done
  wait "$server_pid" 2>/dev/null || true
  server_pid=""
  echo "the game server did not start:" >&2
  cat "$server_output" >&2
  return 1
}

if [[ $explore == 1 ]]; then
  folder="${explore_out:-$build_dir/explore}"
  mkdir -p "$folder"
  folder=$(cd "$folder" && pwd)
  # A fresh player each time, and nothing left of an earlier exploration.
  find "$folder" -mindepth 1 -delete
  mkdir -p "$folder/home" "$folder/way-in"
  began=${EPOCHREALTIME//[.,]/}
  status=0
  if start_server "$folder/state.json" every-feature "$folder/server.log"; then
    echo "Explorer from the state 'every-feature', game server at $address, into $folder"
    run_player "$folder" -play-through "$folder/way-in" -road "$roads_dir/login-every-feature.road" \
      -server-state "$folder/state.json" -explore "$folder" -explore-steps "${NEXIL_EXPLORE_STEPS:-0}" \
      -explore-seconds "${NEXIL_EXPLORE_SECONDS:-0}" "${args[@]}"
    wait $! || status=$?
  else
    status=1
  fi
  stop_server
  tenths=$(( (${EPOCHREALTIME//[.,]/} - began) / 100000 ))
  if [[ -f "$folder/report.txt" ]]; then
    # The verdict and the faults; the whole report is report.txt.
    head -n 6 "$folder/report.txt"
    awk '/^Faults:/ { on = 1 } on' "$folder/report.txt"
  else
    echo "The explorer did not report (exit code $status)"
    (( status > 128 )) || tail -n 40 "$folder/player.log" 2>/dev/null || true
  fi
  report_crash "$folder" "$status"
  printf 'Explorer wall time %d.%d s; open %s\n' $((tenths / 10)) $((tenths % 10)) "$folder/index.html"
  [[ $status == 0 ]] || exit 3
  exit 0
fi

if [[ $play_through == 0 ]]; then
  if [[ $headless == 1 && " ${args[*]:-} " != *" -frames "* ]]; then
    args+=(-frames "$headless_frames")
  fi
  # The game server's world is kept beside the player's own data (where the
  # player keeps its device's id and the account it logged in with), so that
  # a later run goes on in the same world: a returning guest finds its own
  # player. Removing the file starts a new world.
  data_home="${XDG_DATA_HOME:-}"
  [[ "$data_home" == /* ]] || data_home="$HOME/.local/share"
  world_file="${NEXIL_GAME_SERVER_STATE:-$data_home/nexil/game-server-state.json}"
  mkdir -p "$(dirname "$world_file")"
  start_server "$world_file" || exit 1
  echo "Game server at $address"
  status=0
  "$build_dir/Classes/nexil_player_app" -server "$address" -window-size "$screen_size" -headless-size "$screen_size" \
    "${args[@]}" || status=$?
  exit "$status"
fi

# The road's file; its header's value of the key ("start", "include-only").
road_file() {
  if [[ "$1" == *.road || "$1" == */* ]]; then echo "$1"; else echo "$roads_dir/$1.road"; fi
}
header() {
  sed -n "s/^$2:[[:space:]]*\\([^#[:space:]]*\\).*/\\1/p" "$1" | head -n 1
}
include_only() {
  grep -q '^include-only[[:space:]]*\(#.*\)\?$' "$1"
}

if [[ ${#roads[@]} -eq 0 ]]; then
  for file in "$roads_dir"/*.road; do
    [[ -e "$file" ]] || continue
    include_only "$file" || roads+=("$file")
  done
  if [[ ${#roads[@]} -eq 0 ]]; then
    echo "no road to play in $roads_dir" >&2
    exit 2
  fi
fi

out="${NEXIL_ROADS_OUT:-$build_dir/roads}"
mkdir -p "$out"
# Absolute, as the player runs in its road's folder.
out=$(cd "$out" && pwd)
summary="$out/summary.txt"
: > "$summary"

# A road whose start names another road goes on from where that road ended:
# that road is played first when this run has not played it and no earlier
# run left its world.
earlier_road() {
  local start
  start=$(header "$1" start)
  if [[ -n "$start" && -f "$roads_dir/$start.road" ]]; then echo "$start"; fi
}
ordered=()
# The roads whose earlier roads are being ordered: a road that starts from
# itself, or from a road that starts from it, would never end otherwise (a
# starting state and a road of the same name meet here too).
visiting=" "
order_road() {
  local file name earlier other
  file=$(road_file "$1")
  name=$(basename "$file" .road)
  for other in "${ordered[@]}"; do
    [[ "$(basename "$(road_file "$other")" .road)" == "$name" ]] && return 0
  done
  if [[ "$visiting" == *" $name "* ]]; then
    echo "Road $name: its start leads back to itself (a road and a starting state may not share a name)" >&2
    exit 2
  fi
  if [[ -f "$file" ]]; then
    visiting+="$name "
    earlier=$(earlier_road "$file")
    if [[ -n "$earlier" && ! -f "$out/$earlier/state.json" ]]; then order_road "$earlier"; fi
    visiting=${visiting/ $name / }
  fi
  ordered+=("$1")
}
for road in "${roads[@]}"; do order_road "$road"; done
roads=("${ordered[@]}")

failed=()
for road in "${roads[@]}"; do
  file=$(road_file "$road")
  name=$(basename "$file" .road)
  if [[ ! -f "$file" ]]; then
    echo "Road $name: there is no road $file" | tee -a "$summary"
    failed+=("$name")
    continue
  fi
  if include_only "$file"; then
    echo "Road $name: only taken in by other roads, not played alone" | tee -a "$summary"
    failed+=("$name")
    continue
  fi
  [[ "$file" == /* ]] || file="$PWD/$file"
  folder="$out/$name"
  # A new player each time: the road starts at the server's starting state,
  # with nothing the player kept from an earlier run; or, when it goes on
  # from another road, in that road's world with that road's player data (a
  # later run of the same player).
  rm -rf "$folder"
  mkdir -p "$folder"
  start=$(header "$file" start)
  earlier=$(earlier_road "$file")
  state="$start"
  if [[ -n "$earlier" ]]; then
    if [[ ! -f "$out/$earlier/state.json" || ! -d "$out/$earlier/home" ]]; then
      echo "Road $name: goes on from the road $earlier, which left no world in $out/$earlier" | tee -a "$summary"
      failed+=("$name")
      continue
    fi
    cp "$out/$earlier/state.json" "$folder/state.json"
    cp -R "$out/$earlier/home" "$folder/home"
    state=""
  else
    mkdir -p "$folder/home"
  fi
  began=${EPOCHREALTIME//[.,]/}
  status=0
  if start_server "$folder/state.json" "$state" "$folder/server.log"; then
    echo "Road $name from ${earlier:+the end of the road }'$start', game server at $address"
    run_player "$folder" -play-through "$folder" -road "$file" "${args[@]}"
    wait_for_player $! "$folder" || status=$?
  else
    status=1
  fi
  stop_server
  tenths=$(( (${EPOCHREALTIME//[.,]/} - began) / 100000 ))
  if [[ -f "$folder/report.txt" ]]; then
    cat "$folder/report.txt"
    verdict=$(head -n 1 "$folder/report.txt")
  else
    verdict="Road $name did not report (exit code $status)"
    (( status > 128 )) || tail -n 40 "$folder/player.log" 2>/dev/null || true
  fi
  report_crash "$folder" "$status"
  # A player that crashed after its report fails its road whatever the report says.
  (( status > 128 )) && verdict+="; the player died on signal $((status - 128)), see crash.txt"
  printf '%s (%d.%d s wall)\n' "$verdict" $((tenths / 10)) $((tenths % 10)) >> "$summary"
  if [[ $status != 0 ]]; then
    failed+=("$name")
    if [[ -f "$folder/report.txt" ]]; then
      # What ended the road, each new fault with the step that showed it,
      # and each known fault no longer found.
      awk '/^  (Road .* ended at|NEW|FIXED)/ { print; keep = /^  NEW/; next } keep { print; keep = 0 }' \
        "$folder/report.txt" >> "$summary"
    fi
  fi
done

echo
echo "Roads played: ${#roads[@]}, failed: ${#failed[@]}"
cat "$summary"
if [[ ${#failed[@]} -gt 0 ]]; then
  exit 3
fi

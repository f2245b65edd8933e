#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for a bounded time
# over its seeds: the fixed ones in fuzz/seeds/, the saved findings in
# fuzz/findings/ and those its seed maker writes with the project's own code.
#   scripts/fuzz.sh [seconds] [target...]   default 30 seconds per target, every target
# FUZZ_BUDGET, where set, is the wall time in seconds that all the runs may
# take together: each target then runs for its share of it (at least 3 s),
# whatever the number of targets (CI's bounded run). FUZZ_OPTIMIZATION is the
# build's optimization, -O1 by default; -O0 halves the compile for runs of a
# few seconds, where the build takes longer than the fuzzing.
# The targets run FUZZ_JOBS at a time (default: one per core), each quiet, with
# its log in build-fuzz/logs/ (the targets' own output, and the image libraries',
# is closed: libFuzzer's and the sanitizers' reports remain); a line per target
# gives its runs and coverage.
# FUZZ_SEED fixes libFuzzer's random seed (default 1, so a run repeats the same
# inputs and a slower machine explores a prefix of them); FUZZ_SEED=0 picks a
# new seed each run. A failing target's crashing input lands in
# build-fuzz/findings/<target>/; a fault found and mended keeps it under
# fuzz/findings/<target>/, which the normal build's tests replay.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds="${1:-30}"
shift || true
seed="${FUZZ_SEED:-1}"
jobs="${FUZZ_JOBS:-$(nproc)}"
build_dir="$root/build-fuzz"

"$root/scripts/install-deps.sh"

cmake -S "$root/fuzz" -B "$build_dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DNEXIL_FUZZ_OPTIMIZATION="${FUZZ_OPTIMIZATION:--O1}"
cmake --build "$build_dir" --parallel "$(nproc)"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# run_target NAME MAX_LEN MAKER DICTIONARY: one bounded run with the shared seed
# and memory limit, its log in logs/NAME.log.
run_target() {
  local name=$1 max_len=$2 maker=$3 dictionary=$4
  local corpus="$build_dir/corpus/$name" log="$build_dir/logs/$name.log" findings="$build_dir/findings/$name"
  rm -rf "$corpus" "$findings"
  mkdir -p "$corpus" "$findings"
  local options=()
  if [[ "$maker" != "-" ]]; then
    if [[ "$dictionary" == 1 ]]; then
      "$build_dir/$maker" "$corpus" "$build_dir/$name.dict" >"$log" 2>&1
      options+=("-dict=$build_dir/$name.dict")
    else
      "$build_dir/$maker" "$corpus" >"$log" 2>&1
    fi
  fi
  local folder
  for folder in "$root/fuzz/seeds/$name" "$root/fuzz/findings/$name"; do
    if [[ -d "$folder" ]]; then cp -r "$folder"/. "$corpus"/; fi
  done
  "$build_dir/$name" -max_total_time="$seconds" -seed="$seed" -max_len="$max_len" -rss_limit_mb=2048 \
    -print_final_stats=1 -close_fd_mask=3 "${options[@]}" -artifact_prefix="$findings/" "$corpus" >>"$log" 2>&1
}

# summary NAME: its runs and coverage from the log's last status line.
summary() {
  local log="$build_dir/logs/$1.log"
  local done_line
  done_line=$(grep -E "^Done [0-9]+ runs" "$log" | tail -n 1 || true)
  local status
  status=$(grep -E "^#[0-9]+" "$log" | tail -n 1 | grep -oE "cov: [0-9]+ ft: [0-9]+" || true)
  printf '%-30s %s %s\n' "$1" "${done_line:-no final line}" "$status"
}

mkdir -p "$build_dir/logs"
mapfile -t targets <"$build_dir/fuzz-targets.txt"
selected=("$@")
if [[ -n "${FUZZ_BUDGET:-}" ]]; then
  count=${#targets[@]}
  ((${#selected[@]})) && count=${#selected[@]}
  # The runs go in rounds of FUZZ_JOBS, and libFuzzer stops at the first of
  # its once-a-second checks past -max_total_time, so a run takes up to a
  # second more than its time (25 targets given 5 s each, two at a time, took
  # 82 s of a budget of 70): each round gets its share less that second.
  rounds=$(((count + jobs - 1) / jobs))
  seconds=$((FUZZ_BUDGET / rounds - 1))
  ((seconds < 3)) && seconds=3
  echo "$count targets, $seconds s each, $jobs at a time"
fi
pids=()
names=()
failed=0
for line in "${targets[@]}"; do
  read -r name max_len maker dictionary <<<"$line"
  if ((${#selected[@]})) && [[ ! " ${selected[*]} " == *" $name "* ]]; then
    continue
  fi
  # At most FUZZ_JOBS at a time: wait for the oldest before starting another.
  if ((${#pids[@]} >= jobs)); then
    if ! wait "${pids[0]}"; then
      failed=1
      echo "FAILED: ${names[0]}" >&2
      tail -n 40 "$build_dir/logs/${names[0]}.log" >&2
    fi
    summary "${names[0]}"
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
  run_target "$name" "$max_len" "$maker" "$dictionary" &
  pids+=($!)
  names+=("$name")
done
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    failed=1
    echo "FAILED: ${names[$i]}" >&2
    tail -n 40 "$build_dir/logs/${names[$i]}.log" >&2
  fi
  summary "${names[$i]}"
done
exit "$failed"

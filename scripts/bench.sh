#!/usr/bin/env bash
# Runs the benchmarks (Google Benchmark, bench/).
#   scripts/bench.sh [--repetitions N] [--filter REGEX]
#       Builds a Release tree of its own (build-release/), runs every benchmark
#       executable there N times (default 5) and writes Google Benchmark's JSON
#       per executable and one summary table into build-release/bench-results/:
#       each benchmark's median beside the median of the baseline it is
#       measured against in the same run, and their ratio.
#   scripts/bench.sh --smoke [build-dir]
#       Runs every benchmark executable of an existing build (default build/)
#       once with the fewest iterations, one line per executable, and fails when
#       one exits non-zero, reports an error, prints a managed-runtime failure
#       or reports zero work (see zero_work_runs). Where NEXIL_BENCH_RESULTS
#       names a folder, the run's JSON and logs stay there.
#   scripts/bench.sh --summarize results-folder
#       Prints the summary table of a folder of Google Benchmark JSON files again.
# Executables are found in <build>/bench/ (no list: a new benchmark takes part
# as soon as it is built there).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What a benchmark prints when the script work it times did not happen: a
# native call the managed API needs was never registered, a member is missing,
# a managed exception went unhandled, or an assertion failed.
failure_pattern='cant resolve internal call|out of sync|MissingMethodException|MissingFieldException|Unhandled Exception|unhandled exception|TypeLoadException|Assertion|assertion failed|Segmentation fault|core dumped'

# The benchmark executables of a build, one path a line, sorted.
benchmark_executables() {
  find "$1/bench" -maxdepth 1 -type f -perm -u+x | sort
}

# Why one benchmark's run failed (its exit code, log and JSON), or nothing.
run_failure() {
  local status=$1 log=$2 json=$3 line
  if ((status != 0)); then
    echo "exit status $status"
    return
  fi
  if line=$(grep -m1 -iE "$failure_pattern" "$log"); then
    echo "managed-runtime failure: $line"
    return
  fi
  if line=$(grep -m1 -E "ERROR OCCURRED" "$log") || grep -q '"error_occurred": true' "$json" 2>/dev/null; then
    echo "benchmark error: ${line:-error_occurred in its JSON}"
    return
  fi
  # Repeated runs report only their aggregates.
  if ! grep -qE '"run_type": "(iteration|aggregate)"' "$json" 2>/dev/null; then
    echo "no benchmark ran"
    return
  fi
  if line=$(zero_work_runs "$json"); [[ -n "$line" ]]; then
    echo "reported no work: $line"
  fi
}

# The runs of a JSON file whose reported work is zero, comma-separated. A
# benchmark reports the work it timed through Google Benchmark's throughput
# counters (SetItemsProcessed, SetBytesProcessed: items_per_second,
# bytes_per_second) or the size counters "items" and "bytes"; any of them at
# zero means the timed call did nothing (an encoder never installed, an empty
# input). Other counters (hits, allocations, ...) may be zero by design, and a
# benchmark that reports no work counter is not judged.
zero_work_runs() {
  python3 - "$1" <<'PY'
import json, sys

WORK = ("items_per_second", "bytes_per_second", "items", "bytes")
try:
    data = json.load(open(sys.argv[1]))
except (OSError, ValueError):
    sys.exit(0)
runs = []
for b in data.get("benchmarks", []):
    # Spread aggregates (stddev, cv) of a steady counter are zero by nature.
    if b.get("error_occurred") or b.get("aggregate_name") not in (None, "mean", "median"):
        continue
    if any(key in b and b[key] == 0 for key in WORK):
        name = b.get("run_name", b["name"])
        if name not in runs:
            runs.append(name)
print(", ".join(runs))
PY
}

smoke() {
  local build_dir=$1
  if [[ ! -d "$build_dir/bench" ]]; then
    echo "bench.sh --smoke: no benchmarks in $build_dir/bench (build first)" >&2
    return 1
  fi
  local work executables exe name status reason seconds count start failed=0 total=0
  # NEXIL_BENCH_RESULTS keeps the run's JSON (for scripts/bench-table.py);
  # otherwise it goes with the run.
  if [[ -n "${NEXIL_BENCH_RESULTS:-}" ]]; then
    work=$NEXIL_BENCH_RESULTS
    mkdir -p "$work"
  else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
  fi
  mapfile -t executables < <(benchmark_executables "$build_dir")
  if ((${#executables[@]} == 0)); then
    echo "bench.sh --smoke: no benchmark executable in $build_dir/bench" >&2
    return 1
  fi
  for exe in "${executables[@]}"; do
    name=$(basename "$exe")
    total=$((total + 1))
    start=$(date +%s.%N)
    status=0
    # A zero minimum time stops each benchmark after its first batch of
    # iterations (one, unless the benchmark fixes its count); the time-out
    # bounds a benchmark that hangs. NEXIL_BENCH_SMOKE tells a benchmark with a
    # costly fixture to make a small one: the smoke run proves that it runs,
    # not how fast.
    LANG=C.UTF-8 TZ=UTC NEXIL_BENCH_SMOKE=1 timeout 300 "$exe" --benchmark_min_time=0 --benchmark_out="$work/$name.json" \
      --benchmark_out_format=json >"$work/$name.log" 2>&1 </dev/null || status=$?
    seconds=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
    count=$(grep -c '"run_type": "iteration"' "$work/$name.json" 2>/dev/null || true)
    reason=$(run_failure "$status" "$work/$name.log" "$work/$name.json")
    if [[ -n "$reason" ]]; then
      failed=$((failed + 1))
      printf 'FAIL  %-40s %s\n' "$name" "$reason"
      tail -n 30 "$work/$name.log" | sed 's/^/      | /'
    else
      printf 'ok    %-40s %3s benchmarks  %6ss\n' "$name" "${count:-0}" "$seconds"
    fi
  done
  if ((failed > 0)); then
    echo "benchmark smoke run: $failed of $total executables failed" >&2
    return 1
  fi
  echo "benchmark smoke run: all $total executables ran cleanly"
}

# The summary table of a results folder's JSON files.
summarize() {
  python3 - "$1" <<'EOF'
import json, pathlib, re, sys

NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

def fmt(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"

# The arguments of a run name's part after the family, without the run
# options Google Benchmark appends to it.
OPTION = re.compile(r"^(real_time|process_time|manual_time|(min_time|min_warmup_time|iterations|repeats|threads):.*)$")

def arguments_of(rest):
    return [p for p in rest.split("/") if p and not OPTION.match(p)] if rest else []

# The thread count of a run (threads:N among its options), 1 without one.
def threads_of(rest):
    for p in (rest or "").split("/"):
        if p.startswith("threads:"):
            return p[len("threads:"):]
    return "1"

rows = []
met = 0
missed = []
for path in sorted(pathlib.Path(sys.argv[1]).glob("*.json")):
    text = path.read_text()
    # A program none of whose benchmarks the filter chose writes nothing.
    if not text.strip():
        continue
    data = json.loads(text)
    context = data.get("context", {})
    medians = {}
    errors = set()
    for b in data.get("benchmarks", []):
        run = b.get("run_name", b["name"])
        if b.get("error_occurred"):
            errors.add(run)
        if b.get("aggregate_name") == "median":
            medians[run] = b["real_time"] * NS[b.get("time_unit", "ns")]
        elif b.get("run_type") == "iteration" and b.get("repetitions", 1) <= 1:
            medians.setdefault(run, b["real_time"] * NS[b.get("time_unit", "ns")])
    # In the program's order; a run that failed has no median.
    order = list(dict.fromkeys(b.get("run_name", b["name"]) for b in data.get("benchmarks", [])))
    for run in (r for r in order if r in medians or r in errors):
        family, _, arguments = run.partition("/")
        baseline = context.get("baseline:" + family)
        pair = None
        if baseline:
            # The baseline's run of the same arguments, else of the longest
            # leading part of them (a measured benchmark's extra arguments come
            # last), else the plain baseline, else its first run; among those,
            # the one of the same thread count. Run options such as real_time
            # or iterations:N are no arguments.
            threads = threads_of(arguments)
            arguments = arguments_of(arguments)
            runs = [r for r in order if r in medians and r.partition("/")[0] == baseline]
            best = (-1, False)
            for candidate in runs:
                rest = candidate.partition("/")[2]
                own = arguments_of(rest)
                rank = (len(own), threads_of(rest) == threads)
                if own == arguments[:len(own)] and rank > best:
                    pair, best = candidate, rank
            if pair is None and runs:
                pair = runs[0]
        median = medians.get(run)
        ratio = median / medians[pair] if pair and median and medians[pair] > 0 else None
        # The aim a benchmark is held to: a ratio to its same-run baseline, or
        # a time of its own; a floor is shown for scale and judged by nothing.
        aim = "-"
        limit = context.get("aim:" + family)
        absolute = context.get("aim-ns:" + family)
        if context.get("floor:" + family):
            aim = "floor"
        elif run in errors:
            aim = "error"
        elif limit is not None:
            aim = "-" if ratio is None else ("met" if ratio <= float(limit) else "MISSED") + f" (<= {limit}x)"
        elif absolute is not None and median is not None:
            aim = ("met" if median <= float(absolute) else "MISSED") + f" (<= {fmt(float(absolute))})"
        if aim.startswith("met"):
            met += 1
        elif aim.startswith("MISSED") or aim == "error" and (limit or absolute):
            missed.append(f"{path.stem} {run}")
        rows.append((path.stem, run,
                     "error" if run in errors else fmt(median),
                     pair or "-",
                     fmt(medians[pair]) if pair else "-",
                     f"{ratio:.2f}" if ratio is not None else "-",
                     aim))

header = ("executable", "benchmark", "median", "baseline (same run)", "baseline median", "ratio", "aim")
widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
for r in [header] + rows:
    print("  ".join(str(c).ljust(w) if i < 2 or i >= 3 and i != 4 and i != 5 else str(c).rjust(w)
                    for i, (c, w) in enumerate(zip(r, widths))).rstrip())
print()
print(f"aims: {met} met, {len(missed)} missed")
for name in missed:
    print(f"  missed: {name}")
EOF
}

full_run() {
  local repetitions=$1 filter=$2
  local build_dir="$root/build-release"
  local results="$build_dir/bench-results"
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNEXIL_FULL_AOT=ON
  cmake --build "$build_dir" --parallel "$(nproc)" --target nexil_benchmarks
  rm -rf "$results"
  mkdir -p "$results"
  local exe name status reason failed=0
  while IFS= read -r exe; do
    name=$(basename "$exe")
    echo "== $name"
    status=0
    LANG=C.UTF-8 TZ=UTC "$exe" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
      --benchmark_filter="$filter" --benchmark_out="$results/$name.json" --benchmark_out_format=json \
      >"$results/$name.log" 2>&1 </dev/null || status=$?
    reason=$(run_failure "$status" "$results/$name.log" "$results/$name.json")
    if [[ -n "$reason" && ! ( "$reason" == "no benchmark ran" && "$filter" != "." ) ]]; then
      failed=$((failed + 1))
      echo "   FAILED: $reason (see $results/$name.log)"
    fi
  done < <(benchmark_executables "$build_dir")
  summarize "$results" | tee "$results/summary.txt"
  echo "JSON per executable and summary.txt in $results"
  ((failed == 0))
}

mode=full
repetitions=5
filter=.
build_dir="$root/build"
while (($#)); do
  case "$1" in
    --smoke)
      mode=smoke
      if [[ -n "${2:-}" && "${2:-}" != --* ]]; then
        build_dir=$2
        shift
      fi
      ;;
    --repetitions) repetitions=$2; shift ;;
    --filter) filter=$2; shift ;;
    --summarize) mode=summarize; build_dir=$2; shift ;;
    *) echo "usage: scripts/bench.sh [--repetitions N] [--filter REGEX] | --smoke [build-dir] | --summarize folder" >&2; exit 2 ;;
  esac
  shift
done

case "$mode" in
  smoke) smoke "$build_dir" ;;
  summarize) summarize "$build_dir" ;;
  full) full_run "$repetitions" "$filter" ;;
esac

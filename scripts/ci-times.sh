#!/usr/bin/env bash
# Where the time of a CI run goes.
#   source scripts/ci-times.sh; nexil_phase NAME COMMAND...
#     runs the command and, where NEXIL_PHASE_LOG names a file, appends
#     "NAME<tab>wall ms<tab>user ticks<tab>system ticks" to it (the CPU of every
#     process the command starts, waited for); returns the command's status.
#   scripts/ci-times.sh report DIR
#     prints the table of a run from DIR/phases.log and the build-step logs
#     DIR/build-steps.log and DIR/fuzz-steps.log (cmake/step-time.sh).

nexil_children_cpu() {
  local stat
  read -r stat <"/proc/$$/stat"
  stat=${stat##*) }
  local -a fields
  read -r -a fields <<<"$stat"
  echo "${fields[13]} ${fields[14]}"
}

nexil_phase() {
  local name=$1
  shift
  local user0 sys0 user1 sys1 start end status=0
  read -r user0 sys0 < <(nexil_children_cpu)
  start=${EPOCHREALTIME/./}
  "$@" || status=$?
  end=${EPOCHREALTIME/./}
  read -r user1 sys1 < <(nexil_children_cpu)
  if [[ -n "${NEXIL_PHASE_LOG:-}" ]]; then
    printf '%s\t%d\t%d\t%d\n' "$name" $(( (10#$end - 10#$start) / 1000 )) $((user1 - user0)) $((sys1 - sys0)) \
      >>"$NEXIL_PHASE_LOG"
  fi
  return "$status"
}

nexil_times_report() {
  local dir=$1
  local ticks
  ticks=$(getconf CLK_TCK)
  touch "$dir/phases.log" "$dir/build-steps.log" "$dir/fuzz-steps.log"
  awk -F'\t' -v ticks="$ticks" '
    function row(name, wall, cpu, steps) {
      printf "%-34s %9s %9s %7s\n", name, wall, cpu, steps
    }
    function secs(ms) { return sprintf("%.1f", ms / 1000) }
    function cpus(t) { return sprintf("%.1f", t / ticks) }
    # The category of a build step, from its kind, output and command.
    function category(kind, output, command) {
      if (kind == "custom") {
        if (command ~ /GoogleTestAddTests|-D TEST_TARGET=/) return "test discovery"
        if (command ~ /(^|[ \/])(mcs|csc)( |$)/ || command ~ /--aot/ || command ~ /[ \/]mono( |$)/) return "managed assemblies"
        return "other custom steps"
      }
      if (kind == "link") {
        if (output ~ /\.a$/) return "static archives"
        return "links"
      }
      if (output ~ /^(tests|tools)\//) return "test sources"
      if (output ~ /^bench\//) return "benchmark sources"
      return "engine libraries"
    }
    FILENAME ~ /phases\.log$/ {
      order[++phases] = $1; wall[$1] += $2; cpu[$1] += $3 + $4; next
    }
    FILENAME ~ /fuzz-steps\.log$/ {
      fuzzsteps++; fuzzcpu += $2 + $3
      if (fuzzfirst == "" || $4 < fuzzfirst) fuzzfirst = $4
      if ($4 + $5 > fuzzlast) fuzzlast = $4 + $5
      next
    }
    {
      c = category($1, $7, $8)
      if (!(c in scpu)) corder[++cats] = c
      scpu[c] += $2 + $3; swall[c] += $5; scount[c]++
    }
    END {
      row("phase", "wall s", "CPU s", "steps")
      for (i = 1; i <= phases; i++) {
        p = order[i]
        if (p in done) continue
        done[p] = 1
        if (p == "fuzz" && fuzzsteps) {
          build_wall = fuzzlast - fuzzfirst
          row("fuzz: build", secs(build_wall), cpus(fuzzcpu), fuzzsteps)
          row("fuzz: configure and runs", secs(wall[p] - build_wall), cpus(cpu[p] - fuzzcpu), "")
        } else if (p == "build" && cats) {
          row("build", secs(wall[p]), cpus(cpu[p]), "")
          for (j = 1; j <= cats; j++) {
            c = corder[j]
            row("  " c, "(" secs(swall[c]) ")", cpus(scpu[c]), scount[c])
          }
        } else {
          row(p, secs(wall[p]), cpus(cpu[p]), "")
        }
        total_wall += wall[p]; total_cpu += cpu[p]
      }
      row("total", secs(total_wall), cpus(total_cpu), "")
      print "(CPU s is user+system of every process; a build step row gives in brackets the sum of"
      print " its steps wall times, which overlap as the build runs them in parallel.)"
    }' "$dir/phases.log" "$dir/fuzz-steps.log" "$dir/build-steps.log"
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  set -euo pipefail
  case "${1:-}" in
    report) nexil_times_report "$2" ;;
    *) echo "usage: scripts/ci-times.sh report DIR" >&2; exit 2 ;;
  esac
fi

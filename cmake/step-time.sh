#!/usr/bin/env bash
# Build-step launcher (see NEXIL_STEP_TIMES in NexilCompilerOptions.cmake):
#   step-time.sh compile|link|custom COMMAND...
# runs the command and, where NEXIL_STEP_LOG names a file, appends one line to
# it: kind, user and system CPU in clock ticks, start (milliseconds since the
# epoch) and wall milliseconds, exit status, the step's output (after -o) and
# the command's start. scripts/ci-times.sh sums
# the lines by phase. Without NEXIL_STEP_LOG the command just runs.
kind=$1
shift
if [[ -z "${NEXIL_STEP_LOG:-}" ]]; then
  exec "$@"
fi
# The shell's children's CPU (fields 16 and 17 of its stat, in clock ticks)
# before and after the step: the compiler's, the linker's and any process they
# start, waited for.
read_children() {
  local stat
  read -r stat <"/proc/$$/stat"
  stat=${stat##*) }
  read -r -a fields <<<"$stat"
  echo "${fields[13]} ${fields[14]}"
}
read -r user0 sys0 < <(read_children)
start=$EPOCHREALTIME
"$@"
status=$?
end=$EPOCHREALTIME
read -r user1 sys1 < <(read_children)
output=""
previous=""
for arg in "$@"; do
  [[ "$previous" == "-o" ]] && output=$arg
  previous=$arg
done
head="$*"
head=${head//$'\t'/ }
head=${head//$'\n'/ }
start_us=${start/./}
end_us=${end/./}
wall_ms=$(( (10#$end_us - 10#$start_us) / 1000 ))
printf '%s\t%d\t%d\t%d\t%d\t%d\t%s\t%s\n' "$kind" $((user1 - user0)) $((sys1 - sys0)) $((10#$start_us / 1000)) \
  "$wall_ms" "$status" \
  "${output:--}" "${head:0:300}" >>"$NEXIL_STEP_LOG"
exit "$status"

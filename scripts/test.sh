#!/usr/bin/env bash
# Installs what the project needs, builds it and runs every test through CTest.
#   scripts/test.sh                RelWithDebInfo build in build/
#   scripts/test.sh --asan         AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   scripts/test.sh --asan-readers the same sanitizers over the readers' tests alone
#                                  (CI's sanitizer step; see readers below)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The tests of the readers of outside bytes that build without the player:
# serialized files and their transfers, the persistent manager, web archives,
# asset bundles, the download cache, image decoders, the master server's
# replies, the preferences file and navigation mesh tiles.
readers=(objectmodel_serialize_tests objectmodel_loading_tests download_webarchive_tests download_assetbundle_tests
  download_cache_tests graphics_image_tests networking_masterserver_tests platform_prefs_tests navigation_mesh_tests)

build_type=RelWithDebInfo
build_dir="$root/build"
mode=all
if [[ "${1:-}" == "--asan" || "${1:-}" == "--asan-readers" ]]; then
  [[ "$1" == "--asan-readers" ]] && mode=readers
  build_type=Asan
  build_dir="$root/build-asan"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  # The managed runtime keeps blocks until the process ends, in every test
  # binary and child player that starts it; Mesa's software rasterizer and
  # D-Bus keep theirs (the file says why, block by block).
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/support/managed/mono.lsan.supp}"
fi

# Each step's time goes to NEXIL_PHASE_LOG where it is set (.ci/run's table).
source "$root/scripts/ci-times.sh"

nexil_phase "install deps" "$root/scripts/install-deps.sh"

if [[ "$mode" == readers ]]; then
  nexil_phase "sanitizer configure" cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Asan \
    -DNEXIL_WERROR=OFF
  nexil_phase "sanitizer build" cmake --build "$build_dir" --parallel "$(nproc)" --target "${readers[@]}"
  # Each executable whole (its own test discovery would need the rest of the tree).
  run_readers() {
    local name path
    for name in "${readers[@]}"; do
      path=$(find "$build_dir/tests" -name "$name" -type f -perm -u+x | head -n 1)
      [[ -n "$path" ]] || { echo "no $name in $build_dir" >&2; return 1; }
      (cd "$(dirname "$path")" && LANG=C.UTF-8 TZ=UTC "$path" --gtest_brief=1) || return 1
    done
  }
  nexil_phase "sanitizer tests" run_readers
  exit 0
fi

werror=OFF
[[ "${CI:-}" == "true" ]] && werror=ON
jobs=$(nproc)

# NEXIL_FULL_AOT adds the test that runs a script with the assemblies compiled
# fully ahead of time; everything else runs under the JIT.
nexil_phase configure cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DNEXIL_WERROR="$werror" \
  -DNEXIL_FULL_AOT=ON
nexil_phase build cmake --build "$build_dir" --parallel "$jobs"
# The roads and the explorer first, two to a core: a road's player waits on
# the game's time as a person would and keeps little more than half a core
# busy. Then every other test, one to a core; the tests that read a road's
# run find it played (its fixture's setup is not run again). One list of the
# failures of both at the end.
run_tests() {
  local failed_log="$build_dir/Testing/Temporary/LastTestsFailed.log"
  local roads_failed="" status=0
  ctest --test-dir "$build_dir" --output-on-failure --no-tests=error --parallel $((2 * jobs)) -L '^road$' ||
    status=$?
  [[ $status -ne 0 && -f "$failed_log" ]] && roads_failed=$(cat "$failed_log")
  ctest --test-dir "$build_dir" --output-on-failure --no-tests=error --parallel "$jobs" -LE '^road$' \
    --fixture-exclude-setup '^road_' || status=$?
  if [[ $status -ne 0 ]]; then
    echo "The tests that failed, the roads' and the others':"
    { [[ -n "$roads_failed" ]] && echo "$roads_failed"; [[ -f "$failed_log" ]] && cat "$failed_log"; } | sort -u -t: -k2
  fi
  return "$status"
}
# Fixed locale and time zone: the managed runtime parses and formats by them.
LANG=C.UTF-8 TZ=UTC nexil_phase CTest run_tests

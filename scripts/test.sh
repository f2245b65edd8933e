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
# Fixed locale and time zone: the managed runtime parses and formats by them.
LANG=C.UTF-8 TZ=UTC nexil_phase CTest ctest --test-dir "$build_dir" --output-on-failure --no-tests=error --parallel "$jobs"

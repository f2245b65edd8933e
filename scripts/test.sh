#!/usr/bin/env bash
# Installs what the project needs, builds it and runs every test through CTest.
#   scripts/test.sh          RelWithDebInfo build in build/
#   scripts/test.sh --asan   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_type=RelWithDebInfo
build_dir="$root/build"
if [[ "${1:-}" == "--asan" ]]; then
  build_type=Asan
  build_dir="$root/build-asan"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  # The managed runtime keeps blocks until the process ends, in every test
  # binary and child player that starts it.
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/support/managed/mono.lsan.supp}"
fi

# Each step's time goes to NEXIL_PHASE_LOG where it is set (.ci/run's table).
source "$root/scripts/ci-times.sh"

nexil_phase "install deps" "$root/scripts/install-deps.sh"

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

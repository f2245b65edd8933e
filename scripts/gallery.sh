#!/usr/bin/env bash
# Draws every window of the game, alone, through the window manager, at
# 450x800 (the player's own size), 640x960 and 768x1024 on the headless
# OpenGL ES device, and checks each as CTest's game_gallery_tests does (the
# player's-eye label checks among them): one PNG per window and
# size, index.html showing them all with their names and faults, and
# report.txt with the figures (windows drawn, skipped and why, the slowest
# ten to open against an empty window, the object counts before and after).
# Exits non-zero when a window fails, naming it.
#
#   scripts/gallery.sh [folder]          # default build/gallery-all
#   NEXIL_GALLERY_SIZES=720x1280 scripts/gallery.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="${NEXIL_BUILD_DIR:-$root/build}"
out="${1:-$build_dir/gallery-all}"
jobs="${NEXIL_BUILD_JOBS:-$(nproc)}"

if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build_dir" --parallel "$jobs" --target nexil_game_test_host GameTests_gallery

console=$(sed -n 's/^NEXIL_NUNIT_CONSOLE:FILEPATH=//p' "$build_dir/CMakeCache.txt")
rm -rf "$out"
mkdir -p "$out"
export NEXIL_GALLERY_OUT="$out"
export NEXIL_GALLERY_SIZES="${NEXIL_GALLERY_SIZES:-450x800,640x960,768x1024}"
status=0
cmake "-DRUNNER=$build_dir/tests/game/nexil_game_test_host" "-DCONSOLE=$console" \
      "-DASSEMBLY=$build_dir/Managed/Game.gallery.Tests.dll" "-DRESULT=$out/result.xml" \
      -P "$root/tests/support/managed/RunNUnitTests.cmake" > "$out/run.log" 2>&1 || status=$?
grep -E "^Tests run|^[0-9]+\) |^     Window" "$out/run.log" || true
cat "$out/report.txt" 2>/dev/null || echo "gallery: no report written (see $out/run.log)"
echo "gallery: $out/index.html"
exit "$status"

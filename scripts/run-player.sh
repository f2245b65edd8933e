#!/usr/bin/env bash
# Installs what the project needs, builds the player and runs it on the sample data.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$root/build"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir" --parallel "$(nproc)"

echo "run-player: the game player is not built yet; only the engine foundation and its tests exist so far." >&2
echo "run-player: run scripts/test.sh to build and run the tests." >&2
exit 2

#!/usr/bin/env bash
# gen-architecture.py on a small copy of the tables: the page it writes is
# current, a changed row makes it stale (and the page names the new library
# once rewritten), the managed floors stand top first, and a broken row is
# refused without touching the page.
set -euo pipefail
script="$1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/scripts"
cat >"$root/scripts/layers.txt" <<'TABLE'
# The engine is a tower of two floors.

# The base.
#: memory and logging
base/         foundation   -

# The engine over it.
engine/       engine       foundation
acyclic engine/
TABLE
cat >"$root/scripts/seams.txt" <<'TABLE'
native | EngineHooks.draw | nothing is drawn | test point
TABLE

cat >"$root/scripts/csharp-floors.txt" <<'TABLE'
tree game
floor base    framework/
floor windows ui/ Main.cs
climb framework/Net.cs -> LoginWindow
TABLE

fail() { echo "architecture-doc-verdicts: $*" >&2; exit 1; }

python3 "$script" --root "$root" --check >/dev/null 2>&1 && fail "a missing page passed the check"
python3 "$script" --root "$root" || fail "writing the page failed"
page="$root/docs/architecture.md"
grep -qx '2 | engine' "$page" || fail "the tower does not put engine on floor 2"
grep -qF '| `base/` | `foundation` | `-` | memory and logging |' "$page" || fail "the base row lost its description"
grep -qF '| `EngineHooks.draw` | nothing is drawn | test point |' "$page" || fail "the seam is not listed"
grep -qF '| windows | `ui/` `Main.cs` |' "$page" || fail "the managed floor lost its paths"
[[ $(grep -n '^| windows |' "$page" | cut -d: -f1) -lt $(grep -n '^| base |' "$page" | cut -d: -f1) ]] \
  || fail "the managed floors do not stand top first"
python3 "$script" --root "$root" --check >/dev/null || fail "a freshly written page is called stale"

sed -i 's/^engine\/       engine /engine\/       renderer /' "$root/scripts/layers.txt"
status=0
python3 "$script" --root "$root" --check >/dev/null 2>&1 || status=$?
[[ $status -eq 1 ]] || fail "a changed table left the page current (status $status)"
python3 "$script" --root "$root"
grep -q 'renderer' "$page" || fail "the rewritten page misses the changed library"

cp "$page" "$root/before.md"
echo "engine-without-slash engine" >>"$root/scripts/layers.txt"
status=0
python3 "$script" --root "$root" >/dev/null 2>&1 || status=$?
[[ $status -eq 2 ]] || fail "a malformed row was not refused (status $status)"
cmp -s "$page" "$root/before.md" || fail "a refused table changed the page"

sed -i '$d' "$root/scripts/layers.txt"
python3 "$script" --root "$root" >/dev/null
echo "floor broken" >>"$root/scripts/csharp-floors.txt"
status=0
python3 "$script" --root "$root" >/dev/null 2>&1 || status=$?
[[ $status -eq 2 ]] || fail "a malformed floor row was not refused (status $status)"
echo "architecture-doc-verdicts: ok"

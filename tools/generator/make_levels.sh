#!/bin/sh
# Makes content/levels from tools/generator/level_plan.tsv: one `dunmoor-tool levels generate` per
# row, with the optimised build (the fewest-move searches of the last levels take seconds each).
# The same plan makes the same files, so the shipped set can always be made again.
#   tools/generator/make_levels.sh [--no-build]
# DUNMOOR_TOOL names another dunmoor-tool, DUNMOOR_LEVELS_BUILD another build folder and
# DUNMOOR_LEVELS_OUT another folder to write the levels to.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${DUNMOOR_LEVELS_BUILD:-$root/build/release}
tool=${DUNMOOR_TOOL:-$build/tools/dunmoor-tool}
plan=$root/tools/generator/level_plan.tsv
levels=${DUNMOOR_LEVELS_OUT:-$root/content/levels}

if [ "${1:-}" != "--no-build" ] && [ -z "${DUNMOOR_TOOL:-}" ]; then
    # The release preset's folder, as ./dev tool builds it.
    [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
    cmake --build "$build" --target dunmoor-tool -j"$(nproc)"
fi

# Every level comes from the plan: a file it no longer names must not linger in the play order. The
# levels are made in a folder of their own and replace the shipped ones only once every row is made,
# so a row that fails leaves content/levels as it was.
log=$(mktemp)
made=$(mktemp -d)
trap 'rm -rf "$log" "$made"' EXIT
grep -v '^#' "$plan" | while IFS="$(printf '\t')" read -r file size gold mines min max seed; do
    [ -n "$file" ] || continue
    printf '%s: ' "$file"
    "$tool" levels generate --size "$size" --gold "$gold" --mines "$mines" --min-moves "$min" --max-moves "$max" \
        --seed "$seed" --out "$made/$file" 2>"$log" || { cat "$log" >&2; exit 1; }
    head -1 "$log"
done
rm -f "$levels"/*.json
mv "$made"/*.json "$levels"/

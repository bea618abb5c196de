#!/bin/sh
# Makes content/levels from tools/generator/level_plan.tsv: one `dunmoor-tool levels generate` per
# row, with the optimised build (the fewest-move searches of the last levels take seconds each),
# and each level's row of content/levels/answers.tsv with `levels solve --answers`.
# The same plan makes the same files, so the shipped set can always be made again.
#   tools/generator/make_levels.sh [--no-build] [--delete-unplanned]
# A level file the plan does not name (one made by hand) stops the script, named, before anything is
# made: the shipped set is replaced as a whole, so it would be lost. Add its row to the plan, move it
# away, or pass --delete-unplanned to delete it with the rest.
# DUNMOOR_TOOL names another dunmoor-tool, DUNMOOR_LEVELS_BUILD another build folder and
# DUNMOOR_LEVELS_OUT another folder to write the levels to.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${DUNMOOR_LEVELS_BUILD:-$root/build/release}
tool=${DUNMOOR_TOOL:-$build/tools/dunmoor-tool}
plan=$root/tools/generator/level_plan.tsv
levels=${DUNMOOR_LEVELS_OUT:-$root/content/levels}
tab=$(printf '\t')

build_tool=yes
delete_unplanned=no
for arg in "$@"; do
    case $arg in
        --no-build) build_tool=no ;;
        --delete-unplanned) delete_unplanned=yes ;;
        *) echo "usage: $0 [--no-build] [--delete-unplanned]" >&2; exit 2 ;;
    esac
done

# Every level comes from the plan: a file it no longer names must not linger in the play order, and
# one made by hand must not vanish unasked.
if [ "$delete_unplanned" = no ] && [ -d "$levels" ]; then
    unplanned=""
    for path in "$levels"/*.json; do
        [ -e "$path" ] || continue
        file=${path##*/}
        grep -v '^#' "$plan" | cut -f1 | grep -qxF "$file" || unplanned="$unplanned $file"
    done
    if [ -n "$unplanned" ]; then
        echo "make_levels.sh: not in $plan, so remaking the levels would delete them:$unplanned" >&2
        echo "add a row for each to the plan, move them out of $levels, or run again with --delete-unplanned" >&2
        exit 1
    fi
fi

if [ "$build_tool" = yes ] && [ -z "${DUNMOOR_TOOL:-}" ]; then
    # The release preset's folder, as ./dev tool builds it.
    [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
    cmake --build "$build" --target dunmoor-tool -j"$(nproc)"
fi

# The levels are made in a folder of their own and replace the shipped ones only once every row is
# made, so a row that fails leaves content/levels as it was.
log=$(mktemp)
made=$(mktemp -d)
trap 'rm -rf "$log" "$made"' EXIT
grep -v '^#' "$plan" | while IFS="$tab" read -r file size gold mines min max seed; do
    [ -n "$file" ] || continue
    printf '%s: ' "$file"
    "$tool" levels generate --size "$size" --gold "$gold" --mines "$mines" --min-moves "$min" --max-moves "$max" \
        --seed "$seed" --out "$made/$file" 2>"$log" || { cat "$log" >&2; exit 1; }
    head -1 "$log"
    "$tool" levels solve --answers "$made/answers.tsv" "$made/$file" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
done
rm -f "$levels"/*.json
mv "$made"/*.json "$made/answers.tsv" "$levels"/

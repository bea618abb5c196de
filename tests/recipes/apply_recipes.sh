#!/usr/bin/env bash
# Follows the README's three recipes, "Adding a level", "Adding a skin" and "Adding a page", in a fresh
# clone of this repository (its HEAD plus the working tree's uncommitted changes and new files; the
# caller's tree and builds are never touched), all three together, as a newcomer would: the level
# made, checked, answered and played with the README's own commands, a skin added to both content
# files, and the README's help page written out from its code blocks. Then it builds the clone's debug
# build, runs each recipe's ctest command from the README, and the clone's whole ctest.
#   tests/recipes/apply_recipes.sh [--keep] [--dir DIR]
# --keep leaves the clone (by default in a temporary folder, or DIR) for a look afterwards. It takes
# a while: two builds of the clone (the release tool that ./dev tool runs, and the debug build with
# every test), so it is not one of the ctest tests; CMAKE_BUILD_PARALLEL_LEVEL sets the build jobs and
# RECIPES_CTEST_JOBS the test jobs (8).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
keep=no
work=""
while [ "$#" -gt 0 ]; do
  case "$1" in
    --keep) keep=yes ;;
    --dir) work="${2:?--dir needs a folder}"; shift ;;
    *) echo "usage: $0 [--keep] [--dir DIR]" >&2; exit 2 ;;
  esac
  shift
done
if [ -z "$work" ]; then work="$(mktemp -d)"; else mkdir -p "$work"; fi
tree="$work/dunmoor"
if [ "$keep" = no ]; then trap 'rm -rf "$work"' EXIT; fi
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
ctest_jobs="${RECIPES_CTEST_JOBS:-8}"
# The clone keeps its builds in its own build/ folder, whatever the caller's settings say.
unset DUNMOOR_BUILD_DIR
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"

step() { printf '\n== %s\n' "$*"; }

step "cloning $root into $tree"
rm -rf "$tree"
git clone --quiet --no-hardlinks "$root" "$tree"
# The working tree as it stands: the changes to tracked files, then the files git does not track yet.
git -C "$root" diff --binary HEAD | git -C "$tree" apply --allow-empty --whitespace=nowarn
git -C "$root" ls-files --others --exclude-standard -z | (cd "$root" && xargs -0 -r cp --parents -t "$tree")
cd "$tree"
readme="$tree/README.md"

# The lines of the first ```sh block of a README section.
section_commands() {
  awk -v section="## $1" '
    $0 == section { inside = 1; next }
    inside && /^## / { exit }
    inside && /^```sh$/ && !done { block = 1; next }
    block && /^```$/ { block = 0; done = 1; exit }
    block { print }
  ' "$readme"
}
# The pattern of the section's `ctest --preset debug -R '...'` command.
section_tests() {
  awk -v section="## $1" '
    $0 == section { inside = 1; next }
    inside && /^## / { exit }
    inside && /ctest --preset debug -R / { match($0, /-R .[^'"'"']*/); print substr($0, RSTART + 4, RLENGTH - 4); exit }
  ' "$readme"
}
# The recipe's own commands, run as the README writes them, from the root of the clone.
run_section_commands() {
  local line
  while IFS= read -r line; do
    case "$line" in
      ./dev\ *)
        printf '$ %s\n' "$line"
        bash -c "$line"
        ;;
    esac
  done < <(section_commands "$1")
}

step "recipe: Adding a level"
level_commands="$(section_commands "Adding a level")"
grep -q -- '--answers content/levels/answers.tsv content/levels/0061-new.json' <<<"$level_commands" ||
  { echo "the level recipe no longer writes the new level's answers row" >&2; exit 1; }
run_section_commands "Adding a level"
grep -q '^0061-new.json	' content/levels/answers.tsv || { echo "no row for 0061-new.json" >&2; exit 1; }

step "recipe: Adding a skin (the Heath skin in content/skins.json and content/store.json)"
python3 - <<'PY'
import json
with open("content/skins.json") as f:
    skins = json.load(f)
skins["skins"].append({
    "name": "HeathSkin", "displayName": "Heath",
    "ground": "#7a4a8a", "path": "#f4ecd8", "statics": "#5c3468",
    "scenery": [
        {"name": "HeathBush", "mesh": "bush", "color": "#9a5fa8"},
        {"name": "HeathRock", "mesh": "rock", "color": "#8d8a84"},
        {"name": "HeathPine", "mesh": "tree_pine", "color": "#2f5d4a"},
    ],
})
with open("content/skins.json", "w") as f:
    json.dump(skins, f, indent=2)
    f.write("\n")
with open("content/store.json") as f:
    store = json.load(f)
products = store["products"]
placeholder = next(i for i, p in enumerate(products) if p.get("isDummy"))
products.insert(placeholder, {
    "uniqueId": "environment.heath", "id": max(p["id"] for p in products) + 1, "tabId": 0, "name": "Heath",
    "openedSprite": "store_heath", "lockedSprite": "store_locked",
    "productTemplate": "HeathSkin", "previewTemplate": "HeathSkinPreview",
    "purchaseType": "InGameCurrency", "currency": "Coins", "cost": 900,
})
with open("content/store.json", "w") as f:
    json.dump(store, f, indent=2)
    f.write("\n")
PY

step "recipe: Adding a page (the README's help page)"
python3 - "$readme" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
section = text[text.index("## Adding a page\n"):]
section = section[:section.index("\n## ", 1)]
# The ```cpp blocks in order, their indentation (inside the list) taken off.
blocks = []
for match in re.finditer(r"^( *)```cpp\n(.*?)^\1```$", section, re.S | re.M):
    indent = len(match.group(1))
    blocks.append("".join(line[indent:] + "\n" for line in match.group(2).splitlines()))
header, source, builder, registration, test = blocks
def write(path, content):
    with open(path, "w") as f:
        f.write(content)
def edit(path, old, new):
    content = open(path).read()
    if old not in content:
        sys.exit(f"{path}: no '{old.strip()}' to follow the recipe by")
    write(path, content.replace(old, new, 1))
write("ui/ui_help_page.h", header)
write("ui/ui_help_page.cpp", source)
write("tests/ui/ui_help_page_test.cpp", test)
# "added to the target_sources(dunmoor_game PRIVATE ...) list of the pages in ui/CMakeLists.txt"
content = open("ui/CMakeLists.txt").read()
first = re.search(r"target_sources\(\s*dunmoor_game PRIVATE ([^)]*)\)", content)
write("ui/CMakeLists.txt", content[:first.end(1)] + " ui_help_page.cpp" + content[first.end(1):])
# "added to the SOURCES of tests/ui/CMakeLists.txt"
edit("tests/ui/CMakeLists.txt", "  SOURCES\n", "  SOURCES\n    ui_help_page_test.cpp\n")
# "a function in the file's anonymous namespace ... with #include "ui/ui_help_page.h" at the top"
edit("scene/game_pages.cpp", '#include "ui/ui_game.h"\n', '#include "ui/ui_game.h"\n#include "ui/ui_help_page.h"\n')
edit("scene/game_pages.cpp", "}  // namespace\n\nGamePages BuildGamePages(", builder + "\n}  // namespace\n\nGamePages BuildGamePages(")
# "in BuildGamePages, after the line that sets pages.pageController->pages"
content = open("scene/game_pages.cpp").read()
line = re.search(r"^( *)pages\.pageController->pages = \{[^}]*\};\n", content, re.M)
write("scene/game_pages.cpp", content[:line.end()] + line.group(1) + registration.strip() + "\n" + content[line.end():])
PY
clang-format -i ui/ui_help_page.h ui/ui_help_page.cpp tests/ui/ui_help_page_test.cpp scene/game_pages.cpp

step "the debug build of the clone, with all three recipes applied"
cmake --preset debug >/dev/null
cmake --build build/debug -j"$jobs"

failed=()
for section in "Adding a level" "Adding a skin" "Adding a page"; do
  pattern="$(section_tests "$section")"
  [ -n "$pattern" ] || { echo "no ctest command in the README's \"$section\"" >&2; exit 1; }
  step "$section: ctest -R '$pattern'"
  ctest --test-dir build/debug -R "$pattern" -j"$ctest_jobs" --output-on-failure || failed+=("$section")
done
step "Adding a skin: ./dev tool levels validate"
./dev tool levels validate || failed+=("levels validate")
step "the whole ctest of the clone's debug build"
ctest --test-dir build/debug -j"$ctest_jobs" --output-on-failure || failed+=("the whole ctest")

if [ "${#failed[@]}" -gt 0 ]; then
  step "FAILED: ${failed[*]}"
  [ "$keep" = no ] || echo "the clone: $tree"
  exit 1
fi
step "all three recipes followed from the README: their tests and the whole ctest pass"

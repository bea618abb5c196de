#!/usr/bin/env bash
# What ./dev installs, checked without installing anything: DEV_DRY_RUN=bare makes it say what it
# would install on a bare machine (every package missing) and stop before installing or building.
# `./dev play` must say first which version it starts, then take only that version's packages, in
# one apt-get call; `./dev test` takes everything in one call too.
# Usage: dev_packages_test.sh PATH/TO/dev
set -euo pipefail

dev="$1"
failures=0

# run ENVIRONMENT... -- ARGS...: ./dev's output (both streams) in a dry run on a bare machine.
run() {
  local -a environment=()
  while [ "$1" != "--" ]; do
    environment+=("$1")
    shift
  done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY DEV_DRY_RUN=bare "${environment[@]}" "$dev" "$@" 2>&1
}

# expect WHAT OUTPUT LINE...: OUTPUT holds exactly these lines, in this order.
expect() {
  local what="$1" output="$2"
  shift 2
  local expected
  expected="$(printf '%s\n' "$@")"
  if [ "$output" != "$expected" ]; then
    printf 'FAILED: %s\n--- expected\n%s\n--- got\n%s\n' "$what" "$expected" "$output"
    failures=$((failures + 1))
  else
    printf 'ok: %s\n' "$what"
  fi
}

install_line() { printf '==> would install %d Debian packages: apt-get update && apt-get install -y --no-install-recommends %s' "$#" "$*"; }

common=(cmake make nlohmann-json3-dev libglm-dev libstb-dev fonts-comfortaa googletest)
native=(build-essential libglfw3-dev libegl-dev libgles-dev libopenal-dev libgtest-dev libgmock-dev libbenchmark-dev libfreetype-dev)
web=(emscripten python3-munkres fonttools nodejs npm)

expect "play without a display: the web version, said first, and only its packages" \
  "$(run -- play)" \
  "==> starting the web version: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)" \
  "$(install_line "${common[@]}" "${web[@]}")" \
  "==> would install the npm packages of tests/web: npm ci" \
  "==> dry run: nothing installed, nothing built"

expect "play with an X display: the native window, and only its packages" \
  "$(run DISPLAY=:7 -- play)" \
  "==> starting the native window (display: DISPLAY=:7)" \
  "$(install_line "${common[@]}" "${native[@]}")" \
  "==> dry run: nothing installed, nothing built"

expect "play with a Wayland display: the native window" \
  "$(run WAYLAND_DISPLAY=wayland-0 -- play)" \
  "==> starting the native window (display: WAYLAND_DISPLAY=wayland-0)" \
  "$(install_line "${common[@]}" "${native[@]}")" \
  "==> dry run: nothing installed, nothing built"

expect "test: everything, in one apt-get call" \
  "$(run -- test)" \
  "$(install_line "${common[@]}" "${native[@]}" "${web[@]}" xvfb xauth libgl1-mesa-dri xdotool chromium firefox-esr mono-mcs mono-runtime)" \
  "==> would install the npm packages of tests/web: npm ci" \
  "==> dry run: nothing installed, nothing built"

expect "check: the native build's packages" \
  "$(run -- check board)" \
  "$(install_line "${common[@]}" "${native[@]}")" \
  "==> dry run: nothing installed, nothing built"

# An unknown folder is refused before anything is installed, naming the folders that have tests.
rc=0
output="$(run -- check no_such_folder)" || rc=$?
known="$(cd "$(dirname "$dev")/tests" && for f in */CMakeLists.txt; do
  d="${f%/CMakeLists.txt}"
  if grep -q "dunmoor_add_test(${d}_tests" "$f"; then printf '%s ' "$d"; fi
done)"
expect "check of an unknown folder: refused (exit $rc), nothing installed" "$output" \
  'dev: no test program for "no_such_folder" (tests/no_such_folder/no_such_folder_tests)' \
  "usage: ./dev check FOLDER [FILTER]" \
  "the folders with tests: ${known% }"
if [ "$rc" -ne 2 ]; then
  printf 'FAILED: check of an unknown folder exits with %d, not 2\n' "$rc"
  failures=$((failures + 1))
fi
case " $known " in
  *" board "*) ;;
  *)
    printf 'FAILED: the folders with tests do not include board: %s\n' "$known"
    failures=$((failures + 1))
    ;;
esac

[ "$failures" -eq 0 ] || exit 1

#!/bin/sh
# save_across_runs.sh WITH_XVFB APP TOOL WORK_DIR: the native game's save reaches the disk and the next
# run reads it.
#   1. With XDG_DATA_HOME pointing at a folder that does not exist yet, a first run creates
#      $XDG_DATA_HOME/dunmoor and writes its save there when it quits. No file was read, so its
#      running time (the total over every run) equals the unscaled time of this run (lastFlushTime).
#   2. A second run, given that folder with --save-dir, writes a save whose total running time is
#      its own time plus exactly the first run's total: what it read.
# The times are the save store's own fields; dunmoor-tool prints them.
set -u
with_xvfb="$1" app="$2" tool="$3" work="$4"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# field NAME FILE: the number on the line '  "NAME": VALUE,' of a dump.
field() { sed -n "s/^  \"$1\": \([^,]*\),*\$/\1/p" "$2"; }

# run LABEL XDG_DATA_HOME ARGS...: the game for a few frames on a virtual display.
run() {
  label="$1" xdg="$2"
  shift 2
  env XDG_DATA_HOME="$xdg" sh "$with_xvfb" "$app" --frames 10 "$@" >"$work/$label.log" 2>&1
  code=$?
  if [ "$code" -ne 0 ]; then
    cat "$work/$label.log" >&2
    fail "the $label run exited with $code"
  fi
}

rm -rf "$work"
mkdir -p "$work"
data="$work/data"  # not created: the game creates its folder
save="$data/dunmoor/save"

run first "$data"
test -s "$save" || fail "the first run wrote no save at $save"
"$tool" save dump "$save" >"$work/first.json" || fail "the first save does not read back"
first_total="$(field runningTime "$work/first.json")"
first_own="$(field lastFlushTime "$work/first.json")"
echo "first run: running time $first_total s, this run $first_own s"
awk -v total="$first_total" -v own="$first_own" 'BEGIN { exit !(own > 0 && total == own) }' ||
  fail "the first run's total ($first_total s) is not its own time ($first_own s): it read a save that was not there"

run second "$work/elsewhere" --save-dir "$data/dunmoor"
test ! -e "$work/elsewhere" || fail "the second run used XDG_DATA_HOME although --save-dir named a folder"
"$tool" save dump "$save" >"$work/second.json" || fail "the second save does not read back"
second_total="$(field runningTime "$work/second.json")"
second_own="$(field lastFlushTime "$work/second.json")"
echo "second run: running time $second_total s, this run $second_own s"
# Both totals are 32-bit floats: equal to within a few units in the last place.
awk -v total="$second_total" -v own="$second_own" -v before="$first_total" \
  'BEGIN { d = total - own - before; if (d < 0) d = -d; exit !(own > 0 && d <= 1e-6 * total + 1e-7) }' ||
  fail "the second run's total ($second_total s) is not its own time ($second_own s) plus the first run's ($first_total s)"
echo "the second run read the first run's save"

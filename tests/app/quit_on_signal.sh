#!/bin/sh
# quit_on_signal.sh WITH_XVFB APP TOOL WORK_DIR: SIGTERM, SIGINT and SIGHUP end the native game as
# closing its window does. For each, a run on a fresh save folder plays for a while and gets the
# signal; it must exit with 128 + the signal's number, saying so, and leave the save its quit
# writes, with the running time of this run (the save's lastFlushTime) of most of the second it
# waited. Without the quit write nothing is on disk: the run changed nothing else, so no earlier
# write happened.
set -u
with_xvfb="$1" app="$2" tool="$3" work="$4"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# field NAME FILE: the number on the line '  "NAME": VALUE,' of a dump.
field() { sed -n "s/^  \"$1\": \([^,]*\),*\$/\1/p" "$2"; }

rm -rf "$work"
mkdir -p "$work"
for pair in TERM:15 INT:2 HUP:1; do
  signal="${pair%:*}" number="${pair#*:}"
  dir="$work/$signal"
  mkdir -p "$dir"
  # The inner shell writes its own process id and becomes the game: the id is the game's.
  sh "$with_xvfb" sh -c 'echo $$ >"$0"; exec "$@"' "$dir/pid" "$app" --save-dir "$dir/save" \
    >"$dir/log" 2>&1 &
  runner=$!
  # Running once its front end says so (the build is a sanitised one: give it time).
  tries=0
  until grep -q "front end running" "$dir/log" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ] || ! kill -0 "$runner" 2>/dev/null; then
      cat "$dir/log" >&2
      fail "SIG$signal: the game did not start"
    fi
    sleep 0.1
  done
  sleep 1
  kill -s "$signal" "$(cat "$dir/pid")" || fail "SIG$signal: cannot signal the game"
  wait "$runner"
  code=$?
  cat "$dir/log"
  expected=$((128 + number))
  [ "$code" -eq "$expected" ] || fail "SIG$signal: the game exited with $code, not $expected"
  grep -q "SIG$signal: quitting" "$dir/log" || fail "SIG$signal: the game did not say it quits"
  test -s "$dir/save/save" || fail "SIG$signal: no save was written"
  "$tool" save dump "$dir/save/save" >"$dir/dump.json" || fail "SIG$signal: the save does not read back"
  own="$(field lastFlushTime "$dir/dump.json")"
  awk -v own="$own" 'BEGIN { exit !(own >= 0.5) }' ||
    fail "SIG$signal: the save's run time ($own s) is not that of the run that was signalled"
  echo "SIG$signal: quit with $code, the save written after $own s"
done

#!/bin/sh
# quit_on_signal.sh WITH_XVFB APP TOOL WORK_DIR: SIGTERM, SIGINT and SIGHUP end the native game as
# closing its window does. For each, a run on a fresh save folder plays for a while and gets the
# signal; it must exit with 128 + the signal's number, saying so, and leave the save its quit
# writes: one written after the signal (the save's lastExitTime, the wall-clock time of its write).
# The run changes nothing, so nothing else writes after the signal; the engine's own clock is no
# measure here, as it runs slow when a loaded machine draws few frames.
set -u
with_xvfb="$1" app="$2" tool="$3" work="$4"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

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
  # The wall-clock time of the signal, in seconds since 1970: only the quit write comes after it.
  signalled="$(date +%s.%N)"
  kill -s "$signal" "$(cat "$dir/pid")" || fail "SIG$signal: cannot signal the game"
  wait "$runner"
  code=$?
  cat "$dir/log"
  expected=$((128 + number))
  [ "$code" -eq "$expected" ] || fail "SIG$signal: the game exited with $code, not $expected"
  grep -q "SIG$signal: quitting" "$dir/log" || fail "SIG$signal: the game did not say it quits"
  test -s "$dir/save/save" || fail "SIG$signal: no save was written"
  "$tool" save dump "$dir/save/save" >"$dir/dump.json" || fail "SIG$signal: the save does not read back"
  # lastExitTime is the wall-clock time of the write, in ticks of 100 ns since 0001-01-01 (UTC).
  ticks="$(sed -n 's/^ *"ticks": \([0-9]*\),*$/\1/p' "$dir/dump.json" | head -n 1)"
  [ -n "$ticks" ] || fail "SIG$signal: the save has no write time"
  awk -v ticks="$ticks" -v signalled="$signalled" 'BEGIN { exit !(ticks / 1e7 - 62135596800 > signalled) }' ||
    fail "SIG$signal: the save was written before the signal (at $ticks ticks), not by the quit it asked for"
  echo "SIG$signal: quit with $code, the save written after the signal"
done

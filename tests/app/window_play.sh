#!/bin/sh
# window_play.sh WITH_XVFB APP TOOL WORK_DIR: the native window played as a player at a desktop plays
# it, with real X input (xdotool's XTEST key presses and mouse drags) on a virtual display.
#   1. A click on the main menu's Levels button opens the level map, which takes no key swipe, and
#      Escape closes it.
#   2. Enter taps play and the Left arrow slides a tile: the save holds the slide "left" of level 1.
#      Z takes it back, and after another Left so does Backspace: the save holds no slides.
#   3. Two mouse drags to the left solve level 1 (its answer is left left): the save holds level
#      index 1, 10 coins and level 1's result of 3 stars with a best of 2 moves.
#   4. SIGTERM ends the game as closing the window does: it quits saying so and keeps what was played.
# The game writes its save at the end of the frame of each change, so every step waits by reading
# the save (dunmoor-tool save dump) until it shows the step's result, or fails after a while.
set -u
with_xvfb="$1" app="$2" tool="$3" work="$4"

# The script runs again on a virtual display of its own, so that xdotool reaches the game's.
if [ -z "${WINDOW_PLAY_ON_DISPLAY:-}" ]; then
  exec sh "$with_xvfb" env WINDOW_PLAY_ON_DISPLAY=1 sh "$0" "$@"
fi

game=""
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" >&2
  [ -f "$work/dump.json" ] && sed 's/^/  save: /' "$work/dump.json" >&2
  [ -n "$game" ] && kill "$game" 2>/dev/null
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
save="$work/save"
# The save names its records by hashes; the dump prints the names of these keys.
printf '%s\n' "Level In Progress" "Level Number" "Level Result:1" "currency:0" >"$work/keys"

# field KEY NAME: the value of NAME in the record KEY of the last dump ("left" with its quotes).
field() {
  awk -v key="\"key\": \"$1\"," -v name="\"$2\": " '
    index($0, key) { found = 1 }
    found && index($0, name) { sub(/^ *"[^"]*": /, ""); sub(/,$/, ""); print; exit }' "$work/dump.json"
}

# shows KEY NAME VALUE...: whether the save on disk holds every VALUE in its record KEY's NAME.
shows() {
  "$tool" save dump --keys "$work/keys" "$save/save" >"$work/dump.json" 2>/dev/null || return 1
  while [ "$#" -ge 3 ]; do
    [ "$(field "$1" "$2")" = "$3" ] || return 1
    shift 3
  done
}

# wait_for WHAT KEY NAME VALUE...: waits up to 15 s (a sanitised build on a loaded machine draws few
# frames) for the save to show it.
wait_for() {
  what="$1"
  shift
  tries=0
  until shows "$@"; do
    tries=$((tries + 1))
    [ "$tries" -le 150 ] || fail "$what: the save does not show $*"
    kill -0 "$game" 2>/dev/null || fail "$what: the game is gone"
    sleep 0.1
  done
  echo "$what: the save shows $*"
}

# A slide animates, and the board takes no swipe nor undo until it is done: a short pause after
# each one the save shows.
settle() { sleep 1; }

"$app" --ads never --save-dir "$save" >"$work/game.log" 2>&1 &
game=$!
tries=0
until grep -q "front end running" "$work/game.log" 2>/dev/null; do
  tries=$((tries + 1))
  if [ "$tries" -gt 600 ] || ! kill -0 "$game" 2>/dev/null; then
    fail "the game did not start"
  fi
  sleep 0.1
done
window="$(xdotool search --sync --onlyvisible --pid "$game" | head -n 1)"
[ -n "$window" ] || fail "no window of process $game"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
echo "the game runs in window $window"

# drag_left: the primary button pressed at the centre of the board and moved 120 px to the left in
# steps over several frames (the game sleeps while nothing moves, and a swipe is a drag over frames).
drag_left() {
  xdotool mousemove --window "$window" 270 480 mousedown 1
  for step in 1 2 3 4 5 6 7 8; do
    sleep 0.04
    xdotool mousemove --window "$window" $((270 - 15 * step)) 480
  done
  sleep 0.04
  xdotool mouseup 1
}

# click X Y: the primary button pressed and released at window pixel X, Y (origin top left).
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  xdotool mouseup 1
}

# 1: the level map, on the menu as the game starts. The Levels button's centre is at (175, 213)
# from the lower left of the 540 x 960 screen (dunmoor-tool play's "buttons"), 747 px from the top.
# A key swipe while the map is open slides nothing (a click that missed would have left the menu
# taking it, or started play on the tap-to-play button beneath); Escape closes the map, and Enter
# then taps play.
sleep 1 # the menu comes in
click 175 747
sleep 1.5 # the map slides in
xdotool key Left
sleep 1.5
if [ -e "$save/save" ]; then
  shows "Level In Progress" swipes '""' || fail "a Left slid a tile: the click on Levels opened no level map"
fi
echo "the click on Levels opened the level map, which took no key swipe"
xdotool key Escape
sleep 1.5 # the map slides out

# 2: keys.
xdotool key Return
sleep 0.5
xdotool key Left
wait_for "Escape, Enter and Left" "Level In Progress" levelIndex 0 "Level In Progress" swipes '"left"'
settle
xdotool key z
wait_for "Z" "Level In Progress" swipes '""' "Level Number" value 0
settle
xdotool key Left
wait_for "Left again" "Level In Progress" levelIndex 0 "Level In Progress" swipes '"left"'
settle
xdotool key BackSpace
wait_for "Backspace" "Level In Progress" swipes '""' "Level Number" value 0
settle

# 3: the mouse.
drag_left
wait_for "the first drag" "Level In Progress" levelIndex 0 "Level In Progress" swipes '"left"'
settle
drag_left
wait_for "the second drag" "Level Number" value 1 "currency:0" amount 10 \
  "Level Result:1" stars 3 "Level Result:1" best 2 "Level In Progress" swipes '""'

# 4: the quit.
kill -s TERM "$game" || fail "cannot signal the game"
wait "$game"
code=$?
game=""
[ "$code" -eq 143 ] || fail "the game exited with $code, not 143 (SIGTERM)"
grep -q "SIGTERM: quitting" "$work/game.log" || fail "the game did not say it quits"
# The test ads' "failed to load with error code: NoFill" is the ad network with no fill, no error.
! grep -v "SIGTERM: quitting" "$work/game.log" | grep -q -e "^dunmoor: " -e "failed:" -e "Sanitizer" -e "runtime error" ||
  fail "the game logged an error"
shows "Level Number" value 1 "currency:0" amount 10 "Level Result:1" stars 3 "Level Result:1" best 2 || fail "the quit did not keep what was played"
echo "the window was played by keys and the mouse, and quit keeping it"

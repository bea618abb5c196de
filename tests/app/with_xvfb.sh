#!/bin/sh
# with_xvfb.sh PROGRAM [ARGS...]: runs PROGRAM on a virtual X server of its own and exits with
# PROGRAM's exit code. The server is stopped, and waited for, on every way out.
#
# Why not xvfb-run: it starts the server with its default of resetting when the last client
# disconnects, and the reset signals xvfb-run while it is still cleaning up; that turns a passing
# run into a failed one now and then and leaves the server running. Here the server never resets
# (-noreset), picks a free display itself (-displayfd: no race between runs at the same time) and
# is this script's own child.
set -u

work="$(mktemp -d "${TMPDIR:-/tmp}/with_xvfb.XXXXXX")" || exit 125
server=""
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    { wait "$server"; } 2>/dev/null
    server=""
  fi
  rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Xvfb writes the display number to the pipe once it accepts clients; if it dies first, the
# read sees the end of the pipe instead.
mkfifo "$work/display" || exit 125
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
display=""
read -r display <"$work/display"
if [ -z "$display" ]; then
  echo "with_xvfb.sh: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 125
fi

DISPLAY=":$display" "$@"
exit $?

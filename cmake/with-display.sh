#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb, 1024x768, 24 bits)
# and ends the display after it. The X server picks a free display number
# itself and tells it once it takes connections: xvfb-run -a guesses a free
# number first, and two runs that guess at the same moment end up on one
# display, the second program losing it when the first run ends.
#
#   with-display.sh COMMAND [ARG...]
set -uo pipefail
if (($# == 0)); then
  echo "usage: $0 COMMAND [ARG...]" >&2
  exit 2
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/with-display.XXXXXX")
mkfifo "$scratch/display"
xvfb=
finish() {
  if [[ -n "$xvfb" ]]; then
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  fi
  rm -rf "$scratch"
}
trap finish EXIT
trap 'exit 143' TERM INT
# The server's own output never goes where the caller waits for the command's.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" </dev/null >/dev/null 2>&1 &
xvfb=$!
display=
read -r display <"$scratch/display"
if [[ ! "$display" =~ ^[0-9]+$ ]]; then
  echo "$0: the virtual X display did not start" >&2
  exit 1
fi
DISPLAY=:$display "$@"

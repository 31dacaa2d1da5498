#!/usr/bin/env bash
# Runs one Windows program of a cross build under Wine for a test, the way
# the tests need it: on a virtual X display when none is set, in the Wine
# prefix given (else the build's own), and with its output through a file,
# since Wine's helper processes inherit the program's descriptors and would
# hold a test runner's pipe open after the program has ended.
#
#   wine-run.sh WINE64 DEFAULT_PREFIX PROGRAM [ARG...]
set -uo pipefail
if [[ -z "${DISPLAY:-}" ]]; then
  WINE_RUN_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
wine=$1 prefix=$2
shift 2
export WINEPREFIX=${WINEPREFIX:-$prefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
wineserver=$(dirname "$wine")/wineserver
[[ -x "$wineserver" ]] || wineserver=wineserver
# A Wine session lives on the display it began on: on a display of its own
# the program gets a session of its own too.
if [[ -n "${WINE_RUN_OWN_DISPLAY:-}" ]]; then
  "$wineserver" -k >/dev/null 2>&1
  "$wineserver" -w >/dev/null 2>&1
fi
log=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
"$wine" "$@" </dev/null >"$log" 2>&1
status=$?
if [[ -n "${WINE_RUN_OWN_DISPLAY:-}" ]]; then
  "$wineserver" -k >/dev/null 2>&1
fi
cat "$log"
rm -f "$log"
exit $status

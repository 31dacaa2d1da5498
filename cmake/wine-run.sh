#!/usr/bin/env bash
# Runs one Windows program of a cross build under Wine for a test: on a
# virtual X display when none is set, in the Wine prefix given (else the
# build's own), and with its output through a file, since Wine's helper
# processes inherit the program's descriptors and would hold a test
# runner's pipe open after the program has ended.
#
#   wine-run.sh WINE64 DEFAULT_PREFIX PROGRAM [ARG...]
set -uo pipefail
# shellcheck source=cmake/wine-session.sh
source "$(dirname "$0")/wine-session.sh"
wine_need_display "$0" "$@"
wine_session_begin "$1" "$2"
shift 2
out=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
wine_run "$@" </dev/null >"$out" 2>&1
status=$?
cat "$out"
rm -f "$out"
wine_session_end
exit $status

#!/usr/bin/env bash
# The Windows builds of both deliverables with mingw-w64. The 32-bit build is
# compiled and its DLL checked by inspection (this machine's Wine runs only
# 64-bit programs); the 64-bit build is tested under Wine on a virtual
# display in a fresh Wine prefix, and the builder's process tests of the
# native test build (build/test) run once more against quillo.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

wine=$(command -v wine64 || true)
[[ -n "$wine" ]] || wine=/usr/lib/wine/wine64
wineserver=$(dirname "$wine")/wineserver
[[ -x "$wineserver" ]] || wineserver=wineserver

started=$SECONDS
stamp() {
  echo "== windows: $1 ($((SECONDS - started)) s)"
}

stamp "32-bit build"
cmake --workflow --preset windows-x86

export WINEDEBUG=-all
# No installer prompts for .NET or the HTML engine in the fresh prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/quillo-vorlex-wine.XXXXXX")
export WINEPREFIX WINE="$wine" WINESERVER="$wineserver"
finish() {
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap finish EXIT

# The process tests that need what only this host's file system has (a
# directory in the dictionary's place, /dev/full, /proc, script(1)); the
# console itself is tested on Windows by konsole_win_test.
linux_only=DictionaryThatCannotBeOpened:FullDiskIsAFailure:ReadErrorIsNoEndOfList
linux_only=$linux_only:PromptOnATerminalTakesOneKey
filter="QuilloLauf.*:-QuilloLauf.${linux_only//:/:QuilloLauf.}"

stamp "64-bit build, tested under Wine"
# Everything that runs Wine, on one virtual display.
# shellcheck disable=SC2016  # the inner shell expands its own variables
xvfb-run -a -s "-screen 0 1024x768x24" bash -euo pipefail -c '
  quiet() { "$@" </dev/null >>"$WINEPREFIX/setup.log" 2>&1; }
  # A new prefix, its windows in a virtual desktop drawn by Wine (there is
  # no window manager on the display), then one Wine session for all tests.
  # Its services inherit the descriptors of the program that starts them:
  # never a pipe that a test runner waits on.
  quiet "$WINE" wineboot -i
  quiet "$WINE" reg add "HKCU\\Software\\Wine\\Explorer" /v Desktop /d Default /f
  quiet "$WINE" reg add "HKCU\\Software\\Wine\\Explorer\\Desktops" /v Default /d 1024x768 /f
  quiet "$WINESERVER" -k
  quiet "$WINESERVER" -w
  quiet "$WINESERVER" -p
  quiet "$WINE" wineboot -u
  cmake --workflow --preset windows-x64
  echo "== windows: the builder process tests against quillo.exe"
  QUILLO_PROGRAMM="$WINE $1/build/windows-x64/bin/quillo.exe" QUILLO_AUSGABE=cp437 \
    "$1/build/test/bin/quillo_tests" --gtest_filter="$2"
' windows "$top" "$filter"
stamp "done"

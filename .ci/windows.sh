#!/usr/bin/env bash
# The Windows builds of both deliverables with mingw-w64, each tested under
# Wine of its own width on a virtual display, in a fresh Wine prefix of its
# own: the 32-bit build with the 32-bit loader (wine32:i386) in a win32
# prefix, the 64-bit build with wine64 in a win64 prefix. After each build's
# tests the builder's process tests of the native test build (build/test) run
# once more against that build's quillo.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

wine64=$(command -v wine64 || true)
[[ -n "$wine64" ]] || wine64=/usr/lib/wine/wine64
# Not on PATH: /usr/bin/wine chooses between the two loaders by itself.
wine32=/usr/lib/wine/wine

started=$(date +%s)
stamp() {
  echo "== windows: $1 ($(($(date +%s) - started)) s)"
}

export WINEDEBUG=-all
# No installer prompts for .NET or the HTML engine in the fresh prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
prefixes=$(mktemp -d "${TMPDIR:-/tmp}/quillo-vorlex-wine.XXXXXX")
finish() {
  local arch
  for arch in x86 x64; do
    if [[ -d "$prefixes/$arch" ]]; then
      WINEPREFIX=$prefixes/$arch "$(dirname "$wine64")/wineserver" -k >/dev/null 2>&1 || true
    fi
  done
  rm -rf "$prefixes"
}
trap finish EXIT

# The process tests that need what only this host's file system has (a
# directory in the dictionary's place, /dev/full, /proc, script(1)); the
# console itself is tested on Windows by konsole_win_test.
linux_only=DictionaryThatCannotBeOpened:FullDiskIsAFailure:ReadErrorIsNoEndOfList
linux_only=$linux_only:PromptOnATerminalTakesOneKey
filter="QuilloLauf.*:-QuilloLauf.${linux_only//:/:QuilloLauf.}"

# Everything that runs Wine, on one virtual display; one architecture after
# the other, each in one Wine session of its own.
# shellcheck disable=SC2016  # the inner shell expands its own variables
"$top/cmake/with-display.sh" bash -euo pipefail -c '
  top=$1 filter=$2 prefixes=$3 started=$4
  stamp() {
    echo "== windows: $1 ($(($(date +%s) - started)) s)"
  }
  quiet() { "$@" </dev/null >>"$WINEPREFIX/setup.log" 2>&1; }
  # The loader without address space randomisation, as in
  # cmake/wine-session.sh (which says why).
  wine_run() { setarch "$(uname -m)" -R "$WINE" "$@"; }
  tested_under_wine() {
    local arch=$1 bits=$2
    export WINE=$3 WINEARCH=$4 WINEPREFIX=$prefixes/$arch
    export WINESERVER=$(dirname "$WINE")/wineserver
    stamp "$bits-bit build, tested under Wine"
    # A new prefix, its windows in a virtual desktop drawn by Wine (there
    # is no window manager on the display), then one Wine session for all
    # tests. Its services inherit the descriptors of the program that
    # starts them: never a pipe that a test runner waits on.
    mkdir "$WINEPREFIX"
    quiet wine_run wineboot -i
    quiet wine_run reg add "HKCU\\Software\\Wine\\Explorer" /v Desktop /d Default /f
    quiet wine_run reg add "HKCU\\Software\\Wine\\Explorer\\Desktops" /v Default /d 1024x768 /f
    quiet "$WINESERVER" -k
    quiet "$WINESERVER" -w
    quiet "$WINESERVER" -p
    quiet wine_run wineboot -u
    cmake --workflow --preset "windows-$arch"
    stamp "the builder process tests against the $bits-bit quillo.exe"
    QUILLO_PROGRAMM="setarch $(uname -m) -R $WINE $top/build/windows-$arch/bin/quillo.exe" QUILLO_AUSGABE=cp437 \
      "$top/build/test/bin/quillo_tests" --gtest_brief=1 --gtest_filter="$filter"
    # The next architecture begins its session on the display alone.
    quiet "$WINESERVER" -k
    quiet "$WINESERVER" -w
  }
  tested_under_wine x86 32 "$5" win32
  tested_under_wine x64 64 "$6" win64
' windows "$top" "$filter" "$prefixes" "$started" "$wine32" "$wine64"
stamp "done"

#!/usr/bin/env bash
# Takes a picture of the real chooser dialog: vorlex.dll of the 64-bit
# Windows build, run by vorlex-host.exe under Wine on a virtual display, on
# the sample template library with its first category and a template
# chosen. Writes docs/vorlex-dialog.png (or the PNG file given).
#
#   chooser/port/win32/screenshot.sh [OUT.png]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
out=${1:-$top/docs/vorlex-dialog.png}
[[ "$out" == /* ]] || out=$PWD/$out

if [[ -z "${SCREENSHOT_DISPLAY_READY:-}" ]]; then
  cmake --preset windows-x64 -S "$top" >/dev/null
  cmake --build "$top/build/windows-x64" --target vorlex vorlex-host >/dev/null
  SCREENSHOT_DISPLAY_READY=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$out"
fi

wine=$(command -v wine64 || true)
[[ -n "$wine" ]] || wine=/usr/lib/wine/wine64
wineserver=$(dirname "$wine")/wineserver
[[ -x "$wineserver" ]] || wineserver=wineserver
bin=$top/build/windows-x64/bin

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vorlex-screenshot.XXXXXX")
export WINEPREFIX
log=$WINEPREFIX/host.err
finish() {
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap finish EXIT

# A desktop of Wine's own, which draws the dialog's caption and frame as
# Windows does; there is no window manager on the display to do it.
"$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f \
  </dev/null >/dev/null 2>&1
# The desktop of a running Wine session stays as it began; the next program
# starts a session with the new one.
"$wineserver" -k >/dev/null 2>&1 || true
"$wineserver" -w >/dev/null 2>&1 || true

(cd "$top/samples/vorlagen" &&
  VORLEX_HOLD_MS=5000 "$wine" "$bin/vorlex-host.exe" "$bin/vorlex.dll" \
    select:1002:0 select:1001:1 </dev/null >/dev/null 2>"$log") &
host=$!

geometry=
for _ in $(seq 300); do
  geometry=$(sed -n 's/^vorlex-host: holding the dialog at //p' "$log" 2>/dev/null || true)
  [[ -n "$geometry" ]] && break
  sleep 0.1
done
if [[ -z "$geometry" ]]; then
  echo "screenshot: the dialog did not open" >&2
  cat "$log" >&2
  exit 1
fi
# The dialog has been drawn by the time the host holds it; one moment more
# for the last paint of the list boxes.
sleep 0.5
mkdir -p "$(dirname "$out")"
import -window root -crop "$geometry" +repage "$out"
wait "$host"
echo "wrote $out ($geometry)"

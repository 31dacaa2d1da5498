#!/usr/bin/env bash
# Takes a picture of quillo.exe of the DOS build in DOSBox: its real window
# on a virtual display, after it has built deutsch.wb from ngerman (as
# wbliste prepares it). Writes docs/quillo-dos.png (or the PNG file given).
# Needs the screenshot group (.ci/install-deps.sh screenshot), xvfb, dosbox.
#
#   builder/dos/screenshot.sh [OUT.png]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$top/docs/quillo-dos.png}
[[ "$out" == /* ]] || out=$PWD/$out

if [[ -z "${SCREENSHOT_DISPLAY_READY:-}" ]]; then
  cmake --preset dos -S "$top" >/dev/null
  cmake --build "$top/build/dos" >/dev/null
  cmake --preset release -S "$top" >/dev/null
  cmake --build "$top/build/release" --target wbliste >/dev/null
  SCREENSHOT_DISPLAY_READY=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$out"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quillo-dos-screenshot.XXXXXX")
pid=
finish() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
cp "$top/build/dos/bin/quillo.exe" "$work/QUILLO.EXE"
"$top/build/release/bin/wbliste" /usr/share/dict/ngerman "$work/NGERMAN.TXT" >/dev/null
# The run, then a mark that it is over; DOSBox stays open for the picture.
printf '@ECHO OFF\r\nCLS\r\nQUILLO.EXE NGERMAN.TXT\r\nECHO.>FERTIG.TXT\r\n' >"$work/LAUF.BAT"
cat >"$work/dosbox.conf" <<KONF
[sdl]
output=surface
[dosbox]
machine=svga_s3
[cpu]
core=normal
cycles=max
[mixer]
nosound=true
[autoexec]
mount c "$work"
c:
LAUF.BAT
KONF
SDL_AUDIODRIVER=dummy dosbox -conf "$work/dosbox.conf" </dev/null >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 600); do
  [[ -f "$work/FERTIG.TXT" ]] && break
  sleep 0.1
done
[[ -f "$work/FERTIG.TXT" ]] || { echo "screenshot: quillo.exe did not finish" >&2; exit 1; }
sleep 1
# The DOSBox window alone.
window=$(xwininfo -root -tree | awk '/DOSBox/ { print $1; exit }')
import -window "${window:-root}" "$out"
echo "screenshot: $out"

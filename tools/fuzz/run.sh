#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for SECONDS seconds each
# (default 60), starting from small seed inputs and the corpus kept in
# build/fuzz/korpus from earlier runs. Fails on the first crash, leak,
# sanitizer report or timeout; the input that found it lands in
# build/fuzz/funde/.
#   tools/fuzz/run.sh [SECONDS]
set -euo pipefail
zeit="${1:-60}"
top="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$top"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
bin="$top/build/fuzz/bin"
korpus="$top/build/fuzz/korpus"
funde="$top/build/fuzz/funde"
saat="$top/build/fuzz/saat"
mkdir -p "$funde"
rm -rf "$saat"
mkdir -p "$saat"/{fuzz_quillo,fuzz_wblesen,fuzz_gruppe,fuzz_liste,fuzz_text}

# Seeds: a few word lists, dictionaries built from them, groups, list files.
printf 'Aal\nab\nabends\naber\nZebra\n' >"$saat/fuzz_quillo/beispiel"
printf 'Haus\r\nhaus\r\n' >"$saat/fuzz_quillo/doppelt"
printf 't\x81r\nT\x81r\x1a\nzu\n' >"$saat/fuzz_quillo/umlaut"
: >"$saat/fuzz_quillo/leer"
if [[ -r /usr/share/dict/ngerman ]]; then
  "$bin/wbliste" /usr/share/dict/ngerman "$saat/ngerman.txt" >/dev/null
  sed -n '1~700p' "$saat/ngerman.txt" >"$saat/fuzz_quillo/ngerman"
fi
for liste in "$saat"/fuzz_quillo/*; do
  werk="$(mktemp -d)"
  (cd "$werk" && "$bin/quillo" "$liste" >/dev/null 2>&1 || true)
  [[ -f "$werk/deutsch.wb" ]] && cp "$werk/deutsch.wb" "$saat/fuzz_wblesen/$(basename "$liste").wb"
  rm -rf "$werk"
done
printf '\x00\x01\x14\x14\x05\x0e\x04\x13\x1c\x12' >"$saat/fuzz_gruppe/ab"
printf '\x9a\x0e\x15\x0e\x1d\x05\x0e\x1d\x13' >"$saat/fuzz_gruppe/aeon"
printf 'Briefe  BRIEFE\r\nFaxe  FAX.LB\nohne\r\r\n\n  X1\x1a' >"$saat/fuzz_liste/liste"
printf 'Das Haus-T\xc3\xbcr, Versionnummer \xe2\x80\x9egarnicht\xe2\x80\x9c hab\x27 Mu\xcc\x88ll\r\nSTRASSE /usr/lib -f a.b Benutzer-\xc2\x85x\xff' >"$saat/fuzz_text/text"

declare -A maxlen=([fuzz_quillo]=4096 [fuzz_wblesen]=65536 [fuzz_gruppe]=4096 [fuzz_liste]=4096 [fuzz_text]=4096)
status=0
for ziel in fuzz_quillo fuzz_wblesen fuzz_gruppe fuzz_liste fuzz_text; do
  mkdir -p "$korpus/$ziel"
  log="$top/build/fuzz/$ziel.log"
  if "$bin/$ziel" -max_total_time="$zeit" -timeout=10 -rss_limit_mb=2560 \
    -max_len="${maxlen[$ziel]}" -artifact_prefix="$funde/$ziel-" -print_final_stats=1 \
    "$korpus/$ziel" "$saat/$ziel" >"$log" 2>&1; then
    laeufe="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    abdeckung="$(grep -o 'cov: [0-9]*' "$log" | tail -1)"
    echo "$ziel: $laeufe Läufe in $zeit s, $abdeckung, keine Funde"
  else
    echo "$ziel: FUND, siehe $log und $funde" >&2
    tail -30 "$log" >&2
    status=1
  fi
done
exit $status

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
mkdir -p "$saat"/{fuzz_quillo,fuzz_wblesen,fuzz_gruppe,fuzz_liste,fuzz_ispell}

# Seeds: a few word lists, dictionaries built from them, groups, list files.
printf 'Aal\nab\nabends\naber\nZebra\n' >"$saat/fuzz_quillo/beispiel"
printf 'Haus\r\nhaus\r\n' >"$saat/fuzz_quillo/doppelt"
printf 't\x81r\nT\x81r\x1a\nzu\n' >"$saat/fuzz_quillo/umlaut"
: >"$saat/fuzz_quillo/leer"
# The densest group of four-letter words (every record boundary ambiguous),
# and words of only the letters that are also Flag bytes.
awk 'BEGIN { split("a b c d e f g h i j k l m n o p q r s t u v w x y z \x84 \x94 \x81 \xe1", l, " ")
             for (x = 1; x <= 30; x++) for (y = 1; y <= 30; y++) print "ab" l[x] l[y] }' \
  >"$saat/fuzz_quillo/dicht"
awk 'BEGIN { split("t u \x94 \x81", l, " ")
             for (a = 1; a <= 4; a++) for (b = 1; b <= 4; b++) for (c = 1; c <= 4; c++)
               for (d = 1; d <= 4; d++) print "tu" l[a] l[b] l[c] l[d] }' >"$saat/fuzz_quillo/hart"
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
printf '\x01\x02\x14\x01\x01\x1c\x02\x1c\x03\x1c\x14\x1c\x15\x1c\x1c\x1c\x1d\x14\x02\x01\x1c\x14' \
  >"$saat/fuzz_gruppe/dicht"
printf 'Briefe  BRIEFE\r\nFaxe  FAX.LB\nohne\r\r\n\n  X1\x1a' >"$saat/fuzz_liste/liste"
printf '!\n^Über die Strase\n*Quillo\n&VORLEX\n@Wort\n%%\nQuillo vorlex\n#\n~tex\n^\n' \
  >"$saat/fuzz_ispell/sitzung"

declare -A maxlen=([fuzz_quillo]=4096 [fuzz_wblesen]=65536 [fuzz_gruppe]=4096 [fuzz_liste]=4096
  [fuzz_ispell]=4096)
status=0
for ziel in fuzz_quillo fuzz_wblesen fuzz_gruppe fuzz_liste fuzz_ispell; do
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

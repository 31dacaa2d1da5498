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
mkdir -p "$saat"/{fuzz_quillo,fuzz_wblesen,fuzz_gruppe,fuzz_liste,fuzz_ispell,fuzz_text}

# Seeds: a few word lists, dictionaries built from them, groups, list files.
printf 'Aal\nab\nabends\naber\nZebra\n' >"$saat/fuzz_quillo/beispiel"
printf 'Haus\r\nhaus\r\n' >"$saat/fuzz_quillo/doppelt"
printf 't\x81r\nT\x81r\x1a\nzu\n' >"$saat/fuzz_quillo/umlaut"
: >"$saat/fuzz_quillo/leer"
# Words of only the letters that are also Flag bytes, and the hardest lists
# of tools/fuzz/dichte_gruppen.h: dense pairs (every record boundary
# ambiguous), all short words over t, u, ö, ü and e, ladders of prefixes,
# long tails of t, u, ö and ü.
"$bin/dichtegen" "$saat/fuzz_quillo"
awk 'BEGIN { split("t u \x94 \x81", l, " ")
             for (a = 1; a <= 4; a++) for (b = 1; b <= 4; b++) for (c = 1; c <= 4; c++)
               for (d = 1; d <= 4; d++) print "tu" l[a] l[b] l[c] l[d] }' >"$saat/fuzz_quillo/hart"
if [[ -r /usr/share/dict/ngerman ]]; then
  "$bin/wbliste" /usr/share/dict/ngerman "$saat/ngerman.txt" >/dev/null
  sed -n '1~700p' "$saat/ngerman.txt" >"$saat/fuzz_quillo/ngerman"
fi
mkdir -p "$saat/wb"
for liste in "$saat"/fuzz_quillo/*; do
  werk="$(mktemp -d)"
  (cd "$werk" && "$bin/quillo" "$liste" >/dev/null 2>&1 || true)
  [[ -f "$werk/deutsch.wb" ]] && cp "$werk/deutsch.wb" "$saat/wb/$(basename "$liste").wb"
  rm -rf "$werk"
done
# A dense dictionary costs fuzz_wblesen a second or more a run in this
# build (its middle count four), so it starts from one of each kind: those,
# and some with the header's count moved to the least or a middle count
# their readings reach (sound, the reading then chosen) or past the
# greatest (broken). fuzz_gruppe starts from their groups.
for name in beispiel doppelt umlaut leer hart ngerman paar-t-u paar-ss-apostroph \
  alphabet-4-tuoeuee ketten-8 schwaenze-tu-30-1-26; do
  if [[ -f "$saat/wb/$name.wb" ]]; then cp "$saat/wb/$name.wb" "$saat/fuzz_wblesen/"; fi
done
for name in paar-t-u ketten-8 schwaenze-tu-30-1-26; do
  datei="$saat/wb/$name.wb"
  zahlen="$("$bin/dichtegen" --wortzahlen "$datei")"
  read -r nMin nMitte nMax <<<"$zahlen"
  mitte="$nMitte"
  [[ "$name" == paar-* ]] && mitte=""
  for n in "$nMin" $mitte $((nMax + 1)); do
    cp "$datei" "$saat/fuzz_wblesen/$name-$n.wb"
    printf '%08d' "$n" | dd of="$saat/fuzz_wblesen/$name-$n.wb" bs=1 seek=24 conv=notrunc status=none
  done
done
for name in paar-t-u ketten-8 schwaenze-ab-8-2-24 alphabet-4-tuoeuee; do
  "$bin/dichtegen" --gruppen "$saat/wb/$name.wb" "$saat/fuzz_gruppe/$name"
done
printf '\x00\x01\x14\x14\x05\x0e\x04\x13\x1c\x12' >"$saat/fuzz_gruppe/ab"
printf '\x9a\x0e\x15\x0e\x1d\x05\x0e\x1d\x13' >"$saat/fuzz_gruppe/aeon"
printf '\x01\x02\x14\x01\x01\x1c\x02\x1c\x03\x1c\x14\x1c\x15\x1c\x1c\x1c\x1d\x14\x02\x01\x1c\x14' \
  >"$saat/fuzz_gruppe/dicht"
printf 'Briefe  BRIEFE\r\nFaxe  FAX.LB\nohne\r\r\n\n  X1\x1a' >"$saat/fuzz_liste/liste"
printf '!\n^Über die Strase\n*Quillo\n&VORLEX\n@Wort\n%%\nQuillo vorlex\n#\n~tex\n^\n' \
  >"$saat/fuzz_ispell/sitzung"

printf 'Das Haus-T\xc3\xbcr, Versionnummer \xe2\x80\x9egarnicht\xe2\x80\x9c hab\x27 Mu\xcc\x88ll\r\nSTRASSE /usr/lib -f a.b Benutzer-\xc2\x85x\xff' >"$saat/fuzz_text/text"

# fuzz_quillo takes a list of 900 words whole (4,500 bytes; cut at 4,096
# its last word was one letter, which the builder refuses).
declare -A maxlen=([fuzz_quillo]=8192 [fuzz_wblesen]=65536 [fuzz_gruppe]=4096 [fuzz_liste]=4096
  [fuzz_ispell]=4096 [fuzz_text]=4096)
status=0
for ziel in fuzz_quillo fuzz_wblesen fuzz_gruppe fuzz_liste fuzz_ispell fuzz_text; do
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

#!/usr/bin/env bash
# Compares quillo with its nearest peer, aspell's prefix compressor
# (word-list-compress c), on the German word list of Debian's wngerman as
# wbliste prepares it, and on a generated list ten times larger. The two run
# alternately on the same bytes; printed are the median time of each, the
# median of the per-run ratios quillo/peer, both output sizes and quillo's
# peak memory (GNU time). Given a second build of quillo (another commit's),
# that one runs in turn with them on the same bytes, and the median of the
# per-run ratios to it is printed too.
#   bench/vergleich.sh [RUNS [OTHER_QUILLO]]   default 9 runs per list and program
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
laeufe="${1:-9}"
anderer="${2:-}"
if [ -n "$anderer" ] && [ ! -x "$anderer" ]; then
  echo "vergleich: $anderer ist kein Programm" >&2
  exit 1
fi
# shellcheck source=bench/gemeinsam.sh
source "$top/bench/gemeinsam.sh"
bench_bereit vergleich
"$bin/wbliste" /usr/share/dict/ngerman "$scratch/ngerman.txt" >/dev/null
n=$(wc -l <"$scratch/ngerman.txt")
"$bin/wortgen" "$scratch/gross.txt" $((n * 10))

jetzt() { date +%s%N; }
median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

vergleiche() {
  local liste="$1" name="$2"
  local tq=() tp=() quot=() mem=() ta=() quota=() mema=()
  for ((i = 0; i < laeufe; i++)); do
    rm -f "$scratch/deutsch.wb"
    local a b c
    # Both the same way: under GNU time, from the scratch directory.
    a=$(jetzt)
    /usr/bin/time -f %M -o "$scratch/mem" "$bin/quillo" "$liste" >/dev/null
    b=$(jetzt)
    /usr/bin/time -f %M -o "$scratch/mem-peer" word-list-compress c <"$liste" >"$scratch/peer.out"
    c=$(jetzt)
    tq+=("$(((b - a) / 1000))")
    tp+=("$(((c - b) / 1000))")
    quot+=("$(awk -v q=$((b - a)) -v p=$((c - b)) 'BEGIN { printf "%.4f", q / p }')")
    mem+=("$(cat "$scratch/mem")")
    if [ -n "$anderer" ]; then
      rm -f "$scratch/deutsch.wb"
      local d
      c=$(jetzt)
      /usr/bin/time -f %M -o "$scratch/mem-anderer" "$anderer" "$liste" >/dev/null
      d=$(jetzt)
      ta+=("$(((d - c) / 1000))")
      quota+=("$(awk -v q=$((b - a)) -v o=$((d - c)) 'BEGIN { printf "%.4f", q / o }')")
      mema+=("$(cat "$scratch/mem-anderer")")
    fi
  done
  local mq mp mr mm
  mq=$(printf '%s\n' "${tq[@]}" | median)
  mp=$(printf '%s\n' "${tp[@]}" | median)
  mr=$(printf '%s\n' "${quot[@]}" | median)
  mm=$(printf '%s\n' "${mem[@]}" | median)
  echo "== $name: $(wc -l <"$liste") Wörter, $(stat -c %s "$liste") Bytes"
  printf '   quillo:             Median %8.1f ms, deutsch.wb %10d Bytes, Spitzenspeicher %6d KB\n' \
    "$(awk -v t="$mq" 'BEGIN { print t / 1000 }')" "$(stat -c %s "$scratch/deutsch.wb")" "$mm"
  printf '   word-list-compress: Median %8.1f ms, Ausgabe    %10d Bytes\n' \
    "$(awk -v t="$mp" 'BEGIN { print t / 1000 }')" "$(stat -c %s "$scratch/peer.out")"
  echo "   Verhältnis quillo/peer (Median der Läufe): $mr"
  if [ -n "$anderer" ]; then
    printf '   anderes quillo:     Median %8.1f ms, deutsch.wb %10d Bytes, Spitzenspeicher %6d KB\n' \
      "$(printf '%s\n' "${ta[@]}" | median | awk '{ print $1 / 1000 }')" \
      "$(stat -c %s "$scratch/deutsch.wb")" "$(printf '%s\n' "${mema[@]}" | median)"
    echo "   Verhältnis quillo/anderes quillo (Median der Läufe): $(printf '%s\n' "${quota[@]}" | median)"
    echo "   Verhältnis anderes quillo/peer (aus den Medianen): $(printf '%s\n' "${ta[@]}" | median |
      awk -v p="$mp" '{ printf "%.4f", $1 / p }')"
  fi
}

cd "$scratch"
vergleiche "$scratch/ngerman.txt" "ngerman (wbliste)"
vergleiche "$scratch/gross.txt" "erzeugt, zehnmal so groß (wortgen)"

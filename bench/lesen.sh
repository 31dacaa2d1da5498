#!/usr/bin/env bash
# Times wblesen against its nearest peer, aspell's prefix decompressor
# (word-list-compress d), on the same lists: Debian's ngerman as wbliste
# prepares it and a generated list ten times larger (as bench/vergleich.sh
# makes them). For each, the read-back (wblesen DATEI) and the check
# (wblesen --pruefen DATEI) run alternately with the peer on its own
# compressed file of the same list, each program under GNU time (its peak
# memory; the same start for both); printed are the medians, the median of
# the per-run ratios and the peak memory. Then the cost per
# megabyte over generated lists of growing size, a check of a list of four
# million words, and the spell check of a text of 1 MB against ngerman.
#   bench/lesen.sh [RUNS]      default 9 runs per list and program
# WBLESEN=path/to/wblesen times another build of it; ALT=path/to/wblesen
# (for instance main's build) runs beside it on every list, to set before
# against after in one sitting. The dense families (one pair with every two
# letters behind, every pair at once, and that file with the header's word
# count moved into the middle of what its readings allow, the longest tails
# of the letters that are also Flag bytes) run after ngerman.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
laeufe="${1:-9}"
# shellcheck source=bench/gemeinsam.sh
source "$top/bench/gemeinsam.sh"
bench_bereit lesen
wblesen="$(realpath "${WBLESEN:-$bin/wblesen}")"
cd "$scratch"

jetzt() { date +%s%N; }
median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
ms() { awk -v t="$1" 'BEGIN { printf "%.1f", t / 1e6 }'; }

# Builds list $1 into $2.wb and the peer's file $2.wlc.
baue() {
  rm -f deutsch.wb
  "$bin/quillo" "$1" >/dev/null
  mv deutsch.wb "$2.wb"
  word-list-compress c <"$1" >"$2.wlc"
}

vergleiche() {
  local name="$1" datei="$2"
  local tl=() tp=() tw=() ql=() qp=() ml=() mp=() mw=()
  for ((i = 0; i < laeufe; i++)); do
    local a b c d
    a=$(jetzt)
    /usr/bin/time -f %M -o mem-l "$wblesen" "$datei.wb" >lesen.out 2>/dev/null
    b=$(jetzt)
    /usr/bin/time -f %M -o mem-p "$wblesen" --pruefen "$datei.wb" >/dev/null
    c=$(jetzt)
    # Under GNU time as well, so both pay for the same start.
    /usr/bin/time -f %M -o mem-w word-list-compress d <"$datei.wlc" >peer.out
    d=$(jetzt)
    tl+=("$((b - a))")
    tp+=("$((c - b))")
    tw+=("$((d - c))")
    ql+=("$(awk -v x=$((b - a)) -v y=$((d - c)) 'BEGIN { printf "%.2f", x / y }')")
    qp+=("$(awk -v x=$((c - b)) -v y=$((d - c)) 'BEGIN { printf "%.2f", x / y }')")
    ml+=("$(cat mem-l)")
    mp+=("$(cat mem-p)")
    mw+=("$(cat mem-w)")
  done
  cmp -s lesen.out peer.out && gleich="gleiche Liste" || gleich="Listen verschieden (mehrdeutige Wortgruppen)"
  echo "== $name: $(wc -l <peer.out) Wörter, deutsch.wb $(stat -c %s "$datei.wb") Bytes; $gleich"
  printf '   wblesen DATEI:           Median %8s ms, Spitzenspeicher %6d KB, Verhältnis zum Peer %s\n' \
    "$(ms "$(printf '%s\n' "${tl[@]}" | median)")" "$(printf '%s\n' "${ml[@]}" | median)" \
    "$(printf '%s\n' "${ql[@]}" | median)"
  printf '   wblesen --pruefen DATEI: Median %8s ms, Spitzenspeicher %6d KB, Verhältnis zum Peer %s\n' \
    "$(ms "$(printf '%s\n' "${tp[@]}" | median)")" "$(printf '%s\n' "${mp[@]}" | median)" \
    "$(printf '%s\n' "${qp[@]}" | median)"
  printf '   word-list-compress d:    Median %8s ms, Spitzenspeicher %6d KB\n' \
    "$(ms "$(printf '%s\n' "${tw[@]}" | median)")" "$(printf '%s\n' "${mw[@]}" | median)"
}

"$bin/wbliste" /usr/share/dict/ngerman ngerman.txt >/dev/null
n=$(wc -l <ngerman.txt)
"$bin/wortgen" gross.txt $((n * 10))
baue ngerman.txt ngerman
baue gross.txt gross
vergleiche "ngerman (wbliste)" ngerman
[ -n "${ALT:-}" ] && (wblesen="$(realpath "$ALT")" && vergleiche "ngerman, ALT=$ALT" ngerman)

# The dense families.
awk 'BEGIN { split("a b c d e f g h i j k l m n o p q r s t u v w x y z \x84 \x94 \x81 \xe1", l, " ")
             for (x = 1; x <= 30; x++) for (y = 1; y <= 30; y++) print "ab" l[x] l[y] }' >paar.txt
# Every pair of codes 1 to 31 (the apostrophe last) with every two letters
# of 1 to 30 behind: 961 groups, 864,900 words. Made byte by byte (LC_ALL=C:
# the list is code page 437, no text of the locale's).
LC_ALL=C awk 'BEGIN { split("a b c d e f g h i j k l m n o p q r s t u v w x y z \x84 \x94 \x81 \xe1 \x27", l, " ")
             for (a = 1; a <= 31; a++) for (b = 1; b <= 31; b++)
               for (x = 1; x <= 30; x++) for (y = 1; y <= 30; y++) print l[a] l[b] l[x] l[y] }' >alle.txt
baue paar.txt paar
baue alle.txt alle
# The header's count moved to the middle of what the readings allow (each
# group reads with 60 to 900 words).
gruppen=$(LC_ALL=C awk '{ print substr($0, 1, 2) }' alle.txt | uniq | wc -l)
mitte=$(printf '%08d' $((gruppen * 480)))
cp alle.wb mitte.wb
printf '%s' "$mitte" | dd of=mitte.wb bs=1 seek=24 conv=notrunc status=none
cp alle.wlc mitte.wlc
# The hardest tails found: ab, every four letters of a to n, then 26 of t,
# u, ö and ü (38,416 words, 1.08 MB): nearly every byte can start a record,
# and most of the states that makes lead nowhere.
LC_ALL=C awk 'BEGIN { srand(1); split("a b c d e f g h i j k l m n", l, " "); split("t u \x94 \x81", s, " ")
             for (a = 1; a <= 14; a++) for (b = 1; b <= 14; b++) for (c = 1; c <= 14; c++)
               for (d = 1; d <= 14; d++) {
                 w = "ab" l[a] l[b] l[c] l[d]
                 for (i = 0; i < 26; i++) w = w s[int(rand() * 4) + 1]
                 print w
               } }' >schwaenze.txt
baue schwaenze.txt schwaenze
vergleiche "ein dichtes Paar" paar
vergleiche "alle dichten Paare" alle
vergleiche "alle dichten Paare, Wortzahl in der Mitte" mitte
vergleiche "lange Schwänze" schwaenze
if [ -n "${ALT:-}" ]; then
  for f in paar alle mitte schwaenze; do
    printf '   ALT --pruefen %s: ' "$f"
    /usr/bin/time -f '%e s, Spitzenspeicher %M KB' "$ALT" --pruefen "$f.wb" 2>&1 >/dev/null | tail -1
  done
fi
vergleiche "erzeugt, zehnmal so groß (wortgen)" gross

# One run each: where every record boundary of a group is ambiguous the cost
# grows with the spread of the group's word counts, so the smaller of these
# lists cost the most per megabyte.
echo "== Kosten je MB der Datei (wblesen --pruefen, ein Lauf)"
for m in 1 2 4 8; do
  "$bin/wortgen" l$m.txt $((n * 10 * m / 8))
  baue l$m.txt l$m
  t=()
  for ((i = 0; i < 1; i++)); do
    a=$(jetzt)
    "$wblesen" --pruefen l$m.wb >/dev/null
    b=$(jetzt)
    t+=("$((b - a))")
  done
  mt=$(printf '%s\n' "${t[@]}" | median)
  groesse=$(stat -c %s l$m.wb)
  printf '   %9d Bytes: %8s ms, %6.1f ms je MB\n' "$groesse" "$(ms "$mt")" \
    "$(awk -v t="$mt" -v g="$groesse" 'BEGIN { print t / 1e6 / (g / 1048576) }')"
done

echo "== vier Millionen Wörter (wortgen)"
"$bin/wortgen" vier.txt 4000000
baue vier.txt vier
/usr/bin/time -f '   %e s, Spitzenspeicher %M KB' "$wblesen" --pruefen vier.wb | tail -2

echo "== Rechtschreibprüfung: Text von 1 MB gegen ngerman"
# Words of ngerman in a seeded random order, some misspelt, in sentences.
awk 'BEGIN { srand(7) }
     { w[NR] = $0 }
     END {
       n = 0
       while (n < 1048576) {
         s = w[int(rand() * NR) + 1]
         if (rand() < 0.02) s = s "x"
         line = line (line == "" ? "" : " ") s
         if (length(line) > 70) { print line "."; n += length(line) + 2; line = "" }
       }
     }' /usr/share/dict/ngerman >text.txt
t=()
for ((i = 0; i < laeufe; i++)); do
  a=$(jetzt)
  "$wblesen" --text text.txt ngerman.wb >fehlt.txt || true
  b=$(jetzt)
  t+=("$((b - a))")
done
printf '   %d Bytes, %d Zeilen: Median %s ms, %d Meldungen\n' "$(stat -c %s text.txt)" \
  "$(wc -l <text.txt)" "$(ms "$(printf '%s\n' "${t[@]}" | median)")" "$(wc -l <fehlt.txt)"

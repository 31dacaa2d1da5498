#!/usr/bin/env bash
# The hardest word lists for the reader, each through the programs: quillo
# builds it, then with the header's word count as the builder wrote it and
# moved to the least, a middle and the greatest count some reading reaches
# (haertegen --wortzahlen), wblesen --pruefen and the read-back run on one
# core (taskset, GNU time; the least time of RUNS runs, the greatest peak
# memory), and the read-back's list is built again and set against the file
# (all but the date and time). Prints one row per family and count.
#   bench/haerte.sh [RUNS [FAMILY...]]   default 3 runs, every family
# KERN=N takes core N (default: the last). A row is "gut" where both exit 0,
# the read-back has the header's count of words and builds the same file,
# and both stay within 2 s and 256 MB per MB of the file, a file of less
# than 1 MB counted as 1 MB (so that the program's own few MB do not count).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
laeufe="${1:-3}"
shift || true
(cd "$top" && cmake --preset release >/dev/null &&
  cmake --build --preset release --target all haertegen >/dev/null)
bin="$top/build/release/bin"
command -v /usr/bin/time >/dev/null || {
  echo "haerte: GNU time fehlt (/usr/bin/time)" >&2
  exit 1
}
kern="${KERN:-$(($(nproc) - 1))}"
basis="${TMPDIR:-/tmp}"
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  basis=/dev/shm
fi
scratch="$(mktemp -d "$basis/quillo-haerte.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

if (($# > 0)); then
  familien=("$@")
else
  mapfile -t familien < <("$bin/haertegen" --liste)
fi

# Runs "$@" laeufe times on the core; sets status, sekunden (least) and kb
# (greatest peak).
miss() {
  local aus=$1
  shift
  status=0
  sekunden=""
  kb=0
  local i e m
  for ((i = 0; i < laeufe; i++)); do
    rm -f zeit
    set +e
    taskset -c "$kern" /usr/bin/time -f '%e %M' -o zeit "$@" >"$aus" 2>/dev/null
    status=$?
    set -e
    read -r e m < <(grep -v '^Command' zeit)
    if [ -z "$sekunden" ] || awk -v a="$e" -v b="$sekunden" 'BEGIN { exit !(a < b) }'; then
      sekunden=$e
    fi
    if ((m > kb)); then
      kb=$m
    fi
  done
}

# The file without the date and time of its build (bytes 7 to 20).
ohne_zeit() { cat <(head -c 7 "$1") <(tail -c +22 "$1"); }

printf '| family | words | deutsch.wb | header count | check | s | MB | read-back | s | MB | words out | same file | s/MB check / read-back | MB/MB check / read-back | verdict |\n'
printf '|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n'
for fam in "${familien[@]}"; do
  rm -f deutsch.wb
  "$bin/haertegen" "$fam" liste.txt
  "$bin/quillo" liste.txt >/dev/null
  mv deutsch.wb gebaut.wb
  groesse=$(stat -c %s gebaut.wb)
  woerter=$(wc -l <liste.txt)
  zahlen=("$woerter")
  if spanne=$("$bin/haertegen" --wortzahlen gebaut.wb 2>/dev/null); then
    for z in $spanne; do
      [[ " ${zahlen[*]} " == *" $z "* ]] || zahlen+=("$z")
    done
  fi
  for z in "${zahlen[@]}"; do
    cp gebaut.wb test.wb
    printf '%08d' "$z" | dd of=test.wb bs=1 seek=24 conv=notrunc status=none
    miss pruefen.out "$bin/wblesen" --pruefen test.wb
    sp=$status ep=$sekunden mp=$kb
    miss zurueck.txt "$bin/wblesen" test.wb
    sl=$status el=$sekunden ml=$kb
    aus=$(wc -l <zurueck.txt)
    gleich=nein
    if [ "$sl" -eq 0 ]; then
      rm -rf wieder && mkdir wieder
      if (cd wieder && "$bin/quillo" ../zurueck.txt >/dev/null 2>&1) &&
        cmp -s <(ohne_zeit test.wb) <(ohne_zeit wieder/deutsch.wb); then
        gleich=ja
      fi
    fi
    awk -v fam="$fam" -v w="$woerter" -v g="$groesse" -v z="$z" -v sp="$sp" -v ep="$ep" \
      -v mp="$mp" -v sl="$sl" -v el="$el" -v ml="$ml" -v aus="$aus" -v gleich="$gleich" 'BEGIN {
        mb = g / 1048576; teil = mb < 1 ? 1 : mb
        urteil = ""
        if (sp != 0) urteil = urteil " check " sp ";"
        if (sl != 0) urteil = urteil " read-back " sl ";"
        if (sl == 0 && aus != z) urteil = urteil " words;"
        if (gleich != "ja") urteil = urteil " file;"
        if (ep > 2 * teil || el > 2 * teil) urteil = urteil " time;"
        if (mp / 1024 > 256 * teil || ml / 1024 > 256 * teil) urteil = urteil " memory;"
        if (urteil == "") urteil = "gut"
        printf "| %s | %d | %d | %d%s | %d | %.2f | %.0f | %d | %.2f | %.0f | %d | %s | %.2f / %.2f | %.0f / %.0f | %s |\n",
          fam, w, g, z, z == w ? " (list)" : "", sp, ep, mp / 1024, sl, el, ml / 1024, aus, gleich,
          ep / mb, el / mb, mp / 1024 / mb, ml / 1024 / mb, urteil
      }'
  done
done

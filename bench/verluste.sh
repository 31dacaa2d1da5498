#!/usr/bin/env bash
# How many words of a list the read-back loses: each list goes through
# wbliste, quillo and wblesen, and the read-back is set against the list as
# wbliste prepared it, case folded (the file keeps only whether the first
# letter is a capital). Printed per list: its words, the words lost (in the
# list, not read back) and the words invented (read back, not in the list),
# and whether the read-back rebuilds the very same file.
#   bench/verluste.sh LISTE...      lists in UTF-8 or code page 437
# WBIN=path/to/bin takes the programs from another build (default the
# release build of this tree, which must be built). With -v the lost and
# invented words of each list are written to NAME.verloren and
# NAME.erfunden in the current directory.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "${WBIN:-$top/build/release/bin}")"
ausfuehrlich=0
if [ "${1:-}" = "-v" ]; then
  ausfuehrlich=1
  shift
fi
hier="$(pwd)"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/quillo-verluste.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C
# Letter case folded in code page 437: A-Z, Ä, Ö, Ü.
falte() { tr 'A-Z\216\231\232' 'a-z\204\224\201' | sort -u; }
printf '%-28s %9s %9s %9s  %s\n' Liste Wörter verloren erfunden "gleiche Datei"
for liste in "$@"; do
  name="$(basename "$liste")"
  # quillo rejects the word aa (the same as its start word "AA"); wbliste
  # keeps it, so a list of a text's words must lose it first.
  "$bin/wbliste" "$liste" "$scratch/roh.txt" >/dev/null 2>&1
  grep -v -x -i 'aa' "$scratch/roh.txt" >"$scratch/liste.txt" || true
  (cd "$scratch" && rm -f deutsch.wb && "$bin/quillo" liste.txt >/dev/null &&
    mv deutsch.wb a.wb)
  "$bin/wblesen" --cp437 "$scratch/a.wb" >"$scratch/zurueck.txt" 2>/dev/null
  (cd "$scratch" && rm -f deutsch.wb && "$bin/quillo" zurueck.txt >/dev/null &&
    mv deutsch.wb b.wb)
  # The date and time of the build (offsets 7 to 21) aside.
  if cmp -s <(head -c 7 "$scratch/a.wb"; tail -c +22 "$scratch/a.wb") \
    <(head -c 7 "$scratch/b.wb"; tail -c +22 "$scratch/b.wb"); then
    gleich=ja
  else
    gleich=NEIN
  fi
  falte <"$scratch/liste.txt" >"$scratch/l"
  falte <"$scratch/zurueck.txt" >"$scratch/z"
  verloren=$(comm -23 "$scratch/l" "$scratch/z" | wc -l)
  erfunden=$(comm -13 "$scratch/l" "$scratch/z" | wc -l)
  printf '%-28s %9d %9d %9d  %s\n' "$name" "$(wc -l <"$scratch/l")" "$verloren" "$erfunden" "$gleich"
  if [ $ausfuehrlich = 1 ]; then
    comm -23 "$scratch/l" "$scratch/z" | iconv -f CP437 -t UTF-8 >"$hier/$name.verloren"
    comm -13 "$scratch/l" "$scratch/z" | iconv -f CP437 -t UTF-8 >"$hier/$name.erfunden"
  fi
done

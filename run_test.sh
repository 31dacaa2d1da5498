#!/usr/bin/env bash
# ./run.sh LIST end to end with the programs in BIN: lists as users have
# them build what quillo builds from the prepared list, a list already in
# quillo's form builds what quillo builds from it, the user's file stays as
# it is, and quillo's question before overwriting takes its answer from
# standard input. A list of no word, or the dictionary as its own list,
# builds nothing.
#   run_test.sh BIN
set -uo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
QUILLO_BIN="$(cd "$1" && pwd)"
export QUILLO_BIN
work="$(mktemp -d "${TMPDIR:-/tmp}/run-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# The two dictionaries are the same but for the build date and time
# (bytes 7 to 20 of the header; cmp counts from 1). cmp's own status says
# only that they differ somewhere, so awk alone decides.
same_but_date() {
  [[ $(stat -c %s "$1") == $(stat -c %s "$2") ]] &&
    { cmp -l "$1" "$2" || true; } | awk '$1 < 8 || $1 > 21 { bad = 1 } END { exit bad }'
}

# quillo run directly on a list, into $work/direct-NAME/deutsch.wb.
quillo_on() {
  local dir="$work/direct-$2"
  mkdir -p "$dir"
  (cd "$dir" && "$QUILLO_BIN/quillo" "$1" >/dev/null </dev/null) || fail "quillo on $1"
}

# ./run.sh LIST into $work/run-NAME/deutsch.wb; checks that LIST is unchanged, that
# nothing but deutsch.wb is left behind and that the counts were shown.
run_on() {
  local list=$1 name=$2
  shift 2
  local dir="$work/run-$name"
  mkdir -p "$dir"
  local before
  before=$(sha256sum <"$list")
  if ! (cd "$dir" && "$top/run.sh" "$@" "$list" >"$work/$name.out" 2>&1 </dev/null); then
    fail "$name: ./run.sh failed"
    cat "$work/$name.out"
  fi
  [[ $(sha256sum <"$list") == "$before" ]] || fail "$name: the list was changed"
  [[ $(ls "$dir") == deutsch.wb ]] || fail "$name: left behind: $(ls "$dir")"
  grep -q '^Übernommen: ' "$work/$name.out" || fail "$name: no counts shown"
  grep -q '^Aufbau des Wörterbuches beendet.' "$work/$name.out" || fail "$name: no report"
}

check_same() {
  if same_but_date "$2" "$3"; then
    echo "ok   $1"
  else
    fail "$1: $2 and $3 differ"
    cmp -l "$2" "$3" | head -5
  fi
}

# The bundled sample is already in quillo's form.
sample="$top/samples/woerter.txt"
run_on "$sample" sample
quillo_on "$sample" sample
check_same "sample as quillo builds it" "$work/run-sample/deutsch.wb" \
  "$work/direct-sample/deutsch.wb"

# A DOS editor's list in quillo's form ends at its Ctrl-Z, for both.
printf 'Aal\r\nab\r\nZebra\r\n\x1a\x1a1 Rest\r\n' >"$work/strgz.txt"
run_on "$work/strgz.txt" strgz
quillo_on "$work/strgz.txt" strgz
check_same "list ended by Ctrl-Z as quillo builds it" "$work/run-strgz/deutsch.wb" \
  "$work/direct-strgz/deutsch.wb"

# A small UTF-8 list from a Windows editor: byte-order mark, CR LF, out of
# order, a word twice in two cases.
printf '\xef\xbb\xbf\xc3\x84pfel\r\nHaus\r\nhaus\r\nBaum\r\n\xc3\xbcber\r\n' >"$work/bom.txt"
printf 'Baum\nhaus\n\x8epfel\n\x81ber\n' >"$work/bom-prepared.txt"
run_on "$work/bom.txt" bom
quillo_on "$work/bom-prepared.txt" bom
check_same "UTF-8 with byte-order mark" "$work/run-bom/deutsch.wb" "$work/direct-bom/deutsch.wb"
grep -q '^Kodierung: UTF-8 (erkannt)' "$work/bom.out" || fail "bom: encoding not shown"

# The same list in code page 437, told by its bytes and by the option.
printf '\x8epfel\r\nHaus\r\nhaus\r\nBaum\r\n\x81ber\r\n' >"$work/cp437.txt"
run_on "$work/cp437.txt" cp437
check_same "code page 437, recognised" "$work/run-cp437/deutsch.wb" "$work/direct-bom/deutsch.wb"
grep -q '^Kodierung: Codepage 437 (erkannt)' "$work/cp437.out" || fail "cp437: encoding not shown"
run_on "$work/cp437.txt" cp437-told --cp437
check_same "code page 437, told" "$work/run-cp437-told/deutsch.wb" "$work/direct-bom/deutsch.wb"

# Debian's German list: UTF-8, in its own order.
ngerman=/usr/share/dict/ngerman
if [[ -r "$ngerman" ]]; then
  "$QUILLO_BIN/wbliste" "$ngerman" "$work/ngerman.txt" >/dev/null || fail "wbliste on ngerman"
  run_on "$ngerman" ngerman
  quillo_on "$work/ngerman.txt" ngerman
  check_same "ngerman" "$work/run-ngerman/deutsch.wb" "$work/direct-ngerman/deutsch.wb"
else
  echo "skip ngerman: $ngerman is missing (package wngerman)"
fi

# An existing deutsch.wb: quillo asks, and the answer comes through.
dir="$work/ask"
mkdir -p "$dir"
echo old >"$dir/deutsch.wb"
(cd "$dir" && echo n | "$top/run.sh" "$work/bom.txt" >"$work/ask.out" 2>&1)
status=$?
if [[ $status -eq 1 && $(cat "$dir/deutsch.wb") == old ]] &&
  grep -q 'Progamm abgebrochen' "$work/ask.out"; then
  echo "ok   no keeps deutsch.wb"
else
  fail "no keeps deutsch.wb: status $status"
fi
(cd "$dir" && echo j | "$top/run.sh" "$work/bom.txt" >"$work/ask.out" 2>&1) || fail "yes: status $?"
check_same "yes rebuilds deutsch.wb" "$dir/deutsch.wb" "$work/direct-bom/deutsch.wb"

# Lists of which wbliste keeps no word build nothing: no deutsch.wb where
# there was none, the old one unchanged where there was one, status 1.
printf 'Aal\rab\rZebra\r' >"$work/cr.txt"
printf '\xff\xfeA\0a\0l\0\n\0a\0b\0\n\0' >"$work/utf16.txt"
# Every byte value once, each written by its octal escape.
for ((i = 0; i < 256; i++)); do printf '%b' "\\0$(printf %o "$i")"; done >"$work/binaer.dat"
cp "$work/direct-bom/deutsch.wb" "$work/woerterbuch.wb"
for name in cr.txt utf16.txt binaer.dat woerterbuch.wb; do
  for old in "" old; do
    dir="$work/leer-$name-${old:-none}"
    mkdir -p "$dir"
    [[ -z $old ]] || echo old >"$dir/deutsch.wb"
    (cd "$dir" && echo j | "$top/run.sh" "$work/$name" >"$work/leer.out" 2>&1)
    status=$?
    if [[ $status -eq 1 ]] && grep -q 'run.sh: wbliste kept no word' "$work/leer.out" &&
      if [[ -z $old ]]; then [[ -z $(ls "$dir") ]]; else [[ $(cat "$dir/deutsch.wb") == old ]]; fi; then
      echo "ok   no word kept of $name, deutsch.wb ${old:-absent} as it was"
    else
      fail "no word kept of $name (deutsch.wb ${old:-absent}): status $status, $(ls "$dir")"
      cat "$work/leer.out"
    fi
  done
done

# The dictionary as its own list, by any name that reaches it: refused before
# anything is written, the dictionary unchanged.
dir="$work/selbst"
mkdir -p "$dir/unter"
cp "$work/direct-bom/deutsch.wb" "$dir/"
ln -s deutsch.wb "$dir/verweis.txt"
ln "$dir/deutsch.wb" "$dir/hart.txt"
before=$(sha256sum <"$dir/deutsch.wb")
for list in ./deutsch.wb deutsch.wb "$dir/deutsch.wb" verweis.txt hart.txt unter/../deutsch.wb; do
  (cd "$dir" && echo j | "$top/run.sh" "$list" >"$work/selbst.out" 2>&1)
  status=$?
  if [[ $status -eq 1 && $(sha256sum <"$dir/deutsch.wb") == "$before" ]] &&
    grep -q "run.sh: the list $list is deutsch.wb itself" "$work/selbst.out" &&
    ! grep -q '^== wbliste' "$work/selbst.out"; then
    echo "ok   the dictionary as its own list: $list"
  else
    fail "the dictionary as its own list $list: status $status"
    cat "$work/selbst.out"
  fi
done

# After -- a list whose name begins with - is a list.
cp "$work/bom.txt" "$work/-bom.txt"
dir="$work/run-strich"
mkdir -p "$dir"
if (cd "$dir" && "$top/run.sh" -- "$work/-bom.txt" >"$work/strich.out" 2>&1 </dev/null) &&
  (cd "$work" && "$top/run.sh" -- -bom.txt >"$work/strich-rel.out" 2>&1 </dev/null); then
  check_same "-- -list.txt" "$dir/deutsch.wb" "$work/direct-bom/deutsch.wb"
  check_same "-- -list.txt, relative" "$work/deutsch.wb" "$work/direct-bom/deutsch.wb"
  rm -f "$work/deutsch.wb"
else
  fail "-- -list.txt: ./run.sh failed"
  cat "$work/strich.out" "$work/strich-rel.out"
fi

# quillo itself: a device loses nothing, so /dev/null as the list and, by a
# link, as deutsch.wb is no reason to refuse.
dir="$work/geraet"
mkdir -p "$dir"
ln -s /dev/null "$dir/deutsch.wb"
(cd "$dir" && echo j | "$QUILLO_BIN/quillo" /dev/null >"$work/geraet.out" 2>&1)
status=$?
if [[ $status -eq 0 && -L $dir/deutsch.wb && -c $dir/deutsch.wb ]] &&
  ! grep -q 'zugleich die Ausgabedatei' "$work/geraet.out"; then
  echo "ok   quillo /dev/null with deutsch.wb -> /dev/null"
else
  fail "quillo /dev/null with deutsch.wb -> /dev/null: status $status"
  cat "$work/geraet.out"
fi

# Wrong calls and a missing list.
for args in "a b" "--latin1 a" "--cp437" "-- a b" "--" "--cp437 --"; do
  # shellcheck disable=SC2086  # the arguments are words
  (cd "$work" && "$top/run.sh" $args >"$work/wrong.out" 2>&1 </dev/null)
  status=$?
  if [[ $status -eq 2 ]] && grep -q '^usage: ./run.sh' "$work/wrong.out"; then
    echo "ok   wrong call: $args"
  else
    fail "wrong call '$args': status $status"
  fi
done
mkdir -p "$work/missing"
(cd "$work/missing" && "$top/run.sh" nosuch.txt >"$work/missing.out" 2>&1 </dev/null)
status=$?
if [[ $status -eq 1 && -z $(ls "$work/missing") ]] &&
  grep -q 'Die Eingabedatei kann nicht gelesen werden: nosuch.txt' "$work/missing.out"; then
  echo "ok   missing list"
else
  fail "missing list: status $status, $(ls "$work/missing")"
fi

((failures == 0)) || {
  echo "$failures case(s) failed"
  exit 1
}

#!/usr/bin/env bash
# wblesen as the spell checker of Emacs: builds a dictionary from
# woerter.txt with the real wbliste and quillo, has Emacs check text.txt with
# flyspell, ispell-buffer and ispell-word (test.el) and compares what it saw
# with erwartet.txt. Skipped (77) where Emacs is not installed.
#   test.sh WBLISTE QUILLO WBLESEN
set -euo pipefail
wbliste=$1
quillo=$2
wblesen=$3
hier=$(cd "$(dirname "$0")" && pwd)
if ! command -v emacs >/dev/null; then
  echo "emacs fehlt: übersprungen"
  exit 77
fi
tmp=$(mktemp -d "${TMPDIR:-/tmp}/wblesen-emacs.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
"$wbliste" "$hier/woerter.txt" "$tmp/liste.txt" >/dev/null
(cd "$tmp" && "$quillo" liste.txt </dev/null >/dev/null)
# The list is chosen so that every group of the file reads one way only:
# what is tested here is the talk with Emacs, not the reader's choice.
if ! "$wblesen" --cp437 "$tmp/deutsch.wb" | cmp -s - "$tmp/liste.txt"; then
  echo "deutsch.wb does not read back as woerter.txt"
  exit 1
fi
printf 'Vorlex\n' >"$tmp/eigene.txt"
printf 'Vorlex\nzwei Wörter\n' >"$tmp/fehlerhaft.txt"
mkdir "$tmp/home"
HOME=$tmp/home WBLESEN=$wblesen WOERTERBUCH=$tmp/deutsch.wb EIGENE=$tmp/eigene.txt \
  EIGENE_FEHLERHAFT=$tmp/fehlerhaft.txt \
  TEXT=$hier/text.txt AUSGABE=$tmp/ausgabe.txt \
  emacs --batch -Q -l "$hier/test.el" </dev/null >"$tmp/emacs.log" 2>&1 || {
  cat "$tmp/emacs.log"
  exit 1
}
diff -u "$hier/erwartet.txt" "$tmp/ausgabe.txt" || {
  echo "--- what Emacs said:"
  cat "$tmp/emacs.log"
  exit 1
}

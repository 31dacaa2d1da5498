#!/usr/bin/env bash
# Makes the letter model's built-in table (tools/buchstabentabelle_daten.cc)
# anew from the stems of the German hunspell dictionary (package
# hunspell-de-de, derived from igerman98, GPL-2 or GPL-3): each entry of
# de_DE.dic without its affix flags, prepared by wbliste as every list for
# quillo is, then counted by the generator.
#   tools/buchstabentabelle/erzeuge.sh [DE_DE.DIC]
# The release build of this tree is made if needed. Run it from anywhere;
# it writes the table into the tree, where git shows what changed.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
dic="${1:-/usr/share/hunspell/de_DE.dic}"
version="$(dpkg-query -W -f '${Version}' hunspell-de-de 2>/dev/null || echo unbekannt)"
(cd "$top" && cmake --preset release >/dev/null &&
  cmake --build --preset release --target wbliste buchstabentabelle >/dev/null)
bin="$top/build/release/bin"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/buchstabentabelle.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
# The first line is the number of entries, lines beginning with white space
# are the file's own notes (version and licence); then word/flags.
tail -n +2 "$dic" | grep -v '^[[:space:]]' | sed 's,/.*,,' >"$scratch/staemme.txt"
"$bin/wbliste" --utf8 "$scratch/staemme.txt" "$scratch/liste.txt" >/dev/null
"$bin/buchstabentabelle" "$scratch/liste.txt" \
  "the stems of de_DE.dic, hunspell-de-de $version" \
  "$top/tools/buchstabentabelle_daten.cc"

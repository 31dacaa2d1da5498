#!/usr/bin/env bash
# The words of the German man pages (package manpages-de), one a line, each
# once: the prose of the pages with the roff markup stripped (comment lines,
# macro names, font and character escapes). A list of the words of a German
# text, to measure the read-back on or to learn letter statistics from.
#   tools/buchstabentabelle/manwoerter.sh [MANDIR] > WOERTER.txt
# MANDIR defaults to /usr/share/man/de.
set -euo pipefail
mandir="${1:-/usr/share/man/de}"
export LC_ALL=C.UTF-8
find "$mandir" -name '*.gz' -print0 | sort -z | xargs -0 zcat |
  sed -e '/^\.\\"/d' -e '/^'"'"'\\"/d' -e 's/^\.[A-Za-z]*//' \
    -e 's/\\f\[[^]]*\]//g' -e 's/\\f([A-Za-z][A-Za-z]//g' -e 's/\\f[A-Za-z0-9]//g' \
    -e 's/\\(..//g' -e 's/\\\[[^]]*\]//g' -e 's/\\\*\[[^]]*\]//g' -e 's/\\\*(..//g' \
    -e 's/\\[-&e|^%]/ /g' |
  grep -oE "[A-Za-zÄÖÜäöüß]+" | sort -u

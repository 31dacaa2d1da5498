#!/usr/bin/env bash
# Sets up what is missing, builds the release programs and shows them at work:
#   ./run.sh        builds the bundled sample word list in a scratch directory
#                   and opens the template chooser once on the sample library
#   ./run.sh [--utf8 | --cp437] [--] LIST
#                   builds your own word list LIST into deutsch.wb in the
#                   current directory: UTF-8 or code page 437 (told by the
#                   bytes, or by the option), any order, any line ends, the
#                   same word in several cases. wbliste prepares it in a
#                   scratch directory (LIST itself is never changed), then
#                   quillo builds it. Where deutsch.wb exists, quillo asks
#                   before it overwrites it; the answer comes from standard
#                   input, which nothing else here reads (echo j | ./run.sh LIST).
#                   A list of which wbliste keeps no word, or that is
#                   deutsch.wb itself, builds nothing and ends with status 1.
# With QUILLO_BIN set to a directory of programs already built, nothing is
# set up or built.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"

usage() {
  echo "usage: ./run.sh [[--utf8 | --cp437] [--] LIST]" >&2
  exit 2
}
options=()
while (($# > 0)) && [[ "$1" == -* ]]; do
  case "$1" in
  --utf8 | --cp437) options+=("$1") ;;
  --)
    shift
    (($# == 1)) || usage
    break
    ;;
  *) usage ;;
  esac
  shift
done
(($# <= 1)) || usage
((${#options[@]} == 0 || $# == 1)) || usage

# The dictionary as its own list would be replaced by an empty one: refused
# before anything is written, however the name reaches it (-ef compares
# device and inode, through links).
if (($# == 1)) && [[ -f "$1" && "$1" -ef deutsch.wb ]]; then
  echo "run.sh: the list $1 is deutsch.wb itself, the dictionary this would write; nothing done" >&2
  exit 1
fi

if [[ -n "${QUILLO_BIN:-}" ]]; then
  bin="$QUILLO_BIN"
else
  "$top/.ci/install-deps.sh" base
  # The build's own output only when it fails.
  log="$(mktemp "${TMPDIR:-/tmp}/quillo-build.XXXXXX")"
  echo "== building the release programs in $top/build/release"
  if ! (cd "$top" && cmake --preset release && cmake --build --preset release) \
    </dev/null >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "run.sh: the build failed; its whole output is in $log" >&2
    exit 1
  fi
  rm -f "$log"
  bin="$top/build/release/bin"
fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/quillo-run.XXXXXX")"

if (($# == 1)); then
  trap 'rm -rf "$scratch"' EXIT
  echo "== wbliste: preparing $1 for quillo"
  "$bin/wbliste" "${options[@]}" --verworfen "$scratch/verworfen.txt" -- "$1" "$scratch/liste.txt"
  # No word kept is no dictionary: the list is no word list (line ends of CR
  # alone, UTF-16, a binary file), and an empty deutsch.wb would only take
  # the place of one that is there.
  if [[ ! -s "$scratch/liste.txt" ]]; then
    echo "run.sh: wbliste kept no word of $1, so no deutsch.wb is built" \
      "(a word list has a word a line, line ends LF or CR LF, in UTF-8 or code page 437)" >&2
    exit 1
  fi
  echo
  echo "== quillo: building deutsch.wb in $PWD"
  "$bin/quillo" "$scratch/liste.txt"
  exit
fi

echo "== quillo on the sample word list (in $scratch)"
cp "$top/samples/woerter.txt" "$scratch/"
(cd "$scratch" && "$bin/quillo" woerter.txt)
echo
ls -l "$scratch/deutsch.wb"

if [[ -x "$bin/vorlex-host" ]]; then
  echo
  echo "== the template chooser on the sample template library"
  echo "   (choose the first category, look at its templates, pick the second)"
  (cd "$top/samples/vorlagen" &&
    "$bin/vorlex-host" "$bin/../lib/libvorlex.so" \
      show:1002 select:1002:0 show:1001 select:1001:1 ok)
fi

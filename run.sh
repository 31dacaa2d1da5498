#!/usr/bin/env bash
# Sets up what is missing, builds the release programs and shows them at work:
#   ./run.sh        builds the bundled sample word list in a scratch directory
#                   and opens the template chooser once on the sample library
#   ./run.sh LIST   builds LIST into deutsch.wb in the current directory
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/.ci/install-deps.sh" base
(cd "$top" && cmake --preset release >/dev/null && cmake --build --preset release >/dev/null)
bin="$top/build/release/bin"

if (($# > 0)); then
  exec "$bin/quillo" "$@"
fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/quillo-run.XXXXXX")"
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
    "$bin/vorlex-host" "$top/build/release/lib/libvorlex.so" \
      show:1002 select:1002:0 show:1001 select:1001:1 ok)
fi

#!/usr/bin/env bash
# Times the release build of quillo on a large generated word list.
#   bench/run.sh [WORDS] [RUNS]     defaults: 1,000,000 words, 5 runs
# Prints the median time and words per second.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
woerter="${1:-1000000}"
laeufe="${2:-5}"
"$top/.ci/install-deps.sh" base bench
(cd "$top" && cmake --preset release >/dev/null && cmake --build --preset release --target all wortgen >/dev/null)
bin="$top/build/release/bin"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/quillo-bench.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
"$bin/wortgen" "$scratch/liste.txt" "$woerter"
echo "word list: $woerter words, $(stat -c %s "$scratch/liste.txt") bytes"

zeiten=()
for ((i = 0; i < laeufe; i++)); do
  rm -f "$scratch/deutsch.wb"
  start=$(date +%s.%N)
  (cd "$scratch" && "$bin/quillo" liste.txt >/dev/null)
  ende=$(date +%s.%N)
  zeiten+=("$(awk -v a="$start" -v b="$ende" 'BEGIN { printf "%.3f", b - a }')")
done
median=$(printf '%s\n' "${zeiten[@]}" | sort -n | sed -n "$(((laeufe + 1) / 2))p")
echo "deutsch.wb: $(stat -c %s "$scratch/deutsch.wb") bytes"
printf 'runs: %s\n' "${zeiten[*]}"
awk -v n="$woerter" -v t="$median" 'BEGIN { printf "median: %.3f s, %.0f words per second\n", t, n / t }'

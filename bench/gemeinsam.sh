# Shared by the benchmarks that put our programs beside aspell's
# word-list-compress; sourced, not run. After
#   bench_bereit NAME
# the release programs (wortgen included) are built, $bin names their
# directory, the peer and GNU time are there, and $scratch is a scratch
# directory of the script's own, removed at its end.

bench_bereit() {
  local name=$1
  "$top/.ci/install-deps.sh" base bench
  (cd "$top" && cmake --preset release >/dev/null &&
    cmake --build --preset release --target all wortgen >/dev/null)
  bin="$top/build/release/bin"
  local prog
  for prog in word-list-compress /usr/bin/time; do
    command -v "$prog" >/dev/null || {
      echo "$name: $prog fehlt" >&2
      exit 1
    }
  done
  # On a RAM disk where there is one (unless TMPDIR says otherwise): the
  # files of both programs then reach no disk, whose writeback of earlier
  # runs would fall on whichever program runs next.
  local basis="${TMPDIR:-/tmp}"
  if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    basis=/dev/shm
  fi
  scratch="$(mktemp -d "$basis/quillo-$name.XXXXXX")"
  echo "Ablage: $scratch ($(stat -f -c %T "$scratch"))"
  trap 'rm -rf "$scratch"' EXIT
}

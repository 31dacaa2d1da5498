#!/usr/bin/env bash
# Installs the Debian packages of the named groups that are not yet on the
# machine. A group is a list in .ci/deps/GROUP.txt, one package a line:
#   .ci/install-deps.sh GROUP...     e.g. base (./run.sh) or base test windows
# Without a group name, every list. One line a group tells what is going on;
# apt's own output goes to a log, shown when apt fails. The package lists
# are updated only when something is missing; a package of the i386
# architecture (wine32:i386) brings that architecture in first.
set -euo pipefail
deps="$(cd "$(dirname "$0")" && pwd)/deps"

if (($# == 0)); then
  groups=()
  for list in "$deps"/*.txt; do
    name=${list##*/}
    groups+=("${name%.txt}")
  done
  set -- "${groups[@]}"
fi
for group; do
  if [[ ! -f "$deps/$group.txt" ]]; then
    echo "install-deps: no package group '$group' (the groups are the lists in $deps)" >&2
    exit 2
  fi
done

# The packages of a group that are not installed, one a line.
missing() {
  local pkg _
  while read -r pkg _; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
      echo "$pkg"
  done <"$deps/$1.txt"
}

want=()
for group; do
  mapfile -t -O "${#want[@]}" want < <(missing "$group")
done
((${#want[@]} == 0)) && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp "${TMPDIR:-/tmp}/install-deps.XXXXXX")

# Runs one step with its output in the log; on failure shows the log's end.
step() {
  local what=$1
  shift
  printf 'install-deps: %s ... ' "$what"
  if "${sudo[@]}" "$@" </dev/null >>"$log" 2>&1; then
    echo "done"
  else
    local status=$?
    echo "failed"
    {
      echo "install-deps: '$*' failed with status $status; the end of its output:"
      tail -n 40 "$log"
      echo "install-deps: the whole output is in $log"
    } >&2
    exit "$status"
  fi
}

for pkg in "${want[@]}"; do
  if [[ "$pkg" == *:i386 ]]; then
    dpkg --print-foreign-architectures | grep -qx i386 ||
      step "adding the i386 architecture" dpkg --add-architecture i386
    break
  fi
done
apt=(apt-get -o DPkg::Lock::Timeout=900 -y -q --no-install-recommends)
step "updating the package lists" "${apt[@]}" update
for group; do
  mapfile -t pkgs < <(missing "$group")
  ((${#pkgs[@]} == 0)) && continue
  step "$group: installing ${pkgs[*]}" "${apt[@]}" install "${pkgs[@]}"
done
rm -f "$log"

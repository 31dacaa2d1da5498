#!/usr/bin/env bash
# Installs the Debian packages listed in .ci/deps/*.txt that are not yet on
# the machine. Each area of the project keeps its own list there.
set -euo pipefail
cd "$(dirname "$0")/.."
want=()
for list in .ci/deps/*.txt; do
  while read -r pkg _; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || want+=("$pkg")
  done <"$list"
done
((${#want[@]} == 0)) && exit 0
echo "Installing: ${want[*]}"
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${want[@]}" >/dev/null

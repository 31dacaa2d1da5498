#!/usr/bin/env bash
# install-deps.sh against stand-ins for dpkg, dpkg-query, apt-get, id and
# sudo that keep the machine's state in files: which groups it installs,
# when it updates and adds the i386 architecture, what the user sees.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/install-deps-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/ci/deps" "$work/fake"
cp "$here/install-deps.sh" "$work/ci/"
printf '# build\ncmake\ng++\n' >"$work/ci/deps/base.txt"
printf 'libgtest-dev\nwngerman\n' >"$work/ci/deps/test.txt"
printf 'wngerman\nhyperfine\n' >"$work/ci/deps/bench.txt"
printf 'wine64\nwine32:i386\n' >"$work/ci/deps/windows.txt"

cat >"$work/fake/dpkg-query" <<'EOF'
#!/bin/sh
for last; do :; done
grep -qx "$last" "$STATE/installed" && printf 'install ok installed'
exit 0
EOF
cat >"$work/fake/dpkg" <<'EOF'
#!/bin/sh
echo "dpkg $*" >>"$STATE/calls"
case "$1" in
--print-foreign-architectures) cat "$STATE/archs" ;;
--add-architecture) echo "$2" >>"$STATE/archs" ;;
esac
EOF
cat >"$work/fake/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $*" >>"$STATE/calls"
echo "Reading package lists... (apt's noise)"
case " $* " in
*" install "*)
  for pkg; do
    case "$pkg" in
    -* | DPkg::*) ;;
    broken) echo "E: Unable to locate package broken" >&2; exit 100 ;;
    *:i386) grep -qx i386 "$STATE/archs" || { echo "E: no i386" >&2; exit 100; }
      echo "$pkg" >>"$STATE/installed" ;;
    *) echo "$pkg" >>"$STATE/installed" ;;
    esac
  done ;;
esac
exit 0
EOF
cat >"$work/fake/id" <<'EOF'
#!/bin/sh
echo "$FAKE_UID"
EOF
cat >"$work/fake/sudo" <<'EOF'
#!/bin/sh
echo "sudo" >>"$STATE/calls"
exec "$@"
EOF
chmod +x "$work/fake/"* "$work/ci/install-deps.sh"

# One case: STATE starts with the installed packages and architectures
# given; runs install-deps.sh with the groups; checks its exit status, the
# calls made (in order, exactly) and a piece of what it printed.
check() {
  local name=$1 installed=$2 archs=$3 uid=$4 groups=$5 status=$6 calls=$7 said=$8
  local state="$work/state-$name"
  mkdir -p "$state"
  printf '%s' "$installed" | tr ' ' '\n' >"$state/installed"
  printf '%s' "$archs" >"$state/archs"
  : >"$state/calls"
  local out rc=0
  # shellcheck disable=SC2086  # the groups are words
  out=$(STATE=$state FAKE_UID=$uid PATH="$work/fake:$PATH" \
    "$work/ci/install-deps.sh" $groups 2>&1) || rc=$?
  local got
  got=$(sed -e 's/ -o DPkg::Lock::Timeout=900 -y -q --no-install-recommends//' "$state/calls" |
    paste -sd ';' -)
  local ok=1
  [[ $rc -eq $status ]] || ok=0
  [[ "$got" == "$calls" ]] || ok=0
  [[ "$out" == *"$said"* ]] || ok=0
  if ((ok)); then
    echo "ok   $name"
  else
    echo "FAIL $name: status $rc (want $status)"
    echo "     calls: $got"
    echo "     want:  $calls"
    echo "     output: $out"
    failures=$((failures + 1))
  fi
}

all="cmake g++ libgtest-dev wngerman hyperfine wine64 wine32:i386"
check nothing-missing "$all" "" 0 "base test" 0 "" ""
check no-group-means-every-group "$all" "" 0 "" 0 "" ""
check only-the-named-group "g++" "" 0 "base" 0 \
  "apt-get update;apt-get install cmake" "install-deps: base: installing cmake ... done"
check each-group-its-own-line "" "" 0 "base test" 0 \
  "apt-get update;apt-get install cmake g++;apt-get install libgtest-dev wngerman" \
  "test: installing libgtest-dev wngerman ... done"
check shared-package-installed-once "cmake g++" "" 0 "test bench" 0 \
  "apt-get update;apt-get install libgtest-dev wngerman;apt-get install hyperfine" \
  "bench: installing hyperfine ... done"
check i386-added-before-the-update "wine64" "" 0 "windows" 0 \
  "dpkg --print-foreign-architectures;dpkg --add-architecture i386;apt-get update;apt-get install wine32:i386" \
  "adding the i386 architecture ... done"
check i386-already-there "wine64" "i386" 0 "windows" 0 \
  "dpkg --print-foreign-architectures;apt-get update;apt-get install wine32:i386" \
  "windows: installing wine32:i386 ... done"
check not-root-asks-sudo "g++" "" 1000 "base" 0 \
  "sudo;apt-get update;sudo;apt-get install cmake" "base: installing cmake"
check unknown-group "$all" "" 0 "base nosuch" 2 "" "no package group 'nosuch'"

# apt's own error reaches the user when it fails.
printf 'cmake\nbroken\n' >"$work/ci/deps/base.txt"
check apt-error-is-shown "" "" 0 "base" 100 \
  "apt-get update;apt-get install cmake broken" "E: Unable to locate package broken"

((failures == 0)) || {
  echo "$failures case(s) failed"
  exit 1
}

#!/usr/bin/env bash
# The chooser's dialog scenarios on a real implementation of the Windows API:
# vorlex-host.exe loads vorlex.dll under Wine and works the real dialog, on a
# virtual X display when none is set. VORLEX_INPUT=messages in the
# environment makes the host send the clicks' messages instead of input.
#
#   wine_dialog_test.sh WINE64 VORLEX_HOST_EXE VORLEX_DLL NODIALOG_DLL
set -uo pipefail
if (($# != 4)); then
  echo "usage: $0 WINE64 VORLEX_HOST_EXE VORLEX_DLL NODIALOG_DLL" >&2
  exit 2
fi
wine=$1 host=$2 dll=$3 nodialog=$4

# shellcheck source=cmake/wine-session.sh
source "$(dirname "$0")/../../../cmake/wine-session.sh"
wine_need_display "$0" "$@"
wine_session_begin "$wine" "$(cd "$(dirname "$host")/.." && pwd)/wine-prefix"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorlex_wine_test.XXXXXX")
finish() {
  wine_session_end
  rm -rf "$scratch"
}
trap finish EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs the host in directory $dir on library $lib with the given actions;
# sets out (its standard output), err and status.
lib=$dll
dir=
run() {
  (cd "$dir" && wine_run "$host" "$lib" "$@" </dev/null >"$scratch/out" 2>"$scratch/err")
  status=$?
  out=$(<"$scratch/out")
  err=$(<"$scratch/err")
  # Without VORLEX_INPUT the clicks must have been real input all the way.
  if [[ -z "${VORLEX_INPUT:-}" && "$err" == *"takes no input"* ]]; then
    fail "($*): the host fell back to messages: $err"
  fi
}

# expect WHAT EXPECTED_OUTPUT ACTION...: the host ends normally with exactly
# this output.
expect() {
  local what=$1 want=$2
  shift 2
  run "$@"
  if ((status != 0)) || [[ "$out" != "$want" ]]; then
    fail "$what ($*): status $status, output"$'\n'"$out"$'\n'"expected"$'\n'"$want"$'\n'"$err"
  fi
}

new_dir() {
  dir=$(mktemp -d "$scratch/dir.XXXXXX")
}

put() {
  printf '%b' "$2" >"$dir/$1"
}

# Two categories, one of them with a list file; of its templates one exists
# on disk, in other letter case than its line names it.
library() {
  new_dir
  put TEMPLATE.LB 'Briefe  BRIEFE\r\nBerichte  BERICHT\r\n'
  put BRIEFE.LB 'Gesch\xe4ftsbrief  gbrief\r\nPrivatbrief  pbrief.dot\r\n'
  put BERICHT.LB 'Monatsbericht  MONAT\r\n'
  put PBRIEF.DOT ''
  put MONAT.DOT ''
}

result() {
  printf 'result: %s\nbuffer: %s' "$1" "$2"
}

# --- what the user does, and what the macro gets back -----------------------
library
while IFS='|' read -r what actions want_result want_buffer; do
  [[ -z "$what" ]] && continue
  # shellcheck disable=SC2086  # the actions are words
  expect "$what" "$(result "$want_result" "$want_buffer")" $actions
done <<'EOF'
cancel at once||2|
cancel button at once|cancel|2|
category, then OK stays; cancel|select:1002:0 ok|2|.DOT
category, then cancel|select:1002:0 cancel|2|BRIEFE.LB
template line, then cancel|select:1002:0 select:1001:1 cancel|2|Privatbrief  pbrief.dot
existing template, then OK|select:1002:0 select:1001:1 ok|1|pbrief.DOT
double click on an existing template|select:1002:0 dblclk:1001:1|1|pbrief.DOT
missing template, OK stays; cancel|select:1002:0 select:1001:0 ok|2|gbrief.DOT
missing template, OK twice: the second tests .DOT|select:1002:0 select:1001:0 ok ok|2|.DOT
missing template, double click stays|select:1002:0 dblclk:1001:0|2|gbrief.DOT
template, then another category: OK no longer takes it|select:1002:0 select:1001:1 select:1002:1 ok|2|.DOT
the other category's template|select:1002:1 select:1001:0 ok|1|MONAT.DOT
double click on a category only refills|dblclk:1002:1 select:1001:0 ok|1|MONAT.DOT
OK with nothing chosen stays|ok|2|.DOT
a click on an item that is not there changes nothing|select:1002:7 ok|2|.DOT
steps after the dialog has ended are not taken|select:1002:1 dblclk:1001:0 select:1002:0 cancel|1|MONAT.DOT
EOF

# --- what the lists show -------------------------------------------------------
expect "a category choice fills the template list" \
  "$(printf '%b' \
    '1002[0]: Briefe  BRIEFE\n1002[1]: Berichte  BERICHT\n' \
    '1001[0]: Gesch\xe4ftsbrief  gbrief\n1001[1]: Privatbrief  pbrief.dot\n' \
    '1001[0]: Monatsbericht  MONAT\n' \
    '1001[0]: Gesch\xe4ftsbrief  gbrief\n1001[1]: Privatbrief  pbrief.dot')"$'\n'"$(result 2 BRIEFE.LB)" \
  show:1002 show:1001 select:1002:0 show:1001 select:1001:1 select:1002:1 show:1001 \
  dblclk:1002:0 show:1001

new_dir
expect "no TEMPLATE.LB: nothing to choose, OK tests .DOT" "$(result 2 .DOT)" show:1002 ok

library
rm "$dir/BERICHT.LB"
expect "a category without its list file empties the template list" "$(result 2 BERICHT.LB)" \
  select:1002:0 select:1002:1 show:1001

put TEMPLATE.LB 'Sonstiges\r\n'
put .LB 'Notiz  NOTIZ\r\n'
expect "a category line without a name word names the list file .LB" \
  "1001[0]: Notiz  NOTIZ"$'\n'"$(result 2 .LB)" select:1002:0 show:1001

# The list file rules through the real list box: every kind of line end,
# an empty first item, a cut long line, a 0x1A that is a character, and the
# end of the data at a zero byte and at a last 0x1A.
new_dir
put TEMPLATE.LB "\\r\\nEins  E1\\nZwei  Z2\\r\\rDrei  D3\\n\\r\\n\\nVier\\x1a  V4\\r\\n$(printf 'x%.0s' {1..205})\\nF\\x1a\\x1a"
expect "line ends, long lines and 0x1A in a list file" \
  "$(printf '%b' '1002[0]: \n1002[1]: Eins  E1\n1002[2]: Zwei  Z2\n1002[3]: Drei  D3\n' \
    '1002[4]: Vier\x1a  V4')"$'\n'"1002[5]: $(printf 'x%.0s' {1..200})"$'\n'"$(printf '1002[6]: F\x1a')"$'\n'"$(result 2 '')" \
  show:1002
put TEMPLATE.LB 'Vorher  V\r\nDanach\0Nicht  N\r\n'
expect "a zero byte ends the list" "1002[0]: Vorher  V"$'\n'"1002[1]: Danach"$'\n'"$(result 2 '')" show:1002

# A list file of 64 KB and more is read as far as one block holds.
lines() {
  local i
  for ((i = 0; i < $1; i++)); do printf 'Zeile%05d  Z%05d\r\n' "$i" "$i"; done
}
new_dir
{ lines 3276; printf 'Schluss  ENDE1\r\n'; } >"$dir/TEMPLATE.LB"
run show:1002
[[ $(grep -c '^1002\[' <<<"$out") == 3277 && "$out" == *$'\n1002[3276]: Schluss  ENDE1\n'* ]] ||
  fail "a list file of exactly 65,536 bytes: $(grep -c '^1002\[' <<<"$out") items, last: $(grep '^1002\[' <<<"$out" | tail -1)"
lines 3500 >"$dir/TEMPLATE.LB"
run show:1002
[[ $(grep -c '^1002\[' <<<"$out") == 3277 && "$out" == *$'\n1002[3276]: Zeile03276  Z03\n'* ]] ||
  fail "a longer list file: $(grep -c '^1002\[' <<<"$out") items, last: $(grep '^1002\[' <<<"$out" | tail -1)"

# Names that cannot take their extension inside the buffers count as no
# name word.
new_dir
long_k=$(printf 'K%.0s' {1..198}) long_t=$(printf 'T%.0s' {1..197}) long_f=$(printf 'F%.0s' {1..197})
put TEMPLATE.LB "  $long_k\\r\\n  $long_f\\r\\n"
put "$long_f.LB" "  $long_t\\r\\n"
expect "a category word too long for .LB" "$(result 2 .LB)" select:1002:0 show:1001 cancel
expect "a template word too long for .DOT" "1001[0]:   $long_t"$'\n'"$(result 2 .DOT)" \
  select:1002:1 show:1001 dblclk:1001:0

# --- the Windows file search -------------------------------------------------------
# A template that exists only in a directory of the search (here PATH) is
# found, and the macro gets its bare name.
library
mkdir "$dir/vorlagen"
: >"$dir/vorlagen/GBRIEF.DOT"
# Wine's drive Z: is the root of the Unix file system.
vorlagen=$(cd "$dir/vorlagen" && pwd)
export WINEPATH="Z:${vorlagen//\//\\}"
expect "a template on the search path is named bare" "$(result 1 gbrief.DOT)" \
  select:1002:0 dblclk:1001:0
unset WINEPATH

# --- a library without its dialog ----------------------------------------------------
library
lib=$nodialog
expect "no dialog resource: -1 and an empty buffer" "$(result -1 '')" select:1002:0
lib=$dll

# --- the host's own failures -------------------------------------------------------
run select:1002:x
if ((status != 2)) || [[ -n "$out" || -z "$err" ]]; then
  fail "a bad action: status $status, output '$out', error '$err'"
fi
lib=$dir/NOSUCH.DLL
run cancel
if ((status != 1)) || [[ -n "$out" ]]; then
  fail "a library that is not there: status $status, output '$out', error '$err'"
fi
lib=$dll

if ((failures > 0)); then
  echo "$failures scenario(s) failed" >&2
  exit 1
fi
echo "all dialog scenarios as expected (input: ${VORLEX_INPUT:-mouse})"

#!/usr/bin/env bash
# Checks vorlex.dll the way a word processor's macro meets it, without
# running it: the three exports by name and ordinal and nothing else, the
# dialog GET_TEMPLATE and the file description in its resources, and no
# import from a DLL that a bare Windows does not have. The DLL without a
# dialog, which the tests use for the failing path, must really lack it.
#
#   check_dll.sh OBJDUMP WINDRES VORLEX_DLL NODIALOG_DLL
set -uo pipefail
objdump=$1 windres=$2 dll=$3 nodialog=$4
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# "NAME ORDINAL" for every named export, from objdump's name pointer table
# (its index counts from the ordinal base).
exports_of() {
  "$objdump" -p "$1" | awk '
    /^Ordinal Base/ { base = $3 }
    /^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
    table && /^\t\[ *[0-9]+\]/ { gsub(/[][]/, " "); print $2, $1 + base; next }
    table { table = 0 }'
}

check_exports() {
  local want got
  want=$'FNNEW 2\nVORLEX 1\nWEP 3'
  got=$(exports_of "$1" | sort)
  [[ "$got" == "$want" ]] || fail "$1: exports are"$'\n'"$got"$'\n'"expected"$'\n'"$want"
}

check_imports() {
  local dump name
  dump=$("$objdump" -p "$1")
  grep -qx $'\tDLL' <<<"$dump" || fail "$1 is not marked as a DLL"
  while read -r name; do
    case "${name,,}" in
      kernel32.dll | user32.dll | msvcrt.dll) ;;
      *) fail "$1 imports $name, which the word processor's machine may not have" ;;
    esac
  done < <(sed -n 's/^\tDLL Name: //p' <<<"$dump")
}

resources_of() {
  "$windres" -i "$1" -O rc 2>/dev/null
}

check_exports "$dll"
check_imports "$dll"
check_exports "$nodialog"

rc=$(resources_of "$dll")
grep -q '^"GET_TEMPLATE" DIALOG ' <<<"$rc" || fail "$dll has no dialog GET_TEMPLATE"
# Both lists notify the dialog (LBS_NOTIFY, the lowest style bit); OK and
# Cancel are push buttons 1 and 2.
for control in 'LISTBOX 1002, .*, 0x[0-9a-f]*[13579bdf]$' 'LISTBOX 1001, .*, 0x[0-9a-f]*[13579bdf]$' \
  'PUSHBUTTON "[^"]*", 1, ' 'PUSHBUTTON "[^"]*", 2, '; do
  grep -qE "$control" <<<"$rc" || fail "$dll: dialog has no control matching '$control'"
done
grep -qF 'VALUE "FileDescription", "Replacement for Winword FileNew"' <<<"$rc" ||
  fail "$dll: file description is not the module description"

rc=$(resources_of "$nodialog")
grep -q 'DIALOG' <<<"$rc" || fail "$nodialog has lost its decoy dialog"
grep -q '^"GET_TEMPLATE" DIALOG ' <<<"$rc" && fail "$nodialog has a dialog GET_TEMPLATE"

((failures == 0)) && echo "vorlex.dll: exports, resources and imports as expected"
exit $((failures > 0))

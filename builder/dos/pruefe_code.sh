#!/bin/sh
# Fails when the DOS program's code holds a string instruction (or loop,
# jcxz, xlat) with 16-bit addresses outside the start-up: in real mode it
# would wrap at 64 KB of the data segment and miss the buffers above.
set -eu
funde=$(objdump -d -M i8086 -j .text "$1" |
  grep -P '\t(rep[a-z]* )?(movs[bwl]?|stos[bwl]?|lods[bwl]?|scas[bwl]?|cmps[bwl]?|loop[a-z]*|jcxz|jecxz|xlat)\b' |
  grep -v -P '\t67 ' || true)
if [ -n "$funde" ]; then
  echo "$1: instructions with 16-bit addresses:" >&2
  echo "$funde" >&2
  exit 1
fi

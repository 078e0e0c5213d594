#!/bin/bash
# Regenerates the expected results of sources.asm from the peers themselves: each statement is
# assembled alone after "org 32768" by pasmo (0.5.x, from Debian) and by sjasmplus 1.23.1
# (../shared/tools/sjasmplus from the repository root, or $SJASMPLUS), e.g.
#   tests/assembler/cases/dialect/make_fixtures.sh
# Lines the peer assembles go to <peer>.asm as "source ; BYTES" (with "warning" when the peer
# warned); lines it refuses go to <peer>_errors.asm as "source ; error".
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sjasmplus=${SJASMPLUS:-$here/../../../../../shared/tools/sjasmplus}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

header() { printf '; Made by make_fixtures.sh from sources.asm with %s. Do not edit.\n' "$1"; }
header "pasmo" > "$here/pasmo.asm"
header "pasmo" > "$here/pasmo_errors.asm"
header "sjasmplus 1.23.1" > "$here/sjasmplus.asm"
header "sjasmplus 1.23.1" > "$here/sjasmplus_errors.asm"

hex() { od -An -tx1 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//' | tr a-f A-F; }

grep -v '^;' "$here/sources.asm" | while IFS= read -r line; do
  [ -z "$line" ] && continue
  printf ' org 32768\n %s\n' "$line" > "$work/in.asm"
  rm -f "$work/p.bin" "$work/s.bin"
  if out=$(cd "$work" && pasmo --bin in.asm p.bin 2>&1) && [ -s "$work/p.bin" ]; then
    warn=""; case "$out" in *WARNING*) warn=" warning" ;; esac
    echo "$line ; $(hex "$work/p.bin")$warn" >> "$here/pasmo.asm"
  else
    echo "$line ; error" >> "$here/pasmo_errors.asm"
  fi
  out=$(cd "$work" && "$sjasmplus" --nologo --msg=war --raw=s.bin in.asm 2>&1) && status=0 || status=$?
  if [ $status -eq 0 ] && ! grep -qi 'error' <<< "$out" && [ -s "$work/s.bin" ]; then
    warn=""; grep -qi 'warning' <<< "$out" && warn=" warning"
    echo "$line ; $(hex "$work/s.bin")$warn" >> "$here/sjasmplus.asm"
  else
    echo "$line ; error" >> "$here/sjasmplus_errors.asm"
  fi
done

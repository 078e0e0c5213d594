#!/usr/bin/env bash
# Writes NAME.bin beside each NAME.asm: the bytes the peer assembler builds from it, which
# dialect_programs_test compares ours with. Run from this folder after changing a case; the
# tests themselves never run sjasmplus.
#   pasmo:     pasmo [NAME.options] --bin NAME.asm NAME.bin          (Debian's pasmo 0.5.3)
#   sjasmplus: sjasmplus --nologo --raw=NAME.bin NAME.asm            (sjasmplus 1.23.1)
set -euo pipefail
cd "$(dirname "$0")"
sjasmplus=${SJASMPLUS:-../../../../../shared/tools/sjasmplus}
for source in pasmo/*.asm; do
  options=$(cat "${source%.asm}.options" 2>/dev/null || true)
  # shellcheck disable=SC2086
  (cd pasmo && pasmo $options --bin "$(basename "$source")" "$(basename "${source%.asm}.bin")")
done
for source in sjasmplus/*.asm; do
  (cd sjasmplus && "$sjasmplus" --nologo --msg=err --raw="$(basename "${source%.asm}.bin")" \
    "$(basename "$source")")
  rm -f sjasmplus/*.sna
done

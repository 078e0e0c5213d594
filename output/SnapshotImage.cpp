/*
 * Writes a .sna snapshot after SnapshotModel48K settles the model and BuildSnapshotMachine
 * produces the registers, banks and warnings. A 27-byte register header comes first, then banks 5,
 * 2 and the bank paged at #C000. A 48K image ends there. A 128K image adds PC, the memory port, a
 * TR-DOS byte and the remaining banks.
 */
#include "SnapshotImage.h"

#include <array>
#include <utility>

#include "OutputImages.h"

namespace {

void AppendWord(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void AppendHeader(std::vector<std::uint8_t>& snap, const SnapshotMachine& m) {
  snap.push_back(m.i);
  AppendWord(snap, m.hlAlt);
  AppendWord(snap, m.deAlt);
  AppendWord(snap, m.bcAlt);
  AppendWord(snap, m.afAlt);
  AppendWord(snap, m.hl);
  AppendWord(snap, m.de);
  AppendWord(snap, m.bc);
  AppendWord(snap, m.iy);
  AppendWord(snap, m.ix);
  // 0x06 sets bit 1 as well as bit 2.
  snap.push_back(m.interruptsEnabled ? 0x06 : 0x00);  // bit 2: IFF2
  snap.push_back(m.r);
  AppendWord(snap, m.af);
  AppendWord(snap, m.sp);
  snap.push_back(m.interruptMode);
  snap.push_back(m.border);
}

void AppendBank(std::vector<std::uint8_t>& snap, const SnapshotMachine& m, int n) {
  const std::vector<std::uint8_t>& bank = m.banks[static_cast<std::size_t>(n)];
  snap.insert(snap.end(), bank.begin(), bank.end());
}

}  // namespace

OutputImage BuildSNA(const Compiler& compiler, bool chosen48K) {
  const bool model48K = SnapshotModel48K(compiler, chosen48K);
  SnapshotMachine machine = BuildSnapshotMachine(compiler, model48K);
  OutputImage image;
  image.warnings = std::move(machine.warnings);
  std::vector<std::uint8_t>& snap = image.bytes;
  snap.reserve(model48K ? Snapshot48KSize : Snapshot128KSize);
  AppendHeader(snap, machine);
  // The bank paged in at #C000 stands third; the other five follow in their order.
  const int top = machine.memoryPort & 7;
  AppendBank(snap, machine, 5);
  AppendBank(snap, machine, 2);
  AppendBank(snap, machine, top);
  if (model48K) return image;

  // The 48K layout stores no PC; only the 128K extension holds it.
  AppendWord(snap, machine.pc);
  snap.push_back(machine.memoryPort);
  snap.push_back(0x00);  // TR-DOS ROM not paged in
  for (int n = 0; n < BankCount; ++n) {
    // When top is 5 or 2, that bank appears twice among the first three, and this loop then writes
    // the six others.
    if (n != 5 && n != 2 && n != top) AppendBank(snap, machine, n);
  }
  return image;
}

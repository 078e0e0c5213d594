#include <algorithm>
#include <memory>
#include <utility>

#include "OutputImages.h"
#include "OutputTexts.h"
#include "SnapshotMachine.h"
#include "Z80WriterLibrary.h"

namespace {

std::uint8_t High(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }
std::uint8_t Low(std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xFF); }

void SetRegisters(const Z80WriterLibrary& lib, libspectrum_snap* snap, const SnapshotMachine& m) {
  lib.snap_set_a(snap, High(m.af));
  lib.snap_set_f(snap, Low(m.af));
  lib.snap_set_bc(snap, m.bc);
  lib.snap_set_de(snap, m.de);
  lib.snap_set_hl(snap, m.hl);
  lib.snap_set_a_(snap, High(m.afAlt));
  lib.snap_set_f_(snap, Low(m.afAlt));
  lib.snap_set_bc_(snap, m.bcAlt);
  lib.snap_set_de_(snap, m.deAlt);
  lib.snap_set_hl_(snap, m.hlAlt);
  lib.snap_set_ix(snap, m.ix);
  lib.snap_set_iy(snap, m.iy);
  lib.snap_set_i(snap, m.i);
  lib.snap_set_r(snap, m.r);
  lib.snap_set_sp(snap, m.sp);
  lib.snap_set_pc(snap, m.pc);
  lib.snap_set_iff1(snap, m.interruptsEnabled ? 1 : 0);
  lib.snap_set_iff2(snap, m.interruptsEnabled ? 1 : 0);
  lib.snap_set_im(snap, m.interruptMode);
  lib.snap_set_out_ula(snap, m.border);
}

}  // namespace

// The same machine as the .sna of the model, with PC given outright as in the 128K .sna;
// libspectrum writes the version 3 form of the format.
OutputImage BuildZ80(const Compiler& compiler, bool chosen48K) {
  const bool model48K = SnapshotModel48K(compiler, chosen48K);
  SnapshotMachine machine = BuildSnapshotMachine(compiler, model48K);
  OutputImage image;
  image.warnings = std::move(machine.warnings);

  std::string reason;
  const Z80WriterLibrary* lib = LoadZ80WriterLibrary(reason);
  if (lib == nullptr) {
    image.error = OutputMessage(OutputText::LibspectrumMissing, {reason});
    return image;
  }
  const auto free = [lib](libspectrum_snap* snap) { lib->snap_free(snap); };
  const std::unique_ptr<libspectrum_snap, decltype(free)> snap(lib->snap_alloc(), free);
  lib->snap_set_machine(snap.get(), model48K ? LIBSPECTRUM_MACHINE_48 : LIBSPECTRUM_MACHINE_128);
  SetRegisters(*lib, snap.get(), machine);
  if (!model48K) lib->snap_set_out_128_memoryport(snap.get(), machine.memoryPort);
  for (int n = 0; n < BankCount; ++n) {
    const std::vector<std::uint8_t>& bank = machine.banks[static_cast<std::size_t>(n)];
    if (bank.empty()) continue;
    // The snapshot frees its pages with libspectrum's allocator.
    auto* page = static_cast<libspectrum_byte*>(lib->malloc_n(bank.size(), 1));
    std::copy(bank.begin(), bank.end(), page);
    lib->snap_set_pages(snap.get(), n, page);
  }

  libspectrum_byte* bytes = nullptr;
  std::size_t length = 0;
  // The flags that would say what the format could not hold go unread: a version 3 file holds
  // all of this machine, as the oracle tests read back.
  int lossFlags = 0;
  TakeZ80WriterLibraryMessage();
  if (lib->snap_write(&bytes, &length, &lossFlags, snap.get(), LIBSPECTRUM_ID_SNAPSHOT_Z80, nullptr,
                      0) != LIBSPECTRUM_ERROR_NONE) {
    image.error = OutputMessage(OutputText::LibspectrumFailed, {TakeZ80WriterLibraryMessage()});
  } else {
    image.bytes.assign(bytes, bytes + length);
  }
  lib->free(bytes);
  return image;
}

/*
 * Builds the machine state that both snapshot writers share. With a DEVICE, DeviceMachine copies
 * its banks whole. Otherwise BuildSnapshotMachine lays out a 48K RamImage holding a blank screen,
 * BASIC's system variables, the main page at the origin and bank 0's page at BankWindow, then
 * splits it into banks 5, 2 and 0; on the 128K, AppendBank adds the other banks from their pages.
 * In both paths SP sits two bytes below the start, and those two bytes hold the start address low
 * byte first. Warnings gather in machine.warnings in the order the steps find them.
 */
#include "SnapshotMachine.h"

#include "MIRTCompiler.h"
#include "OutputTexts.h"

namespace {

// RamEnd is one past the last address, so it needs more than 16 bits; the range is half-open.
constexpr std::int32_t RamStart = 0x4000;
constexpr std::int32_t RamEnd = 0x10000;
// The slot the 48K form pops PC from sits two bytes below the code.
constexpr std::int32_t LowestFullSlotOrigin = RamStart + 2;

// BASIC's state after NEW with RAMTOP just below the code: system variables, the four
// standard channels, and empty program, variables and edit line (#5C00..#5CCD).
constexpr std::int32_t RamtopAddress = 0x5CB2;
// clang-format off
constexpr std::array<std::uint8_t, 206> SystemVariableArea = {
    0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x23, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00,  // #5C00
    0x01, 0x00, 0x06, 0x00, 0x0B, 0x00, 0x01, 0x00, 0x01, 0x00, 0x06, 0x00, 0x10, 0x00, 0x00, 0x00,  // #5C10
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // #5C20
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3C, 0x40, 0x00, 0x00, 0x00, 0x21, 0x50, 0xFF, 0x00,  // #5C30
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x38, 0x00, 0x00, 0xCB, 0x5C, 0x00, 0x00, 0xB6,  // #5C40
    0x5C, 0xB6, 0x5C, 0xCB, 0x5C, 0x00, 0x00, 0xCA, 0x5C, 0xCC, 0x5C, 0xCC, 0x5C, 0x00, 0x00, 0x00,  // #5C50
    0x00, 0xCE, 0x5C, 0xCE, 0x5C, 0xCE, 0x5C, 0x00, 0x92, 0x5C, 0x10, 0x02, 0x00, 0x00, 0x00, 0x00,  // #5C60
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x6D, 0x02, 0x00, 0x58, 0xFF, 0x00, 0x00, 0x21,  // #5C70
    0x00, 0x5B, 0x05, 0x17, 0x00, 0x40, 0xFC, 0x50, 0x21, 0x18, 0x05, 0x17, 0x01, 0x38, 0x00, 0x38,  // #5C80
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // #5C90
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // #5CA0
    0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xF4, 0x09, 0xA8, 0x10, 0x4B, 0xF4, 0x09, 0xC4, 0x15, 0x53,  // #5CB0
    0x81, 0x0F, 0xC4, 0x15, 0x52, 0xF4, 0x09, 0xC4, 0x15, 0x50, 0x80, 0x80, 0x0D, 0x80,              // #5CC0
};
// clang-format on

constexpr std::uint8_t BlankScreen = 0x00;
// White paper, black ink.
constexpr std::uint8_t ScreenAttribute = 0x38;
constexpr int BitmapSize = 6144;
constexpr int AttributeSize = 768;
constexpr int PrinterBufferSize = 256;

// RAM #4000..#FFFF, one byte per address, before it is split into banks.
class RamImage {
 public:
  // 6144 + 768 + 256 = 7168 = #1C00 bytes, so the system-variable table lands at #4000 + #1C00 =
  // #5C00. The rest up to 49152 bytes is zeroed. RAMTOP is then set to origin - 1, low byte first:
  // origin #8000 stores #FF, #7F at #5CB2.
  explicit RamImage(std::int32_t origin) {
    bytes_.reserve(RamEnd - RamStart);
    bytes_.insert(bytes_.end(), BitmapSize, BlankScreen);
    bytes_.insert(bytes_.end(), AttributeSize, ScreenAttribute);
    bytes_.insert(bytes_.end(), PrinterBufferSize, 0x00);
    bytes_.insert(bytes_.end(), SystemVariableArea.begin(), SystemVariableArea.end());
    bytes_.resize(RamEnd - RamStart, 0x00);
    Store(RamtopAddress, static_cast<std::uint8_t>((origin - 1) & 0xFF));
    Store(RamtopAddress + 1, static_cast<std::uint8_t>(((origin - 1) >> 8) & 0xFF));
  }

  // Takes 64-bit addresses so that origin plus an offset cannot overflow before the check.
  static bool Holds(std::int64_t address) { return address >= RamStart && address < RamEnd; }
  // Has no bounds check, so callers test Holds first or write only to addresses known to be in
  // RAM.
  void Store(std::int64_t address, std::uint8_t value) {
    bytes_[static_cast<std::size_t>(address - RamStart)] = value;
  }
  // k counts banks in address order: 0 is #4000, 1 is #8000, 2 is #C000. It returns a copy of
  // BankSize bytes, and k must be below 3.
  std::vector<std::uint8_t> Bank(std::size_t k) const {
    const auto from = bytes_.begin() + static_cast<std::ptrdiff_t>(k * BankSize);
    return {from, from + BankSize};
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

// Pages shorter than BankSize are zero-padded and longer ones are clipped. For example, 5000 bytes
// of page n are followed by 11384 zeros. The warning comes before the bytes are appended.
void AppendBank(const Compiler& compiler, std::vector<std::uint8_t>& snapshot, int n,
                std::vector<std::string>& warnings) {
  const int size = compiler.pageSize(n);
  if (size > BankSize) {
    warnings.push_back(OutputMessage(OutputText::BankTooLong, {std::to_string(n)}));
  }
  for (int i = 0; i < BankSize; ++i) {
    snapshot.push_back(i < size ? compiler.pageByte(n, i) : 0x00);
  }
}

// A DEVICE's own model wins, and the caller's choice applies only without one.
bool SnapshotModel48K(const Compiler& compiler, bool chosen48K) {
  const DeviceImage* device = compiler.device();
  return device != nullptr ? device->model48K : chosen48K;
}

namespace {

// A DEVICE's memory goes in whole; only the slot PC is popped from is written, as for any
// snapshot.
SnapshotMachine DeviceMachine(const DeviceImage& device, std::int32_t entry, bool model48K) {
  SnapshotMachine machine;
  machine.pc = static_cast<std::uint16_t>(entry & 0xFFFF);
  // The return slot sits two bytes below the entry. Entry 0 wraps to SP #FFFE.
  machine.sp = static_cast<std::uint16_t>((entry - 2) & 0xFFFF);
  for (int n = 0; n < BankCount; ++n) {
    machine.banks[static_cast<std::size_t>(n)] = device.banks[static_cast<std::size_t>(n)];
    machine.banks[static_cast<std::size_t>(n)].resize(BankSize, 0x00);
  }
  // Only the low three bits of topBank reach the port, which selects the bank shown at #C000.
  machine.memoryPort = static_cast<std::uint8_t>(MemoryPort128K | (device.topBank & 7));
  // Indexed by address / 16384. ROM (-1) cannot be written, #4000 is bank 5 and #8000 is bank 2,
  // while #C000 is bank 0 on the 48K or the DEVICE's top bank otherwise. Entry #8000 gives SP
  // #7FFE, which is bank 5 at offset #3FFE.
  const std::array<int, 4> bankAt = {-1, 5, 2, model48K ? 0 : device.topBank & 7};
  for (int k = 0; k < 2; ++k) {
    const std::int32_t address = machine.sp + k;
    // SP is 16 bits, so SP #FFFF makes the second byte's address #10000, which is skipped.
    const int bank = address < RamEnd ? bankAt[static_cast<std::size_t>(address / BankSize)] : -1;
    if (bank < 0) continue;
    machine.banks[static_cast<std::size_t>(bank)][static_cast<std::size_t>(address % BankSize)] =
        static_cast<std::uint8_t>(k == 0 ? entry & 0xFF : (entry >> 8) & 0xFF);
  }
  if (model48K) {
    // Empty banks tell the writers to leave these banks out of a 48K snapshot.
    for (const int n : ExtraBanks) machine.banks[static_cast<std::size_t>(n)].clear();
  }
  return machine;
}

}  // namespace

// With a DEVICE, model48K is ignored in favour of the DEVICE's own model.
SnapshotMachine BuildSnapshotMachine(const Compiler& compiler, bool model48K) {
  if (const DeviceImage* device = compiler.device()) {
    return DeviceMachine(*device, compiler.entry(), device->model48K);
  }
  SnapshotMachine machine;
  const std::int32_t origin = compiler.origin();
  machine.sp = static_cast<std::uint16_t>((origin - 2) & 0xFFFF);
  machine.pc = static_cast<std::uint16_t>(origin & 0xFFFF);
  RamImage ram(origin);

  // Below #4000 lies ROM, which a snapshot cannot hold: such bytes are left out and the user
  // is told.
  const std::int64_t slot = static_cast<std::int64_t>(origin) - 2;
  const std::array<std::uint8_t, 2> returnAddress = {
      static_cast<std::uint8_t>(origin & 0xFF), static_cast<std::uint8_t>((origin >> 8) & 0xFF)};
  for (int k = 0; k < 2; ++k) {
    if (RamImage::Holds(slot + k)) ram.Store(slot + k, returnAddress[static_cast<std::size_t>(k)]);
  }

  const int mainSize = compiler.pageSize(MainPage);
  bool cutAbove = false;
  bool cutBelow = false;
  // Bytes outside RAM are dropped one by one, and a flag for each side records that something was
  // lost.
  for (int i = 0; i < mainSize; ++i) {
    const std::int64_t address = static_cast<std::int64_t>(origin) + i;
    if (RamImage::Holds(address)) {
      ram.Store(address, compiler.pageByte(MainPage, i));
    } else if (address < RamStart) {
      cutBelow = true;
    } else {
      cutAbove = true;
    }
  }

  std::vector<std::string>& warnings = machine.warnings;
  if (origin < LowestFullSlotOrigin) warnings.push_back(OutputMessage(OutputText::ReturnSlotLost));
  if (cutBelow) warnings.push_back(OutputMessage(OutputText::MainCodeBelowRam));
  if (cutAbove) warnings.push_back(OutputMessage(OutputText::MainCodeCut));
  const int bank0Size = compiler.pageSize(0);
  // Bank 0's page is stored after the main code, so a main page running past BankWindow is
  // overwritten there. The overlap is warned about only when bank 0 has bytes.
  if (static_cast<std::int64_t>(origin) + mainSize > BankWindow && bank0Size != 0) {
    warnings.push_back(OutputMessage(OutputText::MainCodeOverlap));
  }
  if (bank0Size > BankSize) {
    warnings.push_back(OutputMessage(OutputText::BankTooLong, {std::to_string(0)}));
  }
  // Bank 0's page is clipped to one bank, as AppendBank does for the others.
  for (int i = 0; i < bank0Size && i < BankSize; ++i) {
    ram.Store(BankWindow + i, compiler.pageByte(0, i));
  }

  // RamBanks lists 5, 2 and 0 in address order, matching Bank's k.
  for (std::size_t k = 0; k < RamBanks.size(); ++k) {
    machine.banks[static_cast<std::size_t>(RamBanks[k])] = ram.Bank(k);
  }
  // On the 48K the extra banks stay empty; on the 128K each is filled from its page with its own
  // warning.
  if (!model48K) {
    for (const int n : ExtraBanks) {
      AppendBank(compiler, machine.banks[static_cast<std::size_t>(n)], n, warnings);
    }
  }
  return machine;
}

#include "SnapshotImage.h"

#include <array>

#include "MIRTCompiler.h"
#include "OutputImages.h"

namespace {

constexpr std::int32_t RamStart = 0x4000;
constexpr std::int32_t RamEnd = 0x10000;
// The slot the 48K form pops PC from sits two bytes below the code.
constexpr std::int32_t LowestFullSlotOrigin = RamStart + 2;

// BASIC's state after NEW with RAMTOP just below the code: system variables, the four
// standard channels, and empty program, variables and edit line (#5C00..#5CCD).
constexpr std::int32_t SystemVariables = 0x5C00;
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

// Bank 0 at #C000, normal screen, 48K BASIC ROM, paging not locked.
constexpr std::uint8_t MemoryPort = 0x10;
// Banks 0, 2 and 5 are in the 48K part; the rest follow in this order.
constexpr std::array<int, 5> ExtraBanks = {1, 3, 4, 6, 7};

constexpr const char* MainCodeCut = "Внимание! Основной код вышел за пределы #FFFF и будет обрезан";
constexpr const char* MainCodeOverlap =
    "Внимание! Основной код будет перекрыт банком 0, так как вышел за пределы #C000";
constexpr const char* ReturnSlotLost =
    "Внимание! Адрес запуска не будет записан в стек, так как ORG ниже #4002";
constexpr const char* MainCodeBelowRam =
    "Внимание! Основной код начинается ниже #4000 и будет обрезан";

std::string BankTooLong(int n) {
  return "Внимание! Код в банке " + std::to_string(n) + " привысил размер #4000 и будет обрезан";
}

void AppendWord(std::vector<std::uint8_t>& bytes, std::int32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void AppendHeader(std::vector<std::uint8_t>& snap, std::int32_t origin) {
  snap.push_back(0x3F);          // I
  AppendWord(snap, 0x0000);      // HL'
  AppendWord(snap, 0x0000);      // DE'
  AppendWord(snap, 0x1720);      // BC'
  AppendWord(snap, 0x0044);      // AF'
  AppendWord(snap, 0x10A8);      // HL
  AppendWord(snap, 0x5CB9);      // DE
  AppendWord(snap, 0x0000);      // BC
  AppendWord(snap, 0x5C3A);      // IY
  AppendWord(snap, 0x0000);      // IX
  snap.push_back(0x06);          // IFF2 set: interrupts enabled
  snap.push_back(0x00);          // R
  AppendWord(snap, 0x0074);      // AF
  AppendWord(snap, origin - 2);  // SP, modulo 65536
  snap.push_back(0x01);          // IM 1
  snap.push_back(0x07);          // white border
}

void AppendFixedRam(std::vector<std::uint8_t>& snap, std::int32_t origin) {
  snap.insert(snap.end(), BitmapSize, BlankScreen);
  snap.insert(snap.end(), AttributeSize, ScreenAttribute);
  snap.insert(snap.end(), PrinterBufferSize, 0x00);
  const std::size_t variables = snap.size();
  snap.insert(snap.end(), SystemVariableArea.begin(), SystemVariableArea.end());
  const std::size_t ramtop = variables + static_cast<std::size_t>(RamtopAddress - SystemVariables);
  snap[ramtop] = static_cast<std::uint8_t>((origin - 1) & 0xFF);
  snap[ramtop + 1] = static_cast<std::uint8_t>(((origin - 1) >> 8) & 0xFF);
  snap.resize(Snapshot48KSize, 0x00);
}

bool IsInRam(std::int64_t address) { return address >= RamStart && address < RamEnd; }

std::size_t FileOffset(std::int64_t address) {
  return static_cast<std::size_t>(SnapshotHeaderSize + (address - RamStart));
}

}  // namespace

void AppendBank(const Compiler& compiler, std::vector<std::uint8_t>& snapshot, int n,
                std::vector<std::string>& warnings) {
  const int size = compiler.pageSize(n);
  if (size > BankSize) {
    warnings.push_back(BankTooLong(n));
  }
  for (int i = 0; i < BankSize; ++i) {
    snapshot.push_back(i < size ? compiler.pageByte(n, i) : 0x00);
  }
}

OutputImage BuildSNA(const Compiler& compiler, bool model48K) {
  OutputImage image;
  std::vector<std::uint8_t>& snap = image.bytes;
  const std::int32_t origin = compiler.origin();
  snap.reserve(model48K ? Snapshot48KSize : Snapshot128KSize);
  AppendHeader(snap, origin);
  AppendFixedRam(snap, origin);

  // Below #4000 lies ROM, which a snapshot cannot hold: such bytes are left out, never
  // written over the header, and the user is told.
  const std::int64_t slot = static_cast<std::int64_t>(origin) - 2;
  const std::array<std::uint8_t, 2> returnAddress = {
      static_cast<std::uint8_t>(origin & 0xFF), static_cast<std::uint8_t>((origin >> 8) & 0xFF)};
  for (int k = 0; k < 2; ++k) {
    if (IsInRam(slot + k)) {
      snap[FileOffset(slot + k)] = returnAddress[static_cast<std::size_t>(k)];
    }
  }

  const int mainSize = compiler.pageSize(MainPage);
  bool cutAbove = false;
  bool cutBelow = false;
  for (int i = 0; i < mainSize; ++i) {
    const std::int64_t address = static_cast<std::int64_t>(origin) + i;
    if (IsInRam(address)) {
      snap[FileOffset(address)] = compiler.pageByte(MainPage, i);
    } else if (address < RamStart) {
      cutBelow = true;
    } else {
      cutAbove = true;
    }
  }

  if (origin < LowestFullSlotOrigin) {
    image.warnings.push_back(ReturnSlotLost);
  }
  if (cutBelow) {
    image.warnings.push_back(MainCodeBelowRam);
  }
  if (cutAbove) {
    image.warnings.push_back(MainCodeCut);
  }
  const int bank0Size = compiler.pageSize(0);
  if (static_cast<std::int64_t>(origin) + mainSize > BankWindow && bank0Size != 0) {
    image.warnings.push_back(MainCodeOverlap);
  }
  if (bank0Size > BankSize) {
    image.warnings.push_back(BankTooLong(0));
  }
  for (int i = 0; i < bank0Size && i < BankSize; ++i) {
    snap[FileOffset(BankWindow + i)] = compiler.pageByte(0, i);
  }

  if (model48K) {
    return image;
  }
  AppendWord(snap, origin);  // PC
  snap.push_back(MemoryPort);
  snap.push_back(0x00);  // TR-DOS ROM not paged in
  for (const int bank : ExtraBanks) {
    AppendBank(compiler, snap, bank, image.warnings);
  }
  return image;
}

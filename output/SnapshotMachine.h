#pragma once
// The machine state both snapshot forms hold (.sna and .z80): registers, the RAM banks and the
// paging port, built once from the assembler object with the warnings about what was cut.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Compiler;

constexpr int BankSize = 0x4000;
constexpr int BankCount = 8;
// The banks #4000, #8000 and #C000 show with bank 0 paged in, in address order; the 128K's
// other banks follow in this order in a .sna.
constexpr std::array<int, 3> RamBanks = {5, 2, 0};
constexpr std::array<int, 5> ExtraBanks = {1, 3, 4, 6, 7};
// Bank 0 at #C000, normal screen, 48K BASIC ROM, paging not locked.
constexpr std::uint8_t MemoryPort128K = 0x10;

struct SnapshotMachine {
  std::uint8_t i = 0x3F;
  std::uint8_t r = 0x00;
  std::uint16_t af = 0x0074;
  std::uint16_t bc = 0x0000;
  std::uint16_t de = 0x5CB9;
  std::uint16_t hl = 0x10A8;
  std::uint16_t afAlt = 0x0044;
  std::uint16_t bcAlt = 0x1720;
  std::uint16_t deAlt = 0x0000;
  std::uint16_t hlAlt = 0x0000;
  std::uint16_t ix = 0x0000;
  std::uint16_t iy = 0x5C3A;
  // SP points at the start address: a 48K .sna resumes by popping PC from there.
  std::uint16_t sp = 0;
  std::uint16_t pc = 0;
  bool interruptsEnabled = true;
  std::uint8_t interruptMode = 1;
  std::uint8_t border = 7;  // white
  std::uint8_t memoryPort = MemoryPort128K;
  // 16384 bytes each: banks 5, 2 and 0 (#4000, #8000, #C000) always, the others on the 128K.
  std::array<std::vector<std::uint8_t>, BankCount> banks;
  // Shown one by one, in this order, before the file is written.
  std::vector<std::string> warnings;
};

SnapshotMachine BuildSnapshotMachine(const Compiler& compiler, bool model48K);

// The model a snapshot is written for: the source's DEVICE when it has one, else the chosen.
bool SnapshotModel48K(const Compiler& compiler, bool chosen48K);

// Appends exactly one bank taken from page n, zero-filled, and warns when the page is longer.
void AppendBank(const Compiler& compiler, std::vector<std::uint8_t>& snapshot, int n,
                std::vector<std::string>& warnings);

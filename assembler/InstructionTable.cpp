#include "InstructionTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "Classifiers.h"
#include "MIRTCompiler.h"

namespace {

// Instructions without operands: their bytes, whatever the operands say in pass 1.
struct FixedInstruction {
  std::string_view mnemonic;
  std::array<std::uint8_t, 2> bytes;
  int size;
};

constexpr std::array<FixedInstruction, 8> FixedInstructions = {{
    {"CCF", {0x3F, 0}, 1},
    {"CPL", {0x2F, 0}, 1},
    {"DAA", {0x27, 0}, 1},
    {"DI", {0xF3, 0}, 1},
    {"EI", {0xFB, 0}, 1},
    {"HALT", {0x76, 0}, 1},
    {"NEG", {0xED, 0x44}, 2},
    {"NOP", {0x00, 0}, 1},
}};

const FixedInstruction* FindFixed(std::string_view mnemonic) {
  auto it = std::lower_bound(
      FixedInstructions.begin(), FixedInstructions.end(), mnemonic,
      [](const FixedInstruction& row, std::string_view name) { return row.mnemonic < name; });
  if (it == FixedInstructions.end() || it->mnemonic != mnemonic) return nullptr;
  return &*it;
}

}  // namespace

std::optional<int> InstructionSize(MIRTCompiler&, const ListingLine& line) {
  const FixedInstruction* fixed = FindFixed(line.mnemonic);
  if (fixed == nullptr) return std::nullopt;
  return fixed->size;
}

std::optional<std::string> EncodeInstruction(MIRTCompiler&, ListingLine& line) {
  const FixedInstruction* fixed = FindFixed(line.mnemonic);
  if (fixed == nullptr) return std::nullopt;
  if (!IsAbsent(line.operand1) || !IsAbsent(line.operand2)) return std::string("ERROR");
  std::string hex;
  for (int i = 0; i < fixed->size; ++i) AppendHexBytes(hex, fixed->bytes[i], 1);
  return hex;
}

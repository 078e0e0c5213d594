#pragma once
// Operand names and the Z80 operation-code fields the encoder composes opcodes from:
// opcode = base + (field of operand 1 << shift) + (field of operand 2 << shift).

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "PackedText.h"

// clang-format off
enum class Name : std::uint8_t {
  None,
  A, B, C, D, E, H, L, I, R,
  AF, AFAlt, BC, DE, HL, SP, IX, IY,
  NZ, Z, NC, PO, PE, P, M,
  F,  // only IN F,(C) of the pasmo and sjasmplus dialects names it
};
// clang-format on

constexpr std::uint32_t NameBit(Name name) { return std::uint32_t{1} << static_cast<int>(name); }

template <typename... Names>
constexpr std::uint32_t NameSet(Names... names) {
  return (NameBit(names) | ...);
}

struct NamedCode {
  Name name;
  std::uint8_t code;
};

template <std::size_t N>
constexpr int CodeOf(const std::array<NamedCode, N>& table, Name name) {
  for (const NamedCode& row : table) {
    if (row.name == name) return row.code;
  }
  return -1;
}

// clang-format off
// The register field r; (HL) and (IX+d) take code 6, written into the forms' opcodes.
constexpr std::array<NamedCode, 7> RegisterCodes = {{
    {Name::B, 0}, {Name::C, 1}, {Name::D, 2}, {Name::E, 3}, {Name::H, 4}, {Name::L, 5}, {Name::A, 7},
}};
constexpr std::array<NamedCode, 4> PairCodes = {{
    {Name::BC, 0}, {Name::DE, 1}, {Name::HL, 2}, {Name::SP, 3},
}};
// PUSH and POP have AF where the other pair instructions have SP.
constexpr std::array<NamedCode, 4> StackPairCodes = {{
    {Name::BC, 0}, {Name::DE, 1}, {Name::HL, 2}, {Name::AF, 3},
}};
// ADD IX and ADD IY: the index register stands in HL's place.
constexpr std::array<NamedCode, 4> PairCodesIX = {{
    {Name::BC, 0}, {Name::DE, 1}, {Name::IX, 2}, {Name::SP, 3},
}};
constexpr std::array<NamedCode, 4> PairCodesIY = {{
    {Name::BC, 0}, {Name::DE, 1}, {Name::IY, 2}, {Name::SP, 3},
}};
constexpr std::array<NamedCode, 8> ConditionCodes = {{
    {Name::NZ, 0}, {Name::Z, 1}, {Name::NC, 2}, {Name::C, 3},
    {Name::PO, 4}, {Name::PE, 5}, {Name::P, 6}, {Name::M, 7},
}};
// JR tests only the zero and carry flags.
constexpr std::array<NamedCode, 4> RelativeConditionCodes = {{
    {Name::NZ, 0}, {Name::Z, 1}, {Name::NC, 2}, {Name::C, 3},
}};
constexpr std::array<NamedCode, 2> IndexPrefixes = {{
    {Name::IX, 0xDD}, {Name::IY, 0xFD},
}};
// clang-format on

// Operand texts, in alphabetical order.
constexpr std::array<std::pair<std::string_view, Name>, 24> NameTexts = {{
    {"A", Name::A},   {"AF", Name::AF}, {"AF'", Name::AFAlt}, {"B", Name::B},   {"BC", Name::BC},
    {"C", Name::C},   {"D", Name::D},   {"DE", Name::DE},     {"E", Name::E},   {"H", Name::H},
    {"HL", Name::HL}, {"I", Name::I},   {"IX", Name::IX},     {"IY", Name::IY}, {"L", Name::L},
    {"M", Name::M},   {"NC", Name::NC}, {"NZ", Name::NZ},     {"P", Name::P},   {"PE", Name::PE},
    {"PO", Name::PO}, {"R", Name::R},   {"SP", Name::SP},     {"Z", Name::Z},
}};

constexpr auto NameTextIndex =
    IndexByName(NameTexts, [](const std::pair<std::string_view, Name>& row) { return row.first; });

constexpr Name NameOf(std::string_view text) {
  if (text.empty() || text.size() > 3) return Name::None;
  const int row = NameTextIndex.Find(text);
  return row < 0 ? Name::None : NameTexts[static_cast<std::size_t>(row)].second;
}

static_assert(NameOf("AF'") == Name::AFAlt && NameOf("SP") == Name::SP && NameOf("Z") == Name::Z);
static_assert(NameOf("IXH") == Name::None && NameOf(std::string_view("A\0", 2)) == Name::None);

// Operation bases of the one-operand groups: the register form is base + r.
namespace AluBase {
constexpr std::uint8_t Add = 0x80, Adc = 0x88, Sub = 0x90, Sbc = 0x98;
constexpr std::uint8_t And = 0xA0, Xor = 0xA8, Or = 0xB0, Cp = 0xB8;
// The immediate form sits 0x46 above the register base (ADD A,n is C6).
constexpr std::uint8_t Immediate = 0x46;
}  // namespace AluBase

// After CB: rotates and shifts, register form base + r.
namespace RotateBase {
constexpr std::uint8_t Rlc = 0x00, Rrc = 0x08, Rl = 0x10, Rr = 0x18;
constexpr std::uint8_t Sla = 0x20, Sra = 0x28, Srl = 0x38;
}  // namespace RotateBase

// After CB: bit operations, base + 8 x bit + r.
namespace BitBase {
constexpr std::uint8_t Bit = 0x40, Res = 0x80, Set = 0xC0;
}  // namespace BitBase

// RST p: the opcode is C7 + p.
constexpr std::array<std::string_view, 8> RestartTexts = {"0",  "8",  "16", "24",
                                                          "32", "40", "48", "56"};
// IM 0, 1, 2 are ED 46, ED 56, ED 5E: offsets from 46.
constexpr std::array<std::uint8_t, 3> InterruptModeOffsets = {0x00, 0x10, 0x18};

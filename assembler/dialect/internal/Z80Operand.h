#pragma once
// An instruction operand as the pasmo and sjasmplus front end has parsed it: its shape, the
// register it names, and the value of its expression in the current pass.

#include <cstdint>
#include <string_view>

#include "Dialect.h"

// Every register and condition name an operand can be; the front end reserves these words.
// C is both a register and a condition: the encoder decides by the instruction.
// clang-format off
enum class Z80Name : std::uint8_t {
  None,
  A, B, C, D, E, H, L, I, R, F,
  IXH, IXL, IYH, IYL,
  AF, AFAlt, BC, DE, HL, SP, IX, IY,
  NZ, Z, NC, PO, PE, P, M,
};
// clang-format on

// The name a word spells in any letter case ("af'" too), or None.
Z80Name Z80NameOf(std::string_view word);
// The same with the dialect's own spellings: sjasmplus also reads HX, XH, LX, XL (IXH, IXL)
// and HY, YH, LY, YL (IYH, IYL), all in lower or all in upper case.
Z80Name Z80NameOf(Dialect dialect, std::string_view word);

enum class OperandShape : std::uint8_t {
  Name,       // a register or condition: name
  InName,     // (BC) (DE) (HL) (SP) (C) (IX) (IY): name
  Indexed,    // (IX+d) or (IY+d), d in value (0 for a bare (IX) written with a sign)
  Memory,     // (expression): the whole operand in parentheses, value
  Immediate,  // an expression: value
};

struct Z80Operand {
  OperandShape shape = OperandShape::Immediate;
  Z80Name name = Z80Name::None;
  std::int64_t value = 0;
  // False while a symbol of the expression has no value yet in this pass: the encoder then
  // sizes the instruction and checks no range.
  bool known = true;
};

#pragma once
// The operand rules every instruction form shares. They read an operand after the pass-2
// entry has evaluated it and rewritten its text to decimal.

#include <cstdint>
#include <optional>

#include "Listing.h"

struct CompileState;

// n: a one-byte value (-128..255, a negative one stored as value + 256) or a character
// constant's code.
std::optional<std::uint8_t> ByteValue(Operand& op);

// nn: a two-byte value 0..65535. A character constant is widened to two bytes, high byte 0,
// so the statement has the length pass 1 counted for it.
std::optional<std::uint16_t> WordValue(Operand& op);

// LD names the offending displacement; every other mnemonic does not.
enum class DisplacementMessage : std::uint8_t { Plain, WithValue };

// d of (IX+d) or (IY+d): -128..127. A displacement outside that range, or one that could not
// be evaluated, is logged and gives nullopt.
std::optional<std::uint8_t> DisplacementByte(CompileState& state, const Operand& op,
                                             DisplacementMessage message);

struct RelativeJump {
  std::int32_t offset;  // target - (address + 2)
  bool inRange;         // -128..127
  std::uint8_t byte;
};

// JR and DJNZ are two bytes long and jump relative to the address after them.
RelativeJump RelativeJumpTo(std::int32_t address, std::int32_t target);

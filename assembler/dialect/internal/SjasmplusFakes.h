#pragma once
// sjasmplus's fake instructions: a form the Z80 lacks, such as LD HL,BC, written as the real
// instructions sjasmplus puts in its place.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Z80Operand.h"

struct FakeStep {
  std::string mnemonic;  // upper case
  std::vector<Z80Operand> operands;
};

// The real instructions in order, or nothing when the mnemonic and operands are no fake.
std::optional<std::vector<FakeStep>> FakeSteps(const std::string& mnemonic,
                                               std::span<const Z80Operand> operands);

#pragma once
// Instructions of the pasmo and sjasmplus dialects: a mnemonic and its parsed operands become
// bytes. The documented forms come from the one instruction table the classic passes read;
// the undocumented and the sjasmplus-only forms are marked there and reached only from here.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Dialect.h"
#include "Z80Operand.h"

struct EncoderSettings {
  Dialect dialect = Dialect::Pasmo;
  // sjasmplus's fake instructions (LD HL,BC and the like); --nofakes turns them off.
  bool fakes = true;
};

struct EncodedInstruction {
  // The instruction's bytes. With an operand not yet known, as many bytes as it will have.
  std::vector<std::uint8_t> bytes;
  // Not empty: the instruction is refused, and this says why (Windows-1251).
  std::string error;
  // What the peer would warn of; they never change the bytes (Windows-1251).
  std::vector<std::string> warnings;
};

// std::nullopt when the mnemonic (any letter case) is no instruction of the dialect.
// `address` is where the instruction's first byte goes, for JR and DJNZ.
std::optional<EncodedInstruction> EncodeZ80(const EncoderSettings& settings,
                                            std::string_view mnemonic,
                                            std::span<const Z80Operand> operands,
                                            std::int32_t address);

// Whether the word (any letter case) is an instruction of the dialect.
bool IsZ80Mnemonic(Dialect dialect, std::string_view word);

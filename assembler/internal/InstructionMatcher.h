#pragma once
// Where an instruction is sized (pass 1) and encoded (pass 2): its mnemonic's rows of the
// instruction table, tried from the top against the operands. The statement frame handles
// empty mnemonics and the directives; every other mnemonic comes here.

#include <optional>
#include <string>

#include "Listing.h"

struct CompileState;

// Pass 1: bytes the instruction will occupy, or -1 (after any message of its own).
// std::nullopt when the mnemonic is not an instruction the dialect knows.
std::optional<int> InstructionSize(CompileState& state, const ListingLine& line);

// True when pass 1 refuses the instruction whatever labels its source defines: no size rule
// applies even with every operand that could name a label taken as known. False for a
// mnemonic that is not an instruction.
bool InstructionRejectedOutright(const ListingLine& line);

// Pass 2, after the frame's entry steps (operands evaluated and rewritten):
// the statement's hex text or "ERROR". std::nullopt when the mnemonic is not an instruction.
std::optional<std::string> EncodeInstruction(CompileState& state, ListingLine& line);

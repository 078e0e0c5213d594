#pragma once
// DEFB, DEFW, DEFM, DEFS, ORG, PAGE, EQU and ENT in both passes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Listing.h"

struct CompileState;

bool IsDirective(std::string_view mnemonic);

// std::nullopt when the mnemonic is not a directive.
std::optional<std::int32_t> DirectiveSize(CompileState& state, ListingLine& line);
// After the pass-2 entry has evaluated the operands; reads the size pass 1 gave the line and
// rejects data that would not fit it. std::nullopt when not a directive.
std::optional<std::string> EncodeDirective(CompileState& state, ListingLine& line);

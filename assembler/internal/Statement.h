#pragma once
// The per-line operations of the two passes.

#include <cstdint>
#include <string>

#include "Listing.h"

struct CompileState;

// The sentinel EncodeStatement returns for a rejected statement; it is never hex.
inline constexpr char EncodeError[] = "ERROR";

// Pass 1: the statement's size in bytes, a PageSwitch code, or -1 after any message of its own.
std::int32_t StatementSize(CompileState& state, ListingLine& line);

// Pass 2: the statement's hex text, the empty text, or EncodeError.
std::string EncodeStatement(CompileState& state, ListingLine& line);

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

// Pass 2 for an EQU line that pass 1 evaluated from labels of earlier lines only: its value
// cannot have changed since, so this gives what EncodeStatement gives without evaluating it
// again (MIRTCompiler::settledEqu).
std::string EncodeSettledEqu(CompileState& state, ListingLine& line);

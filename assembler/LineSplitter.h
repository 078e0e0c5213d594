#pragma once
// Splitting one source line into label, mnemonic, two operands and comment.

#include <string_view>

#include "Listing.h"

void SplitLine(ListingLine& line, std::string_view source);
// Clears the parts of a line; size and lineNumber stay.
void ClearLine(ListingLine& line);

// Operand normalisation, applied in this order.
void StripSpaces(Operand& op);
void ParseIndirect(Operand& op);
void ParseIndex(Operand& op);

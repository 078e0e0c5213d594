#pragma once
// Splitting one source line into label, mnemonic, two operands and comment.

#include <cstddef>
#include <string_view>

#include "Listing.h"

void SplitLine(ListingLine& line, std::string_view source);
// SplitLine for a source that outlives the line and every line its texts move to: a part
// written as in the source is kept as a view into it (ListingText::AssignView), not copied.
void SplitLineViewing(ListingLine& line, std::string_view lastingSource);

// The label SplitLineViewing would give the line, alone; true when its mnemonic is EQU.
bool SplitLabel(ListingText& label, std::string_view lastingSource);

// Where SplitLine found the parts of a line, as byte positions in its source text: the label is
// [0, labelEnd), the mnemonic [mnemonicBegin, mnemonicEnd), the operands [operandsBegin,
// codeEnd) with operand 1 ending at `comma` (codeEnd when there is none), and the comment
// [codeEnd, end of the line).
struct LineFields {
  std::size_t labelEnd = 0;
  std::size_t mnemonicBegin = 0;
  std::size_t mnemonicEnd = 0;
  std::size_t operandsBegin = 0;
  std::size_t comma = 0;
  std::size_t codeEnd = 0;
};

// SplitLine, telling also where the parts lie.
LineFields SplitLineFields(ListingLine& line, std::string_view source);
// Clears the parts of a line and what pass 1 rewrote of them; size and lineNumber stay.
void ClearLine(ListingLine& line);

#pragma once
// The listing records: one ListingLine per source line, two Operands per line.
// All text is Windows-1251 bytes.

#include <cstdint>
#include <vector>

#include "LargePages.h"
#include "ListingText.h"

constexpr std::int32_t NoValue = -65537;
constexpr std::int32_t LabelMissing = -65536;
constexpr std::int32_t ValuePending = 65536;

// StatementSize's result for PAGE n.
constexpr std::int32_t PageSwitch(int page) { return -65538 - page; }

struct Operand {
  std::int32_t value = NoValue;
  bool indirect = false;
  bool indexed = false;
  // Set by an evaluation that named only numbers, $ and labels of lines before the line being
  // placed: in pass 1 that value is already final, and pass 2 takes it without evaluating
  // again (in a source of long EQU chains that second evaluation was a tenth of the time).
  bool settled = false;
  ListingText text;
  ListingText displacement;
  ListingText hex;

  // The text an expression is read from: d of (IX+d) and (IY+d), otherwise the operand's own.
  ListingText& ExpressionText() { return indexed && indirect ? displacement : text; }
  const ListingText& ExpressionText() const { return indexed && indirect ? displacement : text; }

  // The state a new Operand has.
  void Reset() { *this = Operand(); }
};

struct ListingLine {
  std::int32_t address = 0;
  std::int32_t value = 0;
  std::int32_t size = 0;
  std::int32_t lineNumber = 0;
  ListingText label;
  ListingText mnemonic;
  Operand operand1;
  Operand operand2;
  ListingText comment;
};

static_assert(sizeof(ListingLine) <= 104, "a listing line's size tells the assembler's memory");

// One ListingLine per source line, in source order. Its own allocator only gives a large
// listing 2 MB pages (LargePages.h).
using Listing = std::vector<ListingLine, LargePageAllocator<ListingLine>>;

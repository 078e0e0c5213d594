#pragma once
// Where each listing line's bytes went: pass 2 notes it as it appends the line's hex text to
// its page, so a listing can show every line's bytes without encoding anything again.

#include <cstdint>
#include <vector>

#include "LargePages.h"

struct LineBytes {
  // The line's first byte in its page. A line without bytes stands where its page goes on.
  std::uint32_t offset = 0;
  // The page current after the line: a PAGE line's is the page it selects.
  std::uint32_t page : 3 = 0;
  // Pass 1 stops a page that grows past a megabyte, far below 2^29 bytes.
  std::uint32_t length : 29 = 0;
};

static_assert(sizeof(LineBytes) == 8, "one record per source line: it tells the memory used");

// One LineBytes per listing line, in source order (LargePages.h says why its allocator).
using LineBytesList = std::vector<LineBytes, LargePageAllocator<LineBytes>>;

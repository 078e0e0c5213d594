#pragma once
// The memory of a Spectrum that a source declared with DEVICE: every RAM bank as the assembly
// left it, which a snapshot holds whole instead of placing the pages itself.

#include <array>
#include <cstdint>
#include <vector>

#include "Pages.h"

struct DeviceImage {
  bool model48K = false;
  // 16384 bytes each. The 48K's RAM at #4000, #8000 and #C000 is banks 5, 2 and 0.
  std::array<std::vector<std::uint8_t>, PageCount> banks;
  // The bank at #C000 (the 128K's paging port).
  int topBank = 0;
};

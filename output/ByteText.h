#pragma once
// Text put into a file being built in memory: the listing and symbol files of both front ends.

#include <cstdint>
#include <string_view>
#include <vector>

#include "HexText.h"

inline void AppendText(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

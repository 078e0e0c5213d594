#pragma once
// Text put into a file being built in memory: the listing and symbol files of both front ends.

#include <cstdint>
#include <string_view>
#include <vector>

inline void AppendText(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// `digits` hex digits of `value`, most significant first, in capitals.
inline void AppendHex(std::vector<std::uint8_t>& out, std::uint32_t value, int digits) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    out.push_back(static_cast<std::uint8_t>(Digits[(value >> shift) & 15]));
  }
}

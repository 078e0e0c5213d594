#pragma once
// Hex as every text of the assembler and its files writes it: capital digits.

#include <cstdint>

// The digits of a byte, a 16-bit word and a 32-bit value.
constexpr int ByteHexDigits = 2;
constexpr int WordHexDigits = 4;
constexpr int LongHexDigits = 8;

constexpr char HexDigit(std::uint64_t nibble) { return "0123456789ABCDEF"[nibble & 15]; }

// Appends `digits` hex digits of `value` to `text`, most significant first. `Text` is any
// container of characters or bytes with push_back.
template <typename Text>
void AppendHexDigits(Text& text, std::uint64_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    text.push_back(HexDigit(value >> shift));
  }
}

// How many digits `value` needs, and at least `atLeast`.
constexpr int HexDigitCount(std::uint64_t value, int atLeast) {
  int digits = atLeast;
  while (digits < 16 && (value >> (4 * digits)) != 0) ++digits;
  return digits;
}

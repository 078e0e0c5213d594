// The one hex writer of the assembler and its files: digit order, capitals, a value wider than
// its digits, and the least count of digits a value needs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HexText.h"

namespace {

TEST(HexTextTest, DigitsAreWrittenMostSignificantFirst) {
  const struct {
    std::uint64_t value;
    int digits;
    std::string text;
  } cases[] = {
      {0x0, 2, "00"},
      {0xAB, 2, "AB"},
      {0x1234, 4, "1234"},
      {0xBEEF, 2, "EF"},  // only the low digits of a wider value
      {0xC000, 8, "0000C000"},
      {0xFEDCBA9876543210ULL, 16, "FEDCBA9876543210"},
      {0x5, 0, ""},
  };
  for (const auto& c : cases) {
    std::string text = "#";
    AppendHexDigits(text, c.value, c.digits);
    EXPECT_EQ(text, "#" + c.text) << c.value;
    // The files are built as bytes: the same digits.
    std::vector<std::uint8_t> bytes;
    AppendHexDigits(bytes, c.value, c.digits);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.text) << c.value;
  }
}

TEST(HexTextTest, ADigitCountCoversTheValue) {
  const struct {
    std::uint64_t value;
    int atLeast;
    int digits;
  } cases[] = {
      {0x0, 4, 4}, {0xFFFF, 4, 4}, {0x10000, 4, 5}, {0xFFFFFFFF, 4, 8},
      {0x1, 0, 1}, {0x0, 0, 0},    {~0ULL, 4, 16},  {0x10, 1, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(HexDigitCount(c.value, c.atLeast), c.digits) << c.value;
}

}  // namespace

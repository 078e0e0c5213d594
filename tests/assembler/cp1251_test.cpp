/*
 * Checks the Windows-1251 conversion helpers: bytes to UTF-8 and back, a byte to one UTF-16 code
 * unit and back, strict UTF-8 validation that reports the offset of the first bad byte, and
 * upper-casing of single bytes. Byte 0x98 has no character and is the exception in every test: it
 * decodes to U+FFFD, and it is also the byte that any input Windows-1251 cannot hold turns into.
 */
#include "Cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Values 128..255 pass through char, so they may become negative on a signed-char platform, but
// they keep the same bit pattern.
std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

TEST(Cp1251Test, EveryDefinedByteSurvivesARoundTripThroughUtf8) {
  // Starts at 1; the NUL byte is covered by the embedded-NUL check in the unrepresentable-input
  // test.
  for (int b = 1; b < 256; ++b) {
    // 0x98 is checked separately, where it decodes to the replacement character.
    if (b == 0x98) continue;
    const std::string utf8 = Utf8FromCp1251(Byte(b));
    EXPECT_TRUE(IsValidUtf8(utf8)) << b;
    EXPECT_EQ(Cp1251FromUtf8(utf8), Byte(b)) << "byte " << b;
  }
}

TEST(Cp1251Test, EveryByteHasOneUtf16CodeUnitThatMapsBack) {
  // Below 0x80 the code unit equals the byte value, since that half is ASCII.
  for (int b = 0; b < 0x80; ++b) EXPECT_EQ(Utf16FromCp1251(Byte(b)[0]), b);
  for (int b = 0x80; b < 256; ++b) {
    if (b == 0x98) continue;
    // For the upper half this loop only checks that the mapping goes back; the four checks below
    // pin down specific code points.
    EXPECT_EQ(Cp1251FromCodePoint(Utf16FromCp1251(Byte(b)[0])), Byte(b)[0]) << "byte " << b;
  }
  // 0xC0 maps to the first Cyrillic capital, 0xB9 to the numero sign and 0x88 to the euro sign,
  // matching the byte table of the next test.
  EXPECT_EQ(Utf16FromCp1251('\x98'), u'\uFFFD');
  EXPECT_EQ(Utf16FromCp1251('\xC0'), u'\u0410');
  EXPECT_EQ(Utf16FromCp1251('\xB9'), u'\u2116');
  EXPECT_EQ(Utf16FromCp1251('\x88'), u'\u20AC');
}

TEST(Cp1251Test, KnownCharactersMapToTheirBytes) {
  const struct {
    const char* utf8;
    int byte;
  } cases[] = {
      {"А", 0xC0}, {"я", 0xFF}, {"Ё", 0xA8}, {"ё", 0xB8}, {"№", 0xB9}, {"€", 0x88},
      {"Ђ", 0x80}, {"™", 0x99}, {"Ї", 0xAF}, {"ґ", 0xB4}, {"«", 0xAB}, {"\xC2\xA0", 0xA0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1251FromUtf8(c.utf8), Byte(c.byte)) << c.utf8;
    EXPECT_EQ(Utf8FromCp1251(Byte(c.byte)), c.utf8) << c.byte;
  }
  // In a mixed line of assembly only the non-ASCII letters change; quotes, spaces and the comment
  // marker pass through unchanged.
  EXPECT_EQ(Cp1251FromUtf8("LD A,\"Ж\" ; тест"), "LD A,\"\xC6\" ; \xF2\xE5\xF1\xF2");
}

TEST(Cp1251Test, WhatWindows1251CannotHoldBecomesAByteNoClassifierAccepts) {
  const struct {
    const char* bytes;
    std::string expected;
  } cases[] = {
      {"中", Byte(0x98)},
      {"A😀B", std::string{'A', '\x98', 'B'}},
      {"\xC3\xA9", Byte(0x98)},               // é is Latin-1, not Windows-1251
      {"\xD0", Byte(0x98)},                   // truncated sequence
      {"\xC0\x80", Byte(0x98) + Byte(0x98)},  // overlong NUL
      {"\xED\xA0\x80x", Byte(0x98) + Byte(0x98) + Byte(0x98) + "x"},  // surrogate
  };
  // Each byte of an invalid sequence becomes its own 0x98: the overlong NUL gives two and the
  // three-byte surrogate gives three, while the lone D0 gives one.
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1251FromUtf8(c.bytes), c.expected) << c.bytes;
    // No result may contain '?', so the replacement can never look like ordinary ASCII text.
    EXPECT_EQ(Cp1251FromUtf8(c.bytes).find('?'), std::string::npos);
  }
  EXPECT_EQ(Utf8FromCp1251(Byte(0x98)), "\xEF\xBF\xBD");
  // An embedded NUL is kept, so the conversion uses the string's full length rather than stopping
  // at the first zero byte.
  EXPECT_EQ(Cp1251FromUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp1251Test, ValidUtf8IsStrict) {
  // npos means the whole string is valid; any other value is the offset where validation fails.
  constexpr std::size_t Valid = std::string::npos;
  const struct {
    std::string bytes;
    std::size_t firstInvalid;
  } cases[] = {
      {"", Valid},
      {"plain ASCII", Valid},
      {"Привет", Valid},
      {"\xF0\x9F\x98\x80", Valid},
      {"\xEF\xBB\xBF", Valid},
      {"\xC0\x80", 0},
      {"\xE0\x80\xAF", 0},
      {"\xED\xA0\x80", 0},
      {"\xF4\x90\x80\x80", 0},
      {"\x80", 0},
      {"\xD0", 0},
      {"\xCF\xF0\xE8\xE2\xE5\xF2", 0},  // the same word in Windows-1251
      {"AB\xD0\x90\xD0", 4},            // a sequence cut off by the end
      {"\xEF\xBB\xBF\xC0 ", 3},         // Windows-1251 after a byte-order mark
      {"\xD0\x90\xE2\x82\xACx\xF0\x9F\x98\x80\xE2\x82", 10},
  };
  for (const auto& c : cases) {
    // In the last case a Cyrillic letter (2 bytes), the euro sign (3), 'x' (1) and an emoji (4)
    // take offsets 0..9, so the cut-off three-byte sequence fails at 10; a byte-order mark is
    // plain valid UTF-8, so the case after it fails at 3.
    EXPECT_EQ(FirstInvalidUtf8(c.bytes), c.firstInvalid) << c.bytes;
    EXPECT_EQ(IsValidUtf8(c.bytes), c.firstInvalid == Valid) << c.bytes;
  }
}

TEST(Cp1251Test, UpperCaseFollowsWindowsRulesForLatinAndCyrillic) {
  const struct {
    const char* lower;
    const char* upper;
  } letters[] = {
      {"a", "A"}, {"z", "Z"}, {"а", "А"}, {"я", "Я"}, {"ё", "Ё"}, {"ў", "Ў"}, {"і", "І"},
      {"ї", "Ї"}, {"є", "Є"}, {"ґ", "Ґ"}, {"ђ", "Ђ"}, {"џ", "Џ"}, {"ѕ", "Ѕ"}, {"ј", "Ј"},
  };
  for (const auto& l : letters) {
    const std::string lower = Cp1251FromUtf8(l.lower);
    ASSERT_EQ(lower.size(), 1u);
    EXPECT_EQ(Utf8FromCp1251(std::string(1, UpperCaseCp1251(lower[0]))), l.upper) << l.lower;
  }
  // Digits, punctuation, NUL, 0x98 and several upper-half non-letters come back unchanged.
  for (const int b : {int{'1'}, int{'{'}, int{'"'}, 0x00, 0x98, 0xB5, 0xA0, 0xB9}) {
    EXPECT_EQ(UpperCaseCp1251(static_cast<char>(b)), static_cast<char>(b)) << b;
  }
  // Upper-casing is idempotent for all 256 byte values: applying it to an upper-case result
  // changes nothing.
  for (int b = 0; b < 256; ++b) {
    const char upper = UpperCaseCp1251(static_cast<char>(b));
    EXPECT_EQ(UpperCaseCp1251(upper), upper) << "upper case of byte " << b << " changes again";
  }
}

}  // namespace

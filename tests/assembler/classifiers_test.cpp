/*
 * Exercises the operand classifiers: each takes an Operand with its text set, returns whether that
 * text is a literal of its kind, and on acceptance writes the literal's bytes as little-endian
 * upper-case hex (and, for the decimal ones, the value). The table test checks the verdict, the
 * hex, that a rejection leaves hex alone (IsByteList empties it first) and that the text is never
 * touched. Smaller tests cover IsAbsent, ItemCount, the HexTextValue round trip back from the
 * written hex, and the term-level WordLiteralValue and DecimalLiteralValue.
 */
#include "Classifiers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// One table row; hex is compared only when accepted is true, so rejected rows leave it empty.
struct ClassifierCase {
  bool (*classifier)(Operand&);
  const char* name;
  std::string text;
  bool accepted;
  std::string hex;  // when accepted
};

// Fills both the function pointer and its spelled name from one token, so every failure message
// names the classifier under test.
#define CLASSIFIER(f) f, #f

TEST(ClassifiersTest, AcceptLiteralsOfTheirKindAndWriteTheirBytes) {
  // Worth noting in the rows: "-1" as a byte is its two's complement FF; "#F" is padded to "0F";
  // IsCharConstant takes codes #20 to #7F only; a lone "A" gives one byte under IsWordValue but
  // "4100" inside IsWordList; IsDecimal writes positive values in as few bytes as they need (70000
  // = #011170 gives "701101") and leaves hex empty for zero and negatives; the quote inside "a"b"
  // is kept as 22.
  const ClassifierCase cases[] = {
      {CLASSIFIER(IsDecimalByte), "0", true, "00"},
      {CLASSIFIER(IsDecimalByte), "255", true, "FF"},
      {CLASSIFIER(IsDecimalByte), "-1", true, "FF"},
      {CLASSIFIER(IsDecimalByte), "-128", true, "80"},
      {CLASSIFIER(IsDecimalByte), "0007", true, "07"},
      {CLASSIFIER(IsDecimalByte), "256", false, ""},
      {CLASSIFIER(IsDecimalByte), "-129", false, ""},
      {CLASSIFIER(IsDecimalByte), "-", false, ""},
      {CLASSIFIER(IsDecimalByte), "+1", false, ""},
      {CLASSIFIER(IsDecimalByte), "1A", false, ""},
      {CLASSIFIER(IsDecimalByte), "", false, ""},
      {CLASSIFIER(IsHexByte), "#F", true, "0F"},
      {CLASSIFIER(IsHexByte), "#FF", true, "FF"},
      {CLASSIFIER(IsHexByte), "#100", false, ""},
      {CLASSIFIER(IsHexByte), "#", false, ""},
      {CLASSIFIER(IsHexByte), "#G", false, ""},
      {CLASSIFIER(IsHexByte), "FF", false, ""},
      {CLASSIFIER(IsBinaryByte), "%1", true, "01"},
      {CLASSIFIER(IsBinaryByte), "%11111111", true, "FF"},
      {CLASSIFIER(IsBinaryByte), "%111111111", false, ""},
      {CLASSIFIER(IsBinaryByte), "%2", false, ""},
      {CLASSIFIER(IsByteValue), "#FF", true, "FF"},
      {CLASSIFIER(IsByteValue), "%11111111", true, "FF"},
      {CLASSIFIER(IsByteValue), "255", true, "FF"},
      {CLASSIFIER(IsByteValue), "-1", true, "FF"},
      {CLASSIFIER(IsByteValue), "#100", false, ""},
      {CLASSIFIER(IsByteValue), "256", false, ""},
      {CLASSIFIER(IsByteValue), "-129", false, ""},
      {CLASSIFIER(IsByteValue), "\"A\"", false, ""},
      {CLASSIFIER(IsByteValue), "$FF", false, ""},
      {CLASSIFIER(IsByteValue), "0xFF", false, ""},
      {CLASSIFIER(IsByteValue), "0FFH", false, ""},
      {CLASSIFIER(IsCharConstant), "\"A\"", true, "41"},
      {CLASSIFIER(IsCharConstant), "\"a\"", true, "61"},
      {CLASSIFIER(IsCharConstant), "\" \"", true, "20"},
      {CLASSIFIER(IsCharConstant), "\"\"\"", true, "22"},
      {CLASSIFIER(IsCharConstant), "\"\x7F\"", true, "7F"},
      {CLASSIFIER(IsCharConstant), "\"\x1F\"", false, ""},
      {CLASSIFIER(IsCharConstant), "\"\x80\"", false, ""},
      {CLASSIFIER(IsCharConstant), "\"\xC0\"", false, ""},
      {CLASSIFIER(IsCharConstant), "\"AB\"", false, ""},
      {CLASSIFIER(IsCharConstant), "\"\"", false, ""},
      {CLASSIFIER(IsDecimalWord), "65535", true, "FFFF"},
      {CLASSIFIER(IsDecimalWord), "1000", true, "E803"},
      {CLASSIFIER(IsDecimalWord), "65536", false, ""},
      {CLASSIFIER(IsDecimalWord), "-1", false, ""},
      {CLASSIFIER(IsHexWord), "#1234", true, "3412"},
      {CLASSIFIER(IsHexWord), "#5", true, "0500"},
      {CLASSIFIER(IsHexWord), "#FFFF", true, "FFFF"},
      {CLASSIFIER(IsHexWord), "#10000", false, ""},
      {CLASSIFIER(IsBinaryWord), "%1000000000000001", true, "0180"},
      {CLASSIFIER(IsBinaryWord), "%10000000000000001", false, ""},
      {CLASSIFIER(IsWordValue), "#FFFF", true, "FFFF"},
      {CLASSIFIER(IsWordValue), "65535", true, "FFFF"},
      {CLASSIFIER(IsWordValue), "%101", true, "0500"},
      {CLASSIFIER(IsWordValue), "\"A\"", true, "41"},
      {CLASSIFIER(IsWordValue), "65536", false, ""},
      {CLASSIFIER(IsWordValue), "-1", false, ""},
      {CLASSIFIER(IsDecimal), "70000", true, "701101"},
      {CLASSIFIER(IsDecimal), "0", true, ""},
      {CLASSIFIER(IsDecimal), "-5", true, ""},
      {CLASSIFIER(IsDecimal), "2147483647", true, "FFFFFF7F"},
      {CLASSIFIER(IsDecimal), "-2147483648", true, ""},
      {CLASSIFIER(IsDecimal), "2147483648", false, ""},
      {CLASSIFIER(IsDecimal), "-2147483649", false, ""},
      {CLASSIFIER(IsDecimal), "4294967301", false, ""},
      {CLASSIFIER(IsDecimal), "99999999999999999999999", false, ""},
      {CLASSIFIER(IsDecimal), "-", false, ""},
      {CLASSIFIER(IsString), "\"Hi\"", true, "4869"},
      {CLASSIFIER(IsString), "\"a\"", true, "61"},
      {CLASSIFIER(IsString), "\"a\"b\"", true, "612262"},
      {CLASSIFIER(IsString), "\"\"", false, ""},
      {CLASSIFIER(IsString), "\"ab", false, ""},
      {CLASSIFIER(IsString), "\"\xCF\xF0\"", false, ""},
      {CLASSIFIER(IsByteList), "1,#2,%11,\"A\"", true, "01020341"},
      {CLASSIFIER(IsByteList), "\"A\"", true, "41"},
      {CLASSIFIER(IsByteList), "-1,255", true, "FFFF"},
      {CLASSIFIER(IsByteList), "1,,2", false, ""},
      {CLASSIFIER(IsByteList), "1,", false, ""},
      {CLASSIFIER(IsByteList), "1,256", false, ""},
      {CLASSIFIER(IsByteList), "\",\"", false, ""},
      {CLASSIFIER(IsByteList), "LABEL,1", false, ""},
      {CLASSIFIER(IsWordList), "#1234,10", true, "34120A00"},
      {CLASSIFIER(IsWordList), "65535", true, "FFFF"},
      {CLASSIFIER(IsWordList), "\"A\",1", true, "41000100"},
      {CLASSIFIER(IsWordList), "-1", false, ""},
      {CLASSIFIER(IsWordList), "1,,2", false, ""},
  };
  // A fresh Operand per row, so no row sees another's output.
  for (const auto& c : cases) {
    Operand op;
    op.text = c.text;
    // Seeding hex with a value no row expects makes any write by a rejecting classifier show up.
    op.hex = "AA";
    const bool accepted = c.classifier(op);
    EXPECT_EQ(accepted, c.accepted) << c.name << "(" << c.text << ")";
    if (c.accepted) {
      EXPECT_EQ(op.hex, c.hex) << c.name << "(" << c.text << ")";
    } else if (c.classifier != IsByteList) {
      EXPECT_EQ(op.hex, "AA") << c.name << "(" << c.text << ") changed a rejected operand";
    } else {
      EXPECT_EQ(op.hex, "") << "IsByteList empties hex first";
    }
    // Holds for both verdicts: classifiers read text and write only hex and value.
    EXPECT_EQ(op.text, c.text) << c.name << " must not change the text";
  }
}

// Only the decimal-reading classifiers must set op.value; IsWordValue counts because it reads
// decimals too.
TEST(ClassifiersTest, DecimalClassifiersWriteTheValue) {
  const struct {
    bool (*classifier)(Operand&);
    std::string text;
    std::int32_t value;
  } cases[] = {
      {IsDecimalWord, "65535", 65535},       {IsDecimalWord, "0", 0},
      {IsDecimal, "70000", 70000},           {IsDecimal, "-5", -5},
      {IsDecimal, "-2147483648", INT32_MIN}, {IsWordValue, "1000", 1000},
  };
  for (const auto& c : cases) {
    Operand op;
    op.text = c.text;
    ASSERT_TRUE(c.classifier(op)) << c.text;
    EXPECT_EQ(op.value, c.value) << c.text;
  }
  // A hex literal accepted by IsWordValue must leave value at NoValue, the value a default-built
  // Operand has here.
  Operand hexWord;
  hexWord.text = "#10";
  ASSERT_TRUE(IsWordValue(hexWord));
  EXPECT_EQ(hexWord.value, NoValue) << "only decimal classifiers write the value";
}

// IsAbsent is true only when the text is empty and the operand is not indexed; either alone makes
// it present.
TEST(ClassifiersTest, AbsentMeansNoTextAndNotIndexed) {
  Operand op;
  EXPECT_TRUE(IsAbsent(op));
  op.indexed = true;
  EXPECT_FALSE(IsAbsent(op));
  op.indexed = false;
  op.text = "0";
  EXPECT_FALSE(IsAbsent(op));
}

// The count is the commas outside quotes plus one: "" gives 1, "1,,2" gives 3 with an empty middle
// item, and an unclosed quote hides every comma after it, so "a,b gives 1.
TEST(ClassifiersTest, ItemCountSkipsCommasBetweenQuotes) {
  const struct {
    std::string text;
    int count;
  } cases[] = {
      {"", 1}, {"1", 1}, {"1,2,3", 3}, {"\"a,b\",1", 2}, {"1,,2", 3}, {"\",\"", 1}, {"\"a,b", 1},
  };
  for (const auto& c : cases) {
    Operand op;
    op.text = c.text;
    EXPECT_EQ(ItemCount(op), c.count) << c.text;
  }
}

// HexTextValue reads pairs as little-endian bytes: "3412" gives #1234; bytes past the fourth drop
// out, so "0102030405" keeps #04030201; lower-case or non-hex digits give NoValue.
TEST(ClassifiersTest, HexTextValueInvertsTheClassifiersHex) {
  EXPECT_EQ(HexTextValue("3412"), 0x1234);
  EXPECT_EQ(HexTextValue(""), 0);
  EXPECT_EQ(HexTextValue("FF"), 255);
  EXPECT_EQ(HexTextValue("FF1"), 255) << "a final odd digit is ignored";
  EXPECT_EQ(HexTextValue("FFFFFF7F"), INT32_MAX);
  EXPECT_EQ(HexTextValue("FFFFFFFF"), -1);
  EXPECT_EQ(HexTextValue("0102030405"), 0x04030201) << "wraps to 32 bits";
  EXPECT_EQ(HexTextValue("0G"), NoValue);
  EXPECT_EQ(HexTextValue("ff"), NoValue);
  // Round trip: the value read back from the classifier's hex, written again over op.hex.size()/2
  // bytes, must reproduce that hex, e.g. "~" gives "7E", one byte.
  for (const char* text : {"0", "255", "#ABCD", "%1010", "\"~\"", "65535"}) {
    Operand op;
    op.text = text;
    ASSERT_TRUE(IsWordValue(op)) << text;
    const std::int32_t value = HexTextValue(op.hex);
    std::string again;
    AppendHexBytes(again, static_cast<std::uint32_t>(value), static_cast<int>(op.hex.size() / 2));
    EXPECT_EQ(again, op.hex) << text;
  }
  // HexDigitValue accepts only 0-9 and A-F; a Windows-1251 letter such as #C0 is rejected like any
  // other character.
  EXPECT_EQ(HexDigitValue('9'), 9);
  EXPECT_EQ(HexDigitValue('F'), 15);
  EXPECT_EQ(HexDigitValue('f'), NoValue);
  EXPECT_EQ(HexDigitValue('\xC0'), NoValue);
}

// Term-level readers return std::optional instead of writing an Operand; DecimalLiteralValue goes
// past 65535 but still rejects values beyond 32 bits and names.
TEST(ClassifiersTest, TermLevelValuesMatchTheClassifiers) {
  EXPECT_EQ(WordLiteralValue("#FFFF"), 65535);
  EXPECT_EQ(WordLiteralValue("\"A\""), 65);
  EXPECT_EQ(WordLiteralValue("65536"), std::nullopt);
  EXPECT_EQ(DecimalLiteralValue("65536"), 65536);
  EXPECT_EQ(DecimalLiteralValue("12345678901"), std::nullopt);
  EXPECT_EQ(DecimalLiteralValue("LABEL"), std::nullopt);
}

}  // namespace

/*
 * Tests the expression evaluator against a listing the fixture builds by hand instead of running
 * pass 1. Label look-ups go through the state the fixture indexes, and some tests change a line's
 * value between calls to show that a look-up reads the listing at the time it is made. Operands
 * pass through the line splitter, so they arrive in the form a real line gives. Tests that expect
 * silence end by checking that the shared log is empty; failures are compared message by message.
 */
#include "Evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AssemblerTestSupport.h"
#include "LineSplitter.h"

namespace {

class EvaluatorTest : public ::testing::Test, protected StateWithLog {
 protected:
  // The order of the pairs matters: index 1 is LATER, which two tests rewrite, and TWICE sits at
  // indexes 4 and 5, so a look-up shows that the first line wins (100).
  void SetUp() override {
    // A listing as pass 1 leaves it part-way: LATER not reached yet, PENDING an EQU not
    // evaluated, TWICE borne by two lines.
    const std::vector<std::pair<std::string, std::int32_t>> labels = {
        {"LABEL", 31},    {"LATER", 0},   {"PENDING", ValuePending},
        {"NEGATIVE", -5}, {"TWICE", 100}, {"TWICE", 200},
        {"123", 7},       {"BIG", 70000},
    };
    for (const auto& [label, value] : labels) {
      ListingLine line;
      line.label = label;
      line.value = value;
      listing.Append(line);
    }
    // An unlabelled line must not answer a look-up of an empty name: LabelValue("") gives
    // LabelMissing and HasLabel("") is false.
    listing.Append(ListingLine());  // a line without a label
    // This runs after the last Append. Later writes to listing[1].value still show through
    // look-ups, so the index does not hold copies of the values.
    IndexLabels();
    // This is what "$" reads: "$+3" gives 32771.
    state.currentAddress = 32768;
  }

  // Splits " LD <operand>" so the operand is normalised as in a real line.
  Operand Parsed(const std::string& operand) {
    ListingLine line;
    // The leading space keeps LD out of the label field, so the operand lands in operand1.
    SplitLine(line, " LD " + operand);
    return line.operand1;
  }
};

// Terms combine strictly from left to right: "1-2-3" is (1-2)-3 = -4. A dangling sign adds nothing
// ("10-" is 10). Digits are read as a number before any label of the same name: "123" gives 123,
// not 7. Sums wrap at 32 bits, as the last two cases pin down.
TEST_F(EvaluatorTest, EvaluatesTermsLeftToRight) {
  const struct {
    std::string text;
    std::int32_t value;
  } cases[] = {
      {"-5+10", 5},
      {"10-", 10},
      {"+5", 5},
      {"5", 5},
      {"$", 32768},
      {"$+3", 32771},
      {"LABEL+1", 32},
      {"LATER", 0},
      {"NEGATIVE+10", 5},
      {"TWICE", 100},
      {"123", 123},
      {"65536", 65536},
      {"BIG-70000", 0},
      {"#FF+%10+\"A\"", 255 + 2 + 65},
      {"1-2-3", -4},
      {"--1", -1},
      {"2147483647+1", INT32_MIN},
      {"0-2147483647-2", INT32_MAX},
  };
  for (const auto& c : cases) {
    Operand op = Parsed(c.text);
    EXPECT_TRUE(EvaluateOperand(state, op)) << c.text;
    EXPECT_EQ(op.value, c.value) << c.text;
  }
  EXPECT_EQ(log.lines.size(), 0u);
}

// The text is set directly, without the splitter, so it stays data. EvaluateOperand returns false
// and leaves value at 1234, but it still fills hex with the bytes: "1,2" becomes "0102".
TEST_F(EvaluatorTest, DataIsNotEvaluatedAndKeepsItsValue) {
  const struct {
    std::string text;
    std::string hex;
  } cases[] = {
      {"\"A\"", "41"},
      {"1,2", "0102"},
      {"\"Hi\"", "4869"},
      {"", ""},
  };
  for (const auto& c : cases) {
    Operand op;
    op.text = c.text;
    op.value = 1234;
    EXPECT_FALSE(EvaluateOperand(state, op)) << c.text;
    EXPECT_EQ(op.value, 1234) << c.text;
    EXPECT_EQ(op.hex, c.hex) << c.text;
  }
  EXPECT_EQ(log.lines.size(), 0u);
}

// On failure the value is always NoValue, even when nothing is logged. A reserved name ends
// evaluation silently, and so does any term after it ("HL+NOWHERE"). "$FF" and an over-long digit
// run are looked up as label names.
TEST_F(EvaluatorTest, FailsWithMessagesForMissingAndPendingLabels) {
  const struct {
    std::string text;
    std::vector<std::string> messages;
  } cases[] = {
      {"X+1", {"Метка с именем X отсутствует", "Не удалось вычислить результат выражения X+1"}},
      {"1+PENDING",
       {"Значение метки с именем PENDING ещё не определено",
        "Не удалось вычислить результат выражения 1+PENDING"}},
      // The first failing term ends the evaluation.
      {"NOWHERE+PENDING",
       {"Метка с именем NOWHERE отсутствует",
        "Не удалось вычислить результат выражения NOWHERE+PENDING"}},
      // Over-long numbers are no numbers at all.
      {"99999999999",
       {"Метка с именем 99999999999 отсутствует",
        "Не удалось вычислить результат выражения 99999999999"}},
      {"$FF", {"Метка с именем $FF отсутствует", "Не удалось вычислить результат выражения $FF"}},
      {"(IX+NOWHERE)",
       {"Метка с именем NOWHERE отсутствует", "Не удалось вычислить результат выражения IX"}},
      // Reserved names fail silently, so register operands pass through.
      {"HL", {}},
      {"NZ", {}},
      {"AF'", {}},
      {"IX", {}},
      {"IX+5", {}},
      {"HL+NOWHERE", {}},
      {"1+A", {}},
  };
  for (const auto& c : cases) {
    // The log is cleared for each case because each case's messages are compared on their own.
    log.lines.clear();
    Operand op = Parsed(c.text);
    op.value = 1234;
    EXPECT_FALSE(EvaluateOperand(state, op)) << c.text;
    EXPECT_EQ(op.value, NoValue) << c.text;
    EXPECT_EQ(Messages(), c.messages) << c.text;
  }
}

// Values from -128 to 255 become one byte in two's complement (-1 gives "FF", 130 gives "82").
// Values outside that range (300, -129) still evaluate, but their hex stays empty.
TEST_F(EvaluatorTest, IndexedOperandsEvaluateTheirDisplacement) {
  const struct {
    std::string text;
    std::int32_t value;
    std::string hex;
  } cases[] = {
      {"(IX+130)", 130, "82"}, {"(IX+300)", 300, ""},    {"(IY-128)", -128, "80"},
      {"(IX)", 0, "00"},       {"(IX+LABEL)", 31, "1F"}, {"(IY-129)", -129, ""},
      {"(IX+255)", 255, "FF"}, {"(IX-1)", -1, "FF"},
  };
  for (const auto& c : cases) {
    Operand op = Parsed(c.text);
    ASSERT_TRUE(op.indexed && op.indirect) << c.text;
    EXPECT_TRUE(EvaluateOperand(state, op)) << c.text;
    EXPECT_EQ(op.value, c.value) << c.text;
    EXPECT_EQ(op.hex, c.hex) << c.text;
    // For "(IX+130)", substr(1, 2) is "IX": the text keeps the register and only the displacement
    // is evaluated.
    EXPECT_EQ(op.text, c.text.substr(1, 2)) << "the register stays";
  }
}

// Both passes evaluate an EQU line's operand, and a later label has changed in between.
TEST_F(EvaluatorTest, EvaluatingAgainLeavesNoByteOfTheLastValue) {
  Operand op = Parsed("(IX+LATER)");
  ASSERT_TRUE(EvaluateOperand(state, op));
  EXPECT_EQ(op.hex, "00");
  listing[1].value = 300;  // pass 1 reaches LATER
  ASSERT_TRUE(EvaluateOperand(state, op));
  EXPECT_EQ(op.value, 300);
  // The earlier "00" must not survive when the new value no longer fits in a byte.
  EXPECT_EQ(op.hex, "") << "a displacement beyond one byte writes no byte";
}

// A negative label counts as known only when it stands alone, and PENDING counts even though it is
// unevaluated. The 65535 limit applies to literals (65536 and #10000 fail) but not to label values
// (BIG is 70000).
TEST_F(EvaluatorTest, KnownExpressionsAreNumbersAndLabelsNotNegative) {
  const struct {
    std::string text;
    bool known;
  } cases[] = {
      {"LATER", true},       {"LATER+1", true},    {"PENDING", true}, {"NEGATIVE", true},
      {"NEGATIVE+1", false}, {"NOWHERE", false},   {"", false},       {"A", false},
      {"HL", false},         {"65535", true},      {"65536", false},  {"\"A\"", true},
      {"$", true},           {"$+2", true},        {"+5", true},      {"-5", true},
      {"5-", true},          {"1+NOWHERE", false}, {"BIG", true},     {"#10000", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsKnownExpression(state, c.text), c.known) << c.text;
  }
  EXPECT_EQ(log.lines.size(), 0u);
}

TEST_F(EvaluatorTest, LabelLookUpReadsTheFirstLineAtTheTimeOfTheLookUp) {
  EXPECT_EQ(LabelValue(state, "TWICE"), 100);
  EXPECT_EQ(LabelValue(state, "NOWHERE"), LabelMissing);
  EXPECT_EQ(LabelValue(state, ""), LabelMissing);
  EXPECT_TRUE(HasLabel(state, "LATER"));
  EXPECT_FALSE(HasLabel(state, ""));
  EXPECT_FALSE(HasLabel(state, "later"));
  listing[1].value = 4000;  // pass 1 reaches LATER
  EXPECT_EQ(LabelValue(state, "LATER"), 4000);
}

// Matching is exact and case-sensitive: "hl", "Z " and "IXH" are not reserved, and neither is "F".
TEST(ReservedNamesTest, AreExactlyTheRegistersAndConditions) {
  for (const char* name : {"A",  "B",  "C",  "D",  "E",  "H", "L",  "I",  "R", "AF", "AF'", "BC",
                           "DE", "HL", "SP", "IX", "IY", "M", "NC", "NZ", "P", "PE", "PO",  "Z"}) {
    EXPECT_TRUE(IsReservedName(name)) << name;
  }
  for (const char* name : {"", "a", "hl", "IXH", "AF'X", "F", "BCD", "Z ", "$"}) {
    EXPECT_FALSE(IsReservedName(name)) << name;
  }
}

}  // namespace

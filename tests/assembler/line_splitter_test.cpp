/*
 * Checks SplitLine, which cuts one source line into label, mnemonic, two operands and comment, and
 * SplitLabel, which reads only the label and whether the mnemonic is EQU. Table cases give the
 * expected parts, including each operand's indirect and indexed flags and its displacement text.
 * Further tests cover what splitting leaves alone or resets, upper-casing outside quotes, and NUL
 * and high bytes. The last test runs both functions on the same awkward lines and requires that
 * they agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "AssemblerTestSupport.h"
#include "LineSplitter.h"

namespace {

// The defaults make {} an empty plain operand and {"HL", true} an indirect one without an index,
// which keeps the case table short.
struct OperandParts {
  OperandParts(std::string text = "", bool indirect = false, bool indexed = false,
               std::string displacement = "")
      : text(std::move(text)),
        indirect(indirect),
        indexed(indexed),
        displacement(std::move(displacement)) {}
  std::string text;
  bool indirect;
  bool indexed;
  std::string displacement;
};

struct SplitCase {
  std::string source;
  std::string label;
  std::string mnemonic;
  OperandParts operand1;
  OperandParts operand2;
  std::string comment;
};

// Splitting never evaluates: every operand keeps NoValue and an empty hex text.
void ExpectOperand(const Operand& op, const OperandParts& parts, const std::string& source) {
  EXPECT_EQ(op.text, parts.text) << source;
  EXPECT_EQ(op.indirect, parts.indirect) << source;
  EXPECT_EQ(op.indexed, parts.indexed) << source;
  EXPECT_EQ(op.displacement, parts.displacement) << source;
  EXPECT_EQ(op.value, NoValue) << source;
  EXPECT_EQ(op.hex, "") << source;
}

// "NOP" alone in column 1 is a label with no mnemonic. (IX) and (IY) get displacement "0". A lone
// "(" stays plain text, while "()" is indirect with empty text. Operand 2 collects everything
// after the first comma, and the tab after ';' in a comment comes back as a space.
TEST(SplitLineTest, SplitsIntoLabelMnemonicOperandsAndComment) {
  const SplitCase cases[] = {
      {"LOOP: ld a,(ix+5) ; next", "LOOP", "LD", {"A"}, {"IX", true, true, "5"}, "; next"},
      {"\tJP (HL)", "", "JP", {"HL", true}, {}, ""},
      {"START NOP", "START", "NOP", {}, {}, ""},
      {"NOP", "NOP", "", {}, {}, ""},
      {" DEFB 1, 2, 3", "", "DEFB", {"1"}, {"2,3"}, ""},
      {" LD (IY-3),B", "", "LD", {"IY", true, true, "-3"}, {"B"}, ""},
      {" LD SP,IX", "", "LD", {"SP"}, {"IX", false, true, ""}, ""},
      {" INC (IX)", "", "INC", {"IX", true, true, "0"}, {}, ""},
      // Label terminators and the column-1 rule.
      {"loop:nop", "LOOP", "NOP", {}, {}, ""},
      {"LOOP NOP", "LOOP", "NOP", {}, {}, ""},
      {":NOP", "", "NOP", {}, {}, ""},
      {"LABEL", "LABEL", "", {}, {}, ""},
      {"  \t  NOP   ", "", "NOP", {}, {}, ""},
      // Comments and quotes.
      {"", "", "", {}, {}, ""},
      {" \t \t", "", "", {}, {}, ""},
      {"; Only a Comment", "", "", {}, {}, "; Only a Comment"},
      {"\t;\tTabbed", "", "", {}, {}, "; Tabbed"},
      {" DEFM \"a;b\" ; c;d", "", "DEFM", {"\"a;b\""}, {}, "; c;d"},
      {" DEFM \"Hi, there\",1", "", "DEFM", {"\"Hi, there\""}, {"1"}, ""},
      {" defm \"Mixed Case\"", "", "DEFM", {"\"Mixed Case\""}, {}, ""},
      {" DEFB \"a\", \" \" ", "", "DEFB", {"\"a\""}, {"\" \""}, ""},
      // An unpaired quote protects the rest of the line.
      {" DEFM \"ab;c, d", "", "DEFM", {"\"ab;c, d"}, {}, ""},
      // Operand 2 keeps further commas; spaces go, but not inside quotes.
      {" DEFB 1,2 , \"x, y\" ,3", "", "DEFB", {"1"}, {"2,\"x, y\",3"}, ""},
      // Parentheses and index registers.
      {" LD A,( HL )", "", "LD", {"A"}, {"HL", true}, ""},
      {" LD A,(", "", "LD", {"A"}, {"("}, ""},
      {" LD A,()", "", "LD", {"A"}, {"", true}, ""},
      {" LD A,IXH", "", "LD", {"A"}, {"IXH"}, ""},
      {" LD A,(IX+-5)", "", "LD", {"A"}, {"IX", true, true, "-5"}, ""},
      {" LD A,(IX+LABEL+1)", "", "LD", {"A"}, {"IX", true, true, "LABEL+1"}, ""},
      {" JP (IY)", "", "JP", {"IY", true, true, "0"}, {}, ""},
      {" LD HL,(30000)", "", "LD", {"HL"}, {"30000", true}, ""},
      {" EX AF,AF'", "", "EX", {"AF"}, {"AF'"}, ""},
  };
  for (const auto& c : cases) {
    ListingLine line;
    // A size and line number are set beforehand so the loop can show that splitting leaves both
    // untouched.
    line.size = 7;
    line.lineNumber = 42;
    SplitLine(line, c.source);
    EXPECT_EQ(line.label, c.label) << c.source;
    EXPECT_EQ(line.mnemonic, c.mnemonic) << c.source;
    ExpectOperand(line.operand1, c.operand1, c.source);
    ExpectOperand(line.operand2, c.operand2, c.source);
    EXPECT_EQ(line.comment, c.comment) << c.source;
    EXPECT_EQ(line.size, 7) << "splitting keeps the size";
    EXPECT_EQ(line.lineNumber, 42) << "splitting keeps the line number";
  }
}

TEST(SplitLineTest, UpperCasesCyrillicOutsideQuotesOnly) {
  ListingLine line;
  SplitLine(line, Cp("метка: defm \"Строка\" ; Комментарий"));
  EXPECT_EQ(line.label, Cp("МЕТКА"));
  EXPECT_EQ(line.mnemonic, "DEFM");
  EXPECT_EQ(line.operand1.text, Cp("\"Строка\""));
  EXPECT_EQ(line.comment, Cp("; Комментарий"));
}

// The first split and the values written after it leave label, comment, address, value and operand
// fields, which the second split must reset.
TEST(SplitLineTest, ResplittingALineClearsWhatTheLastSourceLeft) {
  ListingLine line;
  SplitLine(line, "OLD: LD (IX+1),\"a\" ; old");
  line.address = 100;
  line.value = 200;
  line.operand1.value = 5;
  line.operand1.hex = "05";
  SplitLine(line, "  NOP");
  EXPECT_EQ(line.address, 0);
  EXPECT_EQ(line.value, 0);
  EXPECT_EQ(line.label, "");
  EXPECT_EQ(line.mnemonic, "NOP");
  ExpectOperand(line.operand1, {}, "NOP");
  ExpectOperand(line.operand2, {}, "NOP");
  EXPECT_EQ(line.comment, "");
}

// Case flips at each quote, so "b" stays lower and c becomes C. The space around '+' also goes
// from operand 2.
TEST(SplitLineTest, UpperCasesOutsideQuotesFlippingAtEveryQuote) {
  ListingLine line;
  SplitLine(line, " ld a,\"b\" + c");
  EXPECT_EQ(line.mnemonic, "LD");
  EXPECT_EQ(line.operand1.text, "A");
  EXPECT_EQ(line.operand2.text, "\"b\"+C");
  // The third quote has no partner: what follows it stays as written.
  SplitLine(line, "x\"y\"z\"w");
  EXPECT_EQ(line.label, "X\"y\"Z\"w");
}

// sizeof-1 drops only the terminating NUL, so the embedded NULs reach SplitLine. \xE0 comes back
// as \xC0, and \x98 stays as it is.
TEST(SplitLineTest, NulAndHighBytesAreOrdinaryCharacters) {
  const char source[] = "a\0b ld \xE0\0,\x98;\0";
  ListingLine line;
  SplitLine(line, std::string(source, sizeof source - 1));
  EXPECT_EQ(line.label, std::string("A\0B", 3));
  EXPECT_EQ(line.mnemonic, "LD");
  EXPECT_EQ(line.operand1.text, std::string("\xC0\0", 2));
  EXPECT_EQ(line.operand2.text, "\x98");
  EXPECT_EQ(line.comment, std::string(";\0", 2));
}

}  // namespace

namespace {

// Pass 1 reads every line's label alone before it splits any line whole: the two must agree,
// or a label would be indexed under another name, or a forward EQU read as an address.
TEST(SplitLabelTest, GivesTheLabelAndTheEquOfTheWholeSplit) {
  // The cases sit where a scan of the label alone could part from a full split: EQU inside a
  // comment or quotes, EQUS and EQ, labels with quotes, colons or embedded NULs, unpaired quotes,
  // empty lines and lowercase Cyrillic.
  const std::string cases[] = {
      "X EQU 1",
      "long_label_name equ 2",
      "LBL:EQU 3",
      "LBL:\tequ\t3",
      "\tEQU 4",
      "  EQU",
      "X EQUS 1",
      "X EQ 1",
      "X ; EQU 1",
      "X;EQU",
      "A\"b c\" EQU 5",
      "A\"b;c\" EQU 6",
      "A\"b:c EQU 7",
      "X  :  EQU 8",
      "X::EQU 9",
      "X \"EQU\" 1",
      "X E\"QU 1",
      "DEFINITELY_LONGER_THAN_SEVEN EQU 10",
      "",
      "; only a comment EQU",
      std::string("a\0b EQU 1", 9),
      Cp("метка equ 1"),
  };
  // Only agreement is required: the same label text, and EQU reported exactly when the full
  // split's mnemonic is EQU.
  for (const std::string& source : cases) {
    ListingLine line;
    SplitLine(line, source);
    ListingText label;
    const bool equ = SplitLabel(label, source);
    EXPECT_EQ(label, line.label) << source;
    EXPECT_EQ(equ, line.mnemonic == "EQU") << source;
  }
}

}  // namespace

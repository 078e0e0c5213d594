/*
 * Checks pass 1, which builds the label table. It covers the address, value and size pass 1 gives
 * each listing line under ORG, PAGE and EQU, the log lines each error leaves, the refusal of code
 * one page cannot hold, and a recompile that starts from nothing. Each test assembles a source
 * through Assemble and reads lines back by their 1-based number through Line. ExpectFailures
 * compares only the end of the log and requires that no byte was emitted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssemblerTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// Turns a 1-based line number into an index. A number of 0 wraps to a huge size_t and fails the
// bound check like any number past the end. It then records a non-fatal failure and gives back an
// empty line, so the caller's checks still run.
ListingLine Line(const Assembly& assembly, int number) {
  const Listing& listing = assembly.compiler.listing();
  const auto i = static_cast<std::size_t>(number - 1);
  if (i >= listing.size()) {
    ADD_FAILURE() << "no line " << number;
    return ListingLine();
  }
  return listing.Line(i);
}

TEST(LabelTableTest, AddressesFollowOrgAndPages) {
  const Assembly a = Assemble({
      "START ORG 32768",  // 1: the label gets the address before the ORG
      " NOP",             // 2
      "X EQU $",          // 3
      "HERE",             // 4: a label alone labels the next statement
      " DEFB 1,2",        // 5
      "P3 PAGE 3",        // 6: the label is in the page current before the switch
      "IN3 DEFS 4",       // 7
      " PAGE 2",          // 8
      "BACK NOP",         // 9: page 2 continues where it stopped
      " PAGE 3",          // 10
      "MORE3 NOP",        // 11: page 3 too
      " ORG 40000",       // 12: ORG resets no counter, and sets the base whatever the page
      "STILL3 NOP",       // 13
      " PAGE 2",          // 14
      "AFTER NOP",        // 15: origin 40000 plus the 4 bytes page 2 already holds
  });
  ASSERT_TRUE(a.ok) << a.log.back();
  const struct {
    int line;
    std::int32_t address;
    std::int32_t value;
    std::int32_t size;
  } expected[] = {
      {1, 0, 0, 0},           {2, 32768, 32768, 1},    {3, 32769, 32769, 0},
      {4, 32769, 32769, 0},   {5, 32769, 32769, 2},    {6, 32771, 32771, 0},
      {7, 0xC000, 0xC000, 4}, {8, 0xC004, 0xC004, 0},  {9, 32771, 32771, 1},
      {10, 32772, 32772, 0},  {11, 0xC004, 0xC004, 1}, {12, 0xC005, 0xC005, 0},
      {13, 40005, 40005, 1},  {14, 40006, 40006, 0},   {15, 40004, 40004, 1},
  };
  // Each line is checked for address, value, size and the line number it carries.
  for (const auto& e : expected) {
    EXPECT_EQ(Line(a, e.line).address, e.address) << "line " << e.line;
    EXPECT_EQ(Line(a, e.line).value, e.value) << "line " << e.line;
    EXPECT_EQ(Line(a, e.line).size, e.size) << "line " << e.line;
    EXPECT_EQ(Line(a, e.line).lineNumber, e.line);
  }
  // The origin is the last ORG's value, even though page 3 was current when it ran.
  EXPECT_EQ(a.compiler.origin(), 40000);
}

// VA is 0+2=2, because LATER reads 0 in pass 1, and pass 2 writes that 2, not LATER's real
// address. In page 2, four NOPs give 00000000, then VA 02, VB -5 as FB and VC -5+10 as 05. DEFW
// TWICE is 101 (0x65, low byte first) and DEFW 123 is the number 0x7B, not label 123's address
// 103.
TEST(LabelTableTest, EquValuesAndForwardReferences) {
  const Assembly a = Assemble({
      "VA EQU LATER+2",  // a later ordinary label reads 0 in pass 1
      "VB EQU -5",
      "VC EQU VB+10",
      " ORG 100",
      "LATER NOP",
      "TWICE NOP",
      "TWICE NOP",  // the first of two equal labels wins
      "123 NOP",    // a label that reads as a number is accepted
      " DEFB VA",
      " DEFB VB",
      " DEFB VC",
      " DEFW TWICE",
      " DEFW 123",
  });
  ASSERT_TRUE(a.ok) << a.log.back();
  EXPECT_EQ(Line(a, 1).value, 2);
  EXPECT_EQ(Line(a, 2).value, -5);
  EXPECT_EQ(Line(a, 3).value, 5);
  EXPECT_EQ(Line(a, 1).size, 0);
  EXPECT_EQ(a.PageHex(2), std::string("00000000") + "02" + "FB" + "05" + "6500" + "7B00");
}

struct FailureCase {
  Lines source;
  std::vector<std::string> tail;  // the last lines of the log
};

// The log must hold exactly two lines beyond the expected tail, so pass 1 logged nothing after its
// first error.
void ExpectFailures(const std::vector<FailureCase>& cases) {
  for (const auto& c : cases) {
    const Assembly a = Assemble(c.source);
    EXPECT_FALSE(a.ok) << c.source.front();
    // This assertion comes before the tail is built, so the iterator arithmetic never steps before
    // the log's start.
    ASSERT_GE(a.log.size(), c.tail.size()) << c.source.front();
    const std::vector<std::string> tail(a.log.end() - static_cast<std::ptrdiff_t>(c.tail.size()),
                                        a.log.end());
    EXPECT_EQ(tail, c.tail) << c.source.front();
    EXPECT_EQ(a.log.size(), 2 + c.tail.size()) << "pass 1 stops at once: " << c.source.front();
    EXPECT_EQ(a.TotalBytes(), 0);
  }
}

TEST(LabelTableTest, ErrorsNameTheLineAndStopThePass) {
  ExpectFailures({
      {{" NOP", "HL NOP"}, {"Строка 2: Недопустимое имя метки"}},
      {{"nz: NOP"}, {"Строка 1: Недопустимое имя метки"}},
      {{"AF' NOP"}, {"Строка 1: Недопустимое имя метки"}},
      // Reserved labels are found before any line is sized.
      {{" FOO A", "A NOP"}, {"Строка 2: Недопустимое имя метки"}},
      {{" NOP", " EQU 5"}, {"Строка 2: Отсутствует метка"}},
      {{"X EQU 5,6"}, {"Строка 1: В константе указано больше одного выражения"}},
      {{"X EQU"}, {"Строка 1: Не удаётся вычислить выражение"}},
      {{"X EQU \"A\""}, {"Строка 1: Не удаётся вычислить выражение"}},
      {{"X EQU HL"}, {"Строка 1: Не удаётся вычислить выражение"}},
      {{"A1 EQU B1+1", " NOP", "B1 EQU 5"},
       {"Значение метки с именем B1 ещё не определено",
        "Не удалось вычислить результат выражения B1+1",
        "Строка 1: Не удаётся вычислить выражение"}},
      {{"X EQU Y"},
       {"Метка с именем Y отсутствует", "Не удалось вычислить результат выражения Y",
        "Строка 1: Не удаётся вычислить выражение"}},
      {{" NOP", " FOO A"},
       {"Мнемоника не найдена", "Строка 2: Ошибка. Не удалось создать таблицу"}},
      {{"X EQU 1", " nop", " ld1 a"},
       {"Мнемоника не найдена", "Строка 3: Ошибка. Не удалось создать таблицу"}},
  });
}

TEST(LabelTableTest, CodeBeyondWhatAnyPageCanHoldIsRefused) {
  Lines source(16, " DEFS 65535");
  source.push_back(" DEFS 65535,1");
  ExpectFailures(
      {{source,
        {"Код не помещается в страницу памяти", "Строка 17: Ошибка. Не удалось создать таблицу"}}});
  // Other pages have room of their own.
  Lines spread(8, " DEFS 65535");
  spread.push_back(" PAGE 0");
  spread.insert(spread.end(), 8, " DEFS 65535");
  EXPECT_TRUE(Assemble(spread).ok);
}

// The second compile finds no OLD and keeps a one-line listing, so neither the first listing nor
// its label index carries over.
TEST(LabelTableTest, RecompilingStartsFromAFreshListingAndIndex) {
  MIRTCompiler compiler;
  LinesLog log;
  const SourceLines first = SourceOf({"OLD NOP", " NOP", " DEFW OLD"});
  ASSERT_TRUE(compiler.Compile(first, log));
  const SourceLines second = SourceOf({" DEFW OLD"});
  EXPECT_FALSE(compiler.Compile(second, log));
  EXPECT_EQ(compiler.listing().size(), 1u);
  EXPECT_EQ(Utf8FromCp1251(log.lines.at(4)), "Метка с именем OLD отсутствует");
}

}  // namespace

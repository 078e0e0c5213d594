/*
 * Tests MIRTCompiler's whole compile: the fixed log with one length line per page, where each
 * page's bytes go, that every compile starts from a fresh state, and what a failure leaves behind
 * (empty pages, the failed line and its messages). The second part calls the statement frame
 * directly through a StateWithLog: StatementSize, the pass-1 sizing, and EncodeStatement, the
 * pass-2 encoding, on single split lines.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "AssemblerTestSupport.h"
#include "LineSplitter.h"
#include "Statement.h"

namespace {

using Lines = std::vector<std::string>;

// Six fixed lines, then PageLengthLines adds one length line per page, page 0 first.
Lines SuccessLog(const std::vector<int>& pageSizes) {
  Lines log = {"Старт компиляции",
               "Построение таблицы меток",
               "Таблица меток создана",
               "Старт создания HEX кода",
               "Код создан",
               "Создание бинарного кода"};
  const Lines lengths = PageLengthLines(pageSizes);
  log.insert(log.end(), lengths.begin(), lengths.end());
  return log;
}

TEST(CompilerTest, SourcesWithoutStatementsCompileToEmptyPages) {
  // An empty source, one empty line, and comments, blanks and a bare label all compile with no
  // bytes and origin 0, as no ORG sets it.
  for (const Lines& source : {Lines{}, Lines{""}, Lines{"; comment", "", " \t ", "LABEL"}}) {
    const Assembly a = Assemble(source);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.log, SuccessLog({0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(a.compiler.origin(), 0);
  }
}

TEST(CompilerTest, ReportsEveryPageLengthInPageOrder) {
  // Sizes {1,0,3,0,0,300,0,0}: the compile starts on page 2, so "DEFB 1,2" lands there and the
  // later "PAGE 2" plus "DEFB 3" appends to it, giving 010203; DEFS fills its 300 bytes on page 5
  // with zero.
  const Assembly a =
      Assemble({" DEFB 1,2", " PAGE 5", " DEFS 300", " PAGE 0", " DEFB 1", " PAGE 2", " DEFB 3"});
  ASSERT_TRUE(a.ok);
  EXPECT_EQ(a.log, SuccessLog({1, 0, 3, 0, 0, 300, 0, 0}));
  EXPECT_EQ(a.PageHex(2), "010203");
  EXPECT_EQ(a.compiler.pageByte(5, 299), 0);
}

// Snapshots every page's bytes so two compiles can be compared whole.
std::array<std::vector<std::uint8_t>, PageCount> Pages(const Compiler& compiler) {
  std::array<std::vector<std::uint8_t>, PageCount> pages;
  for (int n = 0; n < PageCount; ++n) pages[static_cast<std::size_t>(n)] = compiler.pageBytes(n);
  return pages;
}

// One compiler is reused across compiles; nothing from an earlier compile may leak into a later
// one.
TEST(CompilerTest, EveryCompileStartsFromAFreshState) {
  MIRTCompiler compiler;
  LinesLog log;
  const SourceLines program = SourceOf({" ORG 100", " DEFB 1", " PAGE 3", " DEFB 2"});
  ASSERT_TRUE(compiler.Compile(program, log));
  const Lines firstLog = log.lines;
  const auto firstPages = Pages(compiler);

  const SourceLines other = SourceOf({" ORG 200", " PAGE 4", " DEFW 7", " PAGE 2", " DEFW 9"});
  ASSERT_TRUE(compiler.Compile(other, log));
  EXPECT_EQ(compiler.origin(), 200);
  // Page 3 held a byte after the first compile; the second compile, which never selects it, must
  // leave it empty.
  EXPECT_EQ(compiler.pageSize(3), 0);

  // Compiling the first program again must repeat its log and pages byte for byte.
  ASSERT_TRUE(compiler.Compile(program, log));
  EXPECT_EQ(log.lines, firstLog);
  EXPECT_EQ(Pages(compiler), firstPages);
  EXPECT_EQ(compiler.origin(), 100);

  // The last compile ended on page 3; the next one starts on page 2 at origin 0.
  ASSERT_TRUE(compiler.Compile(SourceOf({" DEFB 5"}), log));
  EXPECT_EQ(compiler.origin(), 0);
  EXPECT_EQ(compiler.pageBytes(MainPage), std::vector<std::uint8_t>{5});
  EXPECT_EQ(compiler.pageSize(3), 0);

  // An empty source after all this clears every page's hex and size.
  ASSERT_TRUE(compiler.Compile(SourceOf({}), log));
  for (int page = 0; page < PageCount; ++page) {
    EXPECT_TRUE(compiler.pageHex(page).empty()) << page;
    EXPECT_EQ(compiler.pageSize(page), 0) << page;
  }
}

TEST(CompilerTest, AFailedCompileLeavesEveryPageEmpty) {
  MIRTCompiler compiler;
  LinesLog log;
  const SourceLines good = SourceOf({" DEFB 1", " PAGE 1", " DEFB 2"});
  ASSERT_TRUE(compiler.Compile(good, log));

  // The fifth line's DEFB 300 does not fit a byte and fails in pass 2, after earlier lines on
  // pages 2 and 1 were encoded; all pages are emptied anyway.
  const SourceLines badInPassTwo =
      SourceOf({" ORG 500", " DEFB 1", " PAGE 1", " DEFB 2", " DEFB 300"});
  EXPECT_FALSE(compiler.Compile(badInPassTwo, log));
  for (int page = 0; page < PageCount; ++page) EXPECT_EQ(compiler.pageSize(page), 0) << page;
  EXPECT_EQ(compiler.origin(), 500) << "origin keeps what ORG set before the failure";
  EXPECT_EQ(Utf8FromCp1251(log.lines.back()), "Строка 5: Ошибка");
  EXPECT_EQ(log.lines.size(), 6u);

  // There are PageCount pages; PAGE 9 is refused in pass 1, so the log stops at the label table
  // step and never reaches code creation.
  const SourceLines badInPassOne = SourceOf({" NOP", " PAGE 9"});
  EXPECT_FALSE(compiler.Compile(badInPassOne, log));
  EXPECT_EQ(Utf8Lines(log.lines), (Lines{"Старт компиляции", "Построение таблицы меток",
                                         "Некорректное значение номера страницы 9",
                                         "Строка 2: Ошибка. Не удалось создать таблицу"}));
}

// zxmirt-asm's "file:line: error:" line is made of these. A line that logs without failing
// (a missing label in DEFS in pass 1, in ENT in pass 2) is not part of a later line's failure.
TEST(CompilerTest, AFailedCompileKeepsItsLineAndWhatThatLineLogged) {
  struct Case {
    const char* name;
    Lines source;
    std::int32_t line;
    Lines messages;
  };
  // In "encoding", ENT makes no bytes, NOP sits at 0 and JR at 1, so the displacement is 500 - (1
  // + 2) = 497, out of range; the message that ENT MISSING logs in pass 2 is not part of that
  // failure.
  const Case cases[] = {
      {"reserved label",
       {" DEFS NOWHERE", "HL NOP", " FROB"},
       2,
       {"Строка 2: Недопустимое имя метки"}},
      {"sizing",
       {" DEFS NOWHERE", " FROB"},
       2,
       {"Мнемоника не найдена", "Строка 2: Ошибка. Не удалось создать таблицу"}},
      {"EQU",
       {" NOP", "AA EQU BB+1", "BB EQU 5"},
       2,
       {"Значение метки с именем BB ещё не определено",
        "Не удалось вычислить результат выражения BB+1",
        "Строка 2: Не удаётся вычислить выражение"}},
      {"encoding",
       {" ENT MISSING", " NOP", " JR 500"},
       3,
       {"Относительный переход не в пределах -128..+127(итоговое значение 497)",
        "Строка 3: Ошибка"}},
      {"encoding without a message", {" DEFB 1", " JP"}, 2, {"Строка 2: Ошибка"}},
      // After the failures, on the same object.
      {"success", {" ENT NOWHERE", " DEFS 1"}, 0, {}},
  };
  // One compiler for every case, so the final success shows that failedLine and the messages are
  // reset.
  MIRTCompiler compiler;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinesLog log;
    const SourceLines source = SourceOf(c.source);
    EXPECT_EQ(compiler.Compile(source, log), c.line == 0);
    EXPECT_EQ(compiler.failedLine(), c.line);
    EXPECT_EQ(Utf8Lines(compiler.failureMessages()), c.messages);
  }
}

// BytesOfHex reads two digits per byte, in order, and drops a trailing odd digit.
TEST(CompilerTest, PageBytesAreReadAsPairsOfHexDigits) {
  EXPECT_EQ(BytesOfHex("00FF7A"), (std::vector<std::uint8_t>{0x00, 0xFF, 0x7A}));
  EXPECT_EQ(BytesOfHex("ABC"), (std::vector<std::uint8_t>{0xAB})) << "a final odd digit is ignored";
  EXPECT_TRUE(BytesOfHex("").empty());
}

// Deriving from StateWithLog gives each test its own state, log, listing and label index by name.
class StatementFrameTest : public ::testing::Test, protected StateWithLog {
 protected:
  // Runs the line splitter and sets the address, giving a line ready for sizing or encoding.
  ListingLine Split(const std::string& source, std::int32_t address = 0) {
    ListingLine line;
    SplitLine(line, source);
    line.address = address;
    return line;
  }
};

// Without a mnemonic nothing is evaluated: the unresolvable NOWHERE stays unread and nothing is
// logged, yet state.currentAddress takes the line's address.
TEST_F(StatementFrameTest, ALineWithoutMnemonicIsEmptyAndEvaluatesNothing) {
  ListingLine line = Split("LABEL", 1234);
  line.operand1.text = "NOWHERE";
  EXPECT_EQ(StatementSize(state, line), 0);
  EXPECT_EQ(EncodeStatement(state, line), "");
  EXPECT_EQ(state.currentAddress, 1234);
  EXPECT_EQ(line.operand1.text, "NOWHERE");
  EXPECT_TRUE(log.lines.empty());
}

// Near misses (a suffix, a dot, a colon) are unknown too: pass 1 returns -1 and logs the message,
// while encoding returns "ERROR" and logs nothing, so the message appears once.
TEST_F(StatementFrameTest, UnknownMnemonicsAreRefusedInPassOneWithAMessage) {
  for (const char* source : {" FOO A", " LDX", " DEFBB 1", " equ1 2", " ent.", " ORG:"}) {
    log.lines.clear();
    ListingLine line = Split(source);
    EXPECT_EQ(StatementSize(state, line), -1) << source;
    EXPECT_EQ(Messages(), Lines{"Мнемоника не найдена"}) << source;
    log.lines.clear();
    ListingLine again = Split(source);
    EXPECT_EQ(EncodeStatement(state, again), "ERROR") << source;
    EXPECT_TRUE(log.lines.empty()) << source;
  }
}

// IndexLabels must follow Append, or Find would not see LABEL (value 40).
TEST_F(StatementFrameTest, EntryReplacesEvaluatedOperandsByTheirDecimalValue) {
  ListingLine labelled;
  labelled.label = "LABEL";
  labelled.value = 40;
  listing.Append(labelled);
  IndexLabels();
  const struct {
    std::string source;
    std::string text1, displacement1, text2;
  } cases[] = {
      {" ENT LABEL+1,$-1", "41", "", "99"},   {" ENT (IX+LABEL),-LABEL", "IX", "40", "-40"},
      {" ENT (IY),#FF", "IY", "0", "255"},    {" ENT HL,NZ", "HL", "", "NZ"},
      {" ENT \"A\",1,2", "\"A\"", "", "1,2"}, {" ENT 70000,\"ab\"", "70000", "", "\"ab\""},
  };
  // At address 100, "$-1" becomes 99 and LABEL+1 becomes 41; indexed forms keep the register as
  // text and move the evaluated offset to displacement ("0" for a bare (IY)); register and
  // condition names, char constants, lists and 70000 stay as written.
  for (const auto& c : cases) {
    ListingLine line = Split(c.source, 100);
    EXPECT_EQ(EncodeStatement(state, line), "") << c.source;
    EXPECT_EQ(line.operand1.text, c.text1) << c.source;
    EXPECT_EQ(line.operand1.displacement, c.displacement1) << c.source;
    EXPECT_EQ(line.operand2.text, c.text2) << c.source;
  }
  EXPECT_TRUE(log.lines.empty());

  // An unknown label leaves its text unchanged and logs two messages, but ENT still encodes to ""
  // and the compile does not fail.
  ListingLine missing = Split(" ENT 1,NOWHERE");
  EXPECT_EQ(EncodeStatement(state, missing), "");
  EXPECT_EQ(missing.operand1.text, "1");
  EXPECT_EQ(missing.operand2.text, "NOWHERE");
  EXPECT_EQ(Messages(), (Lines{"Метка с именем NOWHERE отсутствует",
                               "Не удалось вычислить результат выражения NOWHERE"}));
}

// Sizing PAGE returns PageSwitch(n) and moves pageBase at once (BankWindow for page 6, the origin
// for page 2), while currentPage changes only when the line is encoded.
TEST_F(StatementFrameTest, PageSwitchesTheReceivingPageWhileItIsEncoded) {
  state.origin = 0x8000;
  ListingLine page = Split(" PAGE 6");
  EXPECT_EQ(StatementSize(state, page), PageSwitch(6));
  EXPECT_EQ(state.pageBase, BankWindow);
  EXPECT_EQ(EncodeStatement(state, page), "");
  EXPECT_EQ(state.currentPage, 6);
  ListingLine back = Split(" PAGE 2");
  EXPECT_EQ(StatementSize(state, back), PageSwitch(2));
  EXPECT_EQ(state.pageBase, 0x8000);
  EXPECT_EQ(EncodeStatement(state, back), "");
  EXPECT_EQ(state.currentPage, 2);
}

}  // namespace

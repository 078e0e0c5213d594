/*
 * Tests the data and placement directives DEFB, DEFW, DEFM, DEFS, ORG, PAGE and ENT through the
 * Assemble helper, which runs both passes and exposes page bytes, the listing and the log.
 * Accepted cases compare page 2, where code goes when no PAGE has been given. Rejected cases
 * compare the log after a fixed number of progress lines: 2 when pass 1 fails to build the label
 * table, and 4 when pass 2 fails while generating code. Direct EncodeStatement calls reach pass-2
 * checks that pass 1 would otherwise stop first, and the last test requires pass 1's counted size
 * to equal the bytes pass 2 emits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssemblerTestSupport.h"
#include "LineSplitter.h"
#include "Statement.h"

namespace {

using Lines = std::vector<std::string>;

struct AcceptedCase {
  Lines source;
  std::string page2;  // page 2's bytes as hex
};

TEST(DirectivesTest, DataDirectivesEmitTheirBytes) {
  // Numbers may be decimal, #hex or %binary. A one-character string is its code, and a doubled
  // quote inside one stands for a quote. Worked examples: LABEL at 31 gives DEFB LABEL+1 = 32 =
  // #20; DEFW LATER gives 02 00 followed by the NOP's 00, since LATER is at 2; DEFS "A" reserves
  // 65 zero bytes.
  const AcceptedCase cases[] = {
      {{" DEFB 1,#FF,%101,-1"}, "01FF05FF"},
      {{" defb 1 , 2 ,3"}, "010203"},
      {{" DEFB \"A\""}, "41"},
      {{" DEFB \"a\",\"b\",0"}, "616200"},
      {{" DEFB \"\"\""}, "22"},
      {{" DEFB -128,255"}, "80FF"},
      {{" DEFB 7,"}, "07"},  // an empty second operand is no item
      {{" ORG 31", "LABEL DEFB LABEL+1"}, "20"},
      {{" ORG 10", " DEFB $+1"}, "0B"},
      {{"X EQU 5", " DEFB X"}, "05"},
      {{" DEFB \"A\"+1"}, "42"},
      {{" DEFW #1234,10"}, "34120A00"},
      {{" DEFW 65535,%1"}, "FFFF0100"},
      {{" DEFW \"A\""}, "4100"},
      {{" DEFW \"A\",#1"}, "41000100"},
      {{" ORG 32768", " DEFW $"}, "0080"},
      {{" DEFW LATER", "LATER NOP"}, "020000"},
      {{" DEFM \"Hi\""}, "4869"},
      {{" DEFM \"a;b, c\""}, "613B622C2063"},
      {{" DEFM \"\"\"\""}, "2222"},
      {{" DEFM \"~\""}, "7E"},
      {{" DEFS 3"}, "000000"},
      {{" DEFS 3,#FF"}, "FFFFFF"},
      {{" DEFS 2,-1"}, "FFFF"},
      {{" DEFS 1+1,%1"}, "0101"},
      {{" DEFS 0", " DEFB 9"}, "09"},
      {{" DEFS \"A\""}, std::string(2 * 65, '0')},
      // A count naming a later label reserves nothing in either pass.
      {{" DEFS LATER", "LATER DEFB 1"}, "01"},
      {{" ENT", " ENT 5", " ENT $,HL"}, ""},
      {{"X EQU 5"}, ""},
  };
  for (const auto& c : cases) {
    const Assembly a = Assemble(c.source);
    // On failure the last log line is printed, as it holds the final message.
    EXPECT_TRUE(a.ok) << c.source.back() << ": " << a.log.back();
    EXPECT_EQ(a.PageHex(2), c.page2) << c.source.back();
  }
}

TEST(DirectivesTest, OrgAndPagePlaceTheCode) {
  const Assembly a = Assemble({
      " ORG #8000",
      " DEFB 1",
      " PAGE 0",
      "P0 DEFB 2,3",
      " PAGE 7",
      " DEFW $",
      " PAGE 2",
      " DEFB 4",
      " PAGE 0",
      " DEFB 5",
  });
  ASSERT_TRUE(a.ok) << a.log.back();
  EXPECT_EQ(a.compiler.origin(), 0x8000);
  EXPECT_EQ(a.PageHex(2), "0104");
  EXPECT_EQ(a.PageHex(0), "020305");
  // Pages 0 and 7 both place code from #C000, so DEFW $ on page 7 stores 00 C0 and P0 on page 0 is
  // #C000, while page 2 follows ORG #8000. Returning to a page appends after its earlier bytes,
  // giving 0104 and 020305.
  EXPECT_EQ(a.PageHex(7), "00C0");
  EXPECT_EQ(a.compiler.listing()[3].value, 0xC000);
  // Pages that are never selected stay empty.
  for (int page : {1, 3, 4, 5, 6}) EXPECT_EQ(a.compiler.pageSize(page), 0) << page;
}

TEST(DirectivesTest, EntEvaluatesItsOperandButNeverFails) {
  const Assembly a = Assemble({" ENT NOWHERE"});
  EXPECT_TRUE(a.ok);
  // The unknown label is logged in the same two lines that other directives use, yet the build
  // still ends with "Код создан".
  EXPECT_EQ(a.log.at(4), "Метка с именем NOWHERE отсутствует");
  EXPECT_EQ(a.log.at(5), "Не удалось вычислить результат выражения NOWHERE");
  EXPECT_EQ(a.log.at(6), "Код создан");
}

struct RejectedCase {
  Lines source;
  std::vector<std::string> tail;  // the log from the first line after the progress lines
};

// Each case must fail, the log after the first progressLines entries must match the tail exactly,
// and no bytes may be left on any page.
void ExpectRejected(const std::vector<RejectedCase>& cases, std::size_t progressLines) {
  for (const auto& c : cases) {
    const Assembly a = Assemble(c.source);
    EXPECT_FALSE(a.ok) << c.source.back();
    ASSERT_GE(a.log.size(), progressLines) << c.source.back();
    const std::vector<std::string> tail(a.log.begin() + static_cast<std::ptrdiff_t>(progressLines),
                                        a.log.end());
    EXPECT_EQ(tail, c.tail) << c.source.back();
    EXPECT_EQ(a.TotalBytes(), 0) << c.source.back();
  }
}

const char TableFailed[] = ": Ошибка. Не удалось создать таблицу";

TEST(DirectivesTest, PassOneRejections) {
  const auto line1 = std::string("Строка 1") + TableFailed;
  // 70000-4464 is 65536, one past the largest DEFS count, so expressions are checked by their
  // value. ORG needs a plain in-range number, so a label, 30000+1, $ and an empty operand are each
  // refused and echoed back. PAGE refuses 8, -1, #FF, the EQU X defined later, and IX.
  ExpectRejected(
      {
          {{" DEFM"}, {"Данные после DEFM не являются строкой", line1}},
          {{" DEFM 5"}, {"Данные после DEFM не являются строкой", line1}},
          {{" DEFS -1"}, {"После DEFS некорректеное значение", line1}},
          {{" DEFS 65536"}, {"После DEFS некорректеное значение", line1}},
          {{" DEFS 70000-4464"}, {"После DEFS некорректеное значение", line1}},
          {{" ORG LABEL", "LABEL NOP"},
           {"Некорректное значение адреса начала программы LABEL", line1}},
          {{" ORG 30000+1"}, {"Некорректное значение адреса начала программы 30000+1", line1}},
          {{" ORG 65536"}, {"Некорректное значение адреса начала программы 65536", line1}},
          {{" ORG $"}, {"Некорректное значение адреса начала программы $", line1}},
          {{" ORG"}, {"Некорректное значение адреса начала программы ", line1}},
          {{" PAGE"}, {"Не указан номер требуемой страницы", line1}},
          {{" PAGE 8"}, {"Некорректное значение номера страницы 8", line1}},
          {{" PAGE -1"}, {"Некорректное значение номера страницы -1", line1}},
          {{" PAGE #FF"}, {"Некорректное значение номера страницы #FF", line1}},
          {{" PAGE X", "X EQU 1"}, {"Некорректное значение номера страницы X", line1}},
          {{" PAGE IX"}, {"Некорректное значение номера страницы IX", line1}},
      },
      2);
}

TEST(DirectivesTest, PassTwoRejections) {
  const std::string line1 = "Строка 1: Ошибка";
  const std::string defb =
      "Один или несколько операндов после DEFB не является однобайтным значением";
  const std::string defw =
      "Один или несколько операндов после DEFW не является двухбайтным значением";
  const std::string defm = "Данные после DEFM не являются символьной строкой";
  // DEFB accepts -1 and 255 (see the accepted cases), but DEFW refuses -1 and 65536, and both
  // refuse a two-character string. The missing-label messages echo the operand text, upper-cased
  // for a bare name, as DEFM ab shows AB.
  ExpectRejected(
      {
          {{" DEFB"}, {"После DEFB отсутствуют данные", line1}},
          {{" DEFB \"AB\""}, {defb, line1}},
          {{" DEFB 256"}, {defb, line1}},
          // A list that is not all literals is read as one name.
          {{" DEFB 1,300"},
           {"Метка с именем 1,300 отсутствует", "Не удалось вычислить результат выражения 1,300",
            defb, line1}},
          {{" DEFB \"Я\""},
           {"Метка с именем \"Я\" отсутствует", "Не удалось вычислить результат выражения \"Я\"",
            defb, line1}},
          {{" DEFB LABEL,1", "LABEL NOP"},
           {"Метка с именем LABEL,1 отсутствует",
            "Не удалось вычислить результат выражения LABEL,1", defb, line1}},
          {{" DEFB NOWHERE"},
           {"Метка с именем NOWHERE отсутствует",
            "Не удалось вычислить результат выражения NOWHERE", defb, line1}},
          // The list cuts into two items where pass 1 counted one.
          {{" DEFB \"\"\",1"}, {defb, line1}},
          {{" DEFW"}, {"После DEFW отсутствуют данные", line1}},
          {{" DEFW -1"}, {defw, line1}},
          {{" DEFW 65536"}, {defw, line1}},
          {{" DEFW 1,-1"}, {defw, line1}},
          {{" DEFW \"AB\""}, {defw, line1}},
          {{" DEFW \"\"\",1"}, {defw, line1}},
          {{" DEFM \"\""},
           {"Метка с именем \"\" отсутствует", "Не удалось вычислить результат выражения \"\"",
            defm, line1}},
          {{" DEFM \"ab\",\"cd\""}, {defm, line1}},
          {{" DEFM \"ab\",1"}, {defm, line1}},
          {{" DEFM \"Привет\""},
           {"Метка с именем \"Привет\" отсутствует",
            "Не удалось вычислить результат выражения \"Привет\"", defm, line1}},
          {{" DEFM ab"},
           {"Метка с именем AB отсутствует", "Не удалось вычислить результат выражения AB", defm,
            line1}},
          {{" DEFS"}, {"После DEFS отсутствует операнд", line1}},
          {{" DEFS \"AB\""},
           {"После DEFS операнд должен быть в пределах двухбайтного значения", line1}},
          {{" DEFS HL"},
           {"После DEFS операнд должен быть в пределах двухбайтного значения", line1}},
          {{" DEFS 3,256"},
           {"После DEFS второй операнд должен быть в пределах однобайтного значения, либо "
            "отсутствовать, если память заполняется нулями",
            line1}},
          {{" DEFS 3,\"A\""},
           {"После DEFS второй операнд должен быть в пределах однобайтного значения, либо "
            "отсутствовать, если память заполняется нулями",
            line1}},
          {{" ORG 100,200"}, {"После ORG ожидается только один операнд", line1}},
          {{" ORG \"A\""},
           {"После ORG операнд должен быть в пределах двухбайтного значения", line1}},
      },
      4);
}

TEST(DirectivesTest, CountsThatPassOneCouldNotEvaluateAreCheckedInPassTwo) {
  // A missing label: pass 1 goes on with 0 bytes, pass 2 rejects the line.
  const Assembly missing = Assemble({" DEFS NOWHERE"});
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(
      missing.LogAfterStart(),
      (Lines{
          "Метка с именем NOWHERE отсутствует", "Не удалось вычислить результат выражения NOWHERE",
          "Таблица меток создана", "Старт создания HEX кода", "Метка с именем NOWHERE отсутствует",
          "Не удалось вычислить результат выражения NOWHERE",
          "После DEFS операнд должен быть в пределах двухбайтного значения", "Строка 1: Ошибка"}));
  // An EQU still pending in pass 1 would be worth 5 in pass 2 and move LATER: refused.
  const Assembly pending = Assemble({" DEFS X", "X EQU 5", "LATER NOP"});
  EXPECT_FALSE(pending.ok);
  // By pass 2, X is known to be 5, so no label messages are logged this time, only the DEFS
  // refusal, because the count differs from pass 1's 0.
  EXPECT_EQ(
      pending.LogAfterStart(),
      (Lines{"Значение метки с именем X ещё не определено",
             "Не удалось вычислить результат выражения X", "Таблица меток создана",
             "Старт создания HEX кода", "После DEFS некорректеное значение", "Строка 1: Ошибка"}));
  // A pending EQU worth 0 places nothing either way.
  EXPECT_TRUE(Assemble({" DEFS ZERO", "ZERO EQU 0", " NOP"}).ok);
}

// Pass 1 already refuses these, so only a direct call reaches pass 2's own checks.
TEST(DirectivesTest, PassTwoChecksThatPassOneShadows) {
  const struct {
    std::string source;
    std::string message;
  } cases[] = {
      {" DEFM", "После DEFM не найдена строка символов"},
      {" ORG", "После ORG отсутствует операнд"},
      {" ORG 70000", "Некорректное значение адреса 70000"},
      {" ORG -5", "Некорректное значение адреса -5"},
      {" PAGE", "Не указан номер требуемой страницы"},
      {" PAGE 8", "Некорректное значение номера страницы 8"},
      {" PAGE -1", "Некорректное значение номера страницы -1"},
  };
  for (const auto& c : cases) {
    StateWithLog test;
    ListingLine line;
    SplitLine(line, c.source);
    // Each statement is split into a listing line and encoded against fresh state. The result is
    // the text ERROR, only the pass-2 message is logged, and the page and origin stay at MainPage
    // and 0.
    EXPECT_EQ(EncodeStatement(test.state, line), "ERROR") << c.source;
    EXPECT_EQ(test.Messages(), Lines{c.message}) << c.source;
    EXPECT_EQ(test.state.currentPage, MainPage) << c.source;
    EXPECT_EQ(test.state.origin, 0) << c.source;
  }
}

// Every directive statement pass 2 accepts occupies exactly the bytes pass 1 counted.
TEST(DirectivesTest, PassOneSizeEqualsTheBytesOfPassTwo) {
  const Lines statements = {
      "DEFB 1",       "DEFB 1,2,3",   "DEFB \"A\",\"B\"", "DEFB \"\"\"",   "DEFB \";\"",
      "DEFB $",       "DEFB -1",      "DEFB %1,#2",       "DEFW 1",        "DEFW 1,2,3",
      "DEFW \"A\"",   "DEFW \"A\",1", "DEFW \"\"\"",      "DEFW $",        "DEFW #FFFF",
      "DEFM \"A\"",   "DEFM \"AB\"",  "DEFM \"a,b\"",     "DEFM \"\"\"\"", "DEFM \"a\"b\"",
      "DEFM (\"x\")", "DEFM \"A\",",  "DEFS 0",           "DEFS 1",        "DEFS 3,7",
      "DEFS \"A\"",   "DEFS \"A\",1", "DEFS $-$+2",       "DEFS #10,#FF",  "DEFS (IX+2)",
      "ORG 1",        "ORG #FFFF",    "PAGE 0",           "PAGE 2",        "PAGE 7",
      "ENT 1",        "ENT",          "DEFB NEAR",        "DEFW NEAR",     "DEFS NEAR",
  };
  for (const auto& statement : statements) {
    // NEAR is defined first, so its value 3 is known in both passes. listing()[1] is the
    // statement's own line, and its size is pass 1's count, which ORG, PAGE and ENT must also
    // match by emitting nothing.
    const Assembly a = Assemble({"NEAR EQU 3", " " + statement});
    ASSERT_TRUE(a.ok) << statement << ": " << a.log.back();
    EXPECT_EQ(a.compiler.listing()[1].size, a.TotalBytes()) << statement;
  }
}

}  // namespace

/*
 * Tests FindCompileFindings, which looks at a finished MIRTCompiler together with its source and
 * reports warnings and hints tied to source lines. Each case source is written in UTF-8, converted
 * to Windows-1251, compiled, analysed, and its findings converted back, so the exact Russian texts
 * can be compared. The whole list of findings is compared, so an extra or a missing finding fails
 * the case as much as a wrong text. Further tests require no findings for correct sources, the
 * example programs and the instruction corpus, and require the analysis to leave the compile's
 * pages and log unchanged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AssemblerTestSupport.h"
#include "CompileFindings.h"
#include "Cp1251.h"
#include "InstructionCorpus.h"

namespace {

// A Finding with its text in UTF-8; the defaulted == lets whole vectors be compared in one
// EXPECT_EQ.
struct Found {
  std::int32_t line;
  FindingKind kind;
  std::string text;  // UTF-8
  bool operator==(const Found&) const = default;
};

// gtest finds this overload by argument-dependent lookup and uses it to print Found values in
// failure messages; every kind other than Warning prints as a note.
void PrintTo(const Found& found, std::ostream* out) {
  *out << found.line << (found.kind == FindingKind::Warning ? " warning: " : " note: ")
       << found.text;
}

// The log stays in Windows-1251 as Compile wrote it; only findings are converted.
struct Compiled {
  bool succeeded;
  std::vector<std::string> log;
  std::vector<Found> findings;
};

// `utf8` compiled; the findings in UTF-8.
Compiled CompileAndFind(const std::string& utf8) {
  // FindCompileFindings reads what Compile left in the compiler, so Compile must run first on the
  // same compiler and source objects.
  MIRTCompiler compiler;
  LinesLog log;
  const SourceLines source(Cp1251FromUtf8(utf8));
  // Elements of a braced initializer are evaluated in order, so Compile has run and filled log
  // before log.lines is copied.
  Compiled result{compiler.Compile(source, log), log.lines, {}};
  for (const Finding& finding : FindCompileFindings(compiler, source)) {
    result.findings.push_back({finding.line, finding.kind, Utf8FromCp1251(finding.text)});
  }
  return result;
}

// Short names keep the expected rows of the table below readable.
constexpr FindingKind W = FindingKind::Warning;
constexpr FindingKind H = FindingKind::Hint;

struct Case {
  const char* name;
  const char* source;
  std::vector<Found> findings;
};

// clang-format off
const Case Cases[] = {
    {"forward label in EQU", " ORG 32768\nX EQU LATER\n LD A,X\nLATER NOP\n",
     {{2, W, "Метка LATER определена ниже, в строке 4, по адресу #8002 (32770), но при построении "
             "таблицы меток считается равной 0: X получает значение #0000 (0), а не #8002 (32770)"}}},
    {"forward label in an EQU expression", " ORG 32768\nX EQU END-START\nSTART NOP\nEND NOP\n",
     {{2, W, "Метка END определена ниже, в строке 4, по адресу #8001 (32769), но при построении "
             "таблицы меток считается равной 0: X получает значение #0000 (0), а не #0001 (1)"}}},
    {"forward label in DEFS", " ORG 32768\n DEFS LATER\nLATER NOP\n",
     {{2, W, "Метка LATER определена ниже, в строке 3, по адресу #8000 (32768), но при построении "
             "таблицы меток считается равной 0: DEFS отводит байтов: 0, а не 32768"}}},
    {"forward label stops DEFS in pass 1", " ORG 32768\n DEFS LATER-32768\nLATER NOP\n",
     {{2, H, "Метка LATER определена ниже, в строке 3, и при построении таблицы меток считается "
             "равной 0"}}},
    {"label twice", " ORG 32768\nL1 NOP\nL1 RET\n",
     {{3, W, "Метка L1 уже определена в строке 2: все ссылки на неё получают значение той строки, "
             "#8000 (32768)"}}},
    {"label twice in other case", "Ball EQU 3\n ORG 32768\n CALL Ball\nBALL: RET\n",
     {{4, W, "Метка BALL уже определена в строке 1 как Ball: регистр букв в именах меток не "
             "различается, и все ссылки на неё получают значение той строки, #0003 (3)"}}},
    {"second ORG after code", " ORG 32768\nSTART JP NEXT\n ORG 40000\nNEXT RET\n",
     {{3, W, "ORG не переносит код, уже размещённый на странице 2 (байтов: 3): вся страница 2 "
             "загружается с адреса #9C40 (40000), последнего ORG; адреса меток не совпадают с "
             "местом их байтов: START = #8000 (32768), а байты на #9C40"}}},
    {"ENT of another label", " ORG 32768\n NOP\nSTART RET\n ENT START\n",
     {{4, W, "ENT не задаёт адрес запуска: программа запускается с адреса ORG, #8000 (32768)"}}},
    {"ENT of a missing label", " ORG 32768\n RET\n ENT nosuch\n",
     {{3, W, "Метки nosuch нет, но ENT этого не проверяет и компиляция успешна; ENT не задаёт "
             "адрес запуска: программа запускается с адреса ORG, #8000 (32768)"}}},
    {"PAGE 5 with bytes", " ORG 32768\n RET\n PAGE 5\n DEFB 1,2,3\n PAGE 1\n DEFB 4\n",
     {{3, W, "Страницу 5 (байтов: 3) не записывает ни один вывод: ни код, ни TAP, ни снимки SNA и "
             "Z80"}}},
    {"page 2 past #FFFF", " ORG 65530\n NOP\n DEFS 10\n",
     {{3, W, "Код страницы 2 с адреса #FFFA (65530) (байтов: 11) выходит за #FFFF, до #10004: "
             "байты после #FFFF не попадут в память"}}},
    {"byte out of range", " ORG 32768\n LD A,256\n",
     {{2, H, "Значение 256 не помещается в байт: здесь допустимы числа от -128 до 255"}}},
    {"word out of range", " ORG 32768\n JP 70000\n",
     {{2, H, "Значение 70000 не помещается в два байта: здесь допустимы числа от 0 до 65535"}}},
    {"operand form missing", " ORG 32768\n OUT (C),0\n",
     {{2, H, "У команды OUT нет формы с операндами (C),0"}}},
    {"label in a DEFB list", " ORG 32768\n DEFB 1,later\nLATER NOP\n",
     {{2, H, "Список после DEFB принимает только числа и символы, а later — метка или выражение; "
             "метка или выражение допустимы, только когда это весь операнд"}}},
    {"$FF", " ORG 32768\n LD A,$FF\n",
     {{2, H, "$FF читается здесь как имя метки, а не как число: шестнадцатеричное число пишется "
             "#FF"}}},
    {"0x10", " ORG 32768\n LD A,0x10\n",
     {{2, H, "0x10 читается здесь как имя метки, а не как число: шестнадцатеричное число пишется "
             "#10"}}},
    {"10h", " ORG 32768\n LD A,10h+1\n",
     {{2, H, "10h читается здесь как имя метки, а не как число: шестнадцатеричное число пишется "
             "#10"}}},
};
// clang-format on

TEST(CompileFindingsTest, EachFindingNamesItsLineAndSaysWhatHappens) {
  // Example from the first case: ORG 32768, an EQU that makes no bytes and the two-byte LD A,X put
  // LATER at 32768 + 2 = #8002, the address the warning must quote; in "page 2 past #FFFF", 1 NOP
  // byte plus 10 DEFS bytes from 65530 end at 65540 = #10004.
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CompileAndFind(c.source).findings, c.findings);
  }
}

// Nothing is found where nothing is wrong: a whole label on a list line, ENT of the start,
// a label used before and after, PAGE 5 without bytes, page 2 ending at #FFFF exactly.
TEST(CompileFindingsTest, CorrectSourcesHaveNoFindings) {
  // The last source puts bytes on page 0 and sets ORG before page 2 holds any, which must not
  // count as an ORG after code.
  const char* const sources[] = {
      " ORG 32768\nSTART NOP\n ENT START\n DEFB LATER\nLATER EQU 7\n DEFW START\n",
      " ORG 32768\nA1 NOP\n JP A1\n JP B1\nB1 RET\nX EQU B1-A1\n DEFS X\n",
      " ORG 32768\n PAGE 5\n PAGE 2\n RET\n",
      " ORG 65534\n NOP\n NOP\n",
      " PAGE 0\n DEFB 1\n PAGE 2\n ORG 32768\n RET\n",
  };
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    const Compiled compiled = CompileAndFind(source);
    EXPECT_TRUE(compiled.succeeded);
    EXPECT_EQ(compiled.findings, std::vector<Found>{});
  }
}

TEST(CompileFindingsTest, ExamplesAndTheInstructionCorpusHaveNoFindings) {
  // The examples are read as raw bytes and passed to SourceLines without conversion; ASSERT stops
  // the test if one fails to compile, since findings on a failed compile are not what is checked.
  for (const char* name : {"border.asm", "hello.asm", "z80demo.asm"}) {
    SCOPED_TRACE(name);
    std::ifstream file(std::string(ZXMIRT_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    MIRTCompiler compiler;
    LinesLog log;
    const SourceLines source(text.str());
    ASSERT_TRUE(compiler.Compile(source, log));
    EXPECT_TRUE(FindCompileFindings(compiler, source).empty());
  }
  // The corpus is compiled as one source through SourceOf; it must both compile and give no
  // findings.
  const InstructionCorpus corpus;
  MIRTCompiler compiler;
  LinesLog log;
  const SourceLines source = SourceOf(corpus.SourceLines());
  ASSERT_TRUE(compiler.Compile(source, log));
  EXPECT_TRUE(FindCompileFindings(compiler, source).empty());
}

// The analysis reads the compile's records only: the log and the pages stay as they were.
TEST(CompileFindingsTest, FindingChangesNothingTheCompileMade) {
  // Each case is rerun with snapshots of every page taken before the analysis and compared after
  // it.
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    MIRTCompiler compiler;
    LinesLog log;
    const SourceLines source(Cp1251FromUtf8(c.source));
    const bool succeeded = compiler.Compile(source, log);
    std::vector<std::vector<std::uint8_t>> pages;
    for (int page = 0; page < PageCount; ++page) pages.push_back(compiler.pageBytes(page));
    FindCompileFindings(compiler, source);
    // failedLine is 0 exactly when the compile succeeded.
    EXPECT_EQ(compiler.failedLine() == 0, succeeded);
    for (int page = 0; page < PageCount; ++page) EXPECT_EQ(compiler.pageBytes(page), pages[page]);
    // A second compile on a fresh compiler gives the log the first one must match.
    MIRTCompiler again;
    LinesLog againLog;
    again.Compile(source, againLog);
    EXPECT_EQ(log.lines, againLog.lines);
  }
}

}  // namespace

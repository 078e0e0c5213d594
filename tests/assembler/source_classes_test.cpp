// The classes the editor colours a line by. Each case draws a line's classes as a mask, one
// letter under each character: L label, M mnemonic, D directive, R register, N number,
// S string, C comment, X rejected, a space for no class (trailing spaces left off).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssemblerTestSupport.h"
#include "CaseFixtures.h"
#include "InstructionCorpus.h"
#include "SourceClasses.h"

namespace {

// The letter of each SourceClass, in the order of the enum.
constexpr char Letters[] = "LMDRNSCX";

char Letter(SourceClass kind) { return Letters[static_cast<int>(kind)]; }

// The mask of a line written in UTF-8; '!' where two spans overlap or a span leaves the line.
std::string Mask(const std::string& utf8Line) {
  const std::string line = Cp(utf8Line);
  std::vector<SourceSpan> spans;
  ClassifySourceLine(line, spans);
  std::string mask(line.size(), ' ');
  std::size_t previousEnd = 0;
  for (const SourceSpan& span : spans) {
    if (span.begin < previousEnd || span.begin + span.length > line.size() || span.length == 0) {
      return "!";
    }
    for (std::size_t i = span.begin; i < span.begin + span.length; ++i) mask[i] = Letter(span.kind);
    previousEnd = span.begin + span.length;
  }
  return mask.substr(0, mask.find_last_not_of(' ') + 1);
}

bool MarksRejected(const std::string& utf8Line) {
  return Mask(utf8Line).find('X') != std::string::npos;
}

TEST(SourceClassesTest, ClassesEveryPartOfALine) {
  const struct {
    const char* line;
    const char* mask;
  } cases[] = {
      {"LOOP: ld a,(ix+5) ; next", "LLLL  MM R  RR N  CCCCCC"},
      {"\tJP (HL)", " MM  RR"},
      {"LOOP:NOP", "LLLL MMM"},
      {"LOOP\tDJNZ\tLOOP\t;x", "LLLL MMMM      CC"},
      {"SIZE EQU 10", "LLLL DDD NN"},
      {"МЕТКА NOP ; Старт", "LLLLL MMM CCCCCCC"},
      // An instruction written from column 1 is a label to the assembler.
      {"NOP", "LLL"},
      {"", ""},
      {";comment", "CCCCCCCC"},
      {"; \"not a string\"", "CCCCCCCCCCCCCCCC"},
      // Strings and character constants, with the comment's and the operands' separators
      // inside them.
      {" DEFB 1,#FF,%101,\"A\" ; data", " DDDD N NNN NNNN SSS CCCCCC"},
      {" DEFM \"a;b,c\" ; real", " DDDD SSSSSSS CCCCCC"},
      {" LD A,\";\"", " MM R SSS"},
      {" CP \",\"", " MM SSS"},
      // An unclosed quote runs to the end: no comment after it, and no string.
      {" DEFM \"abc ; no comment", " DDDD"},
      // Quoted text the dialect does not take as a string.
      {" DEFM \"Привет\"", " DDDD"},
      {" DEFM \"\"", " DDDD"},
      // Index registers, displacements and names that only begin like them.
      {" LD (IY-3),B", " MM  RR N  R"},
      {" LD (IX),A", " MM  RR  R"},
      {" INC (IX-128)", " MMM  RR NNN"},
      {" BIT 3,(IX+2)", " MMM N  RR N"},
      {" LD A,IXH", " MM R"},
      {" EX AF,AF'", " MM RR RRR"},
      {" JR NZ,LOOP", " MM RR"},
      {" ld b,c", " MM R R"},
      // Numbers as the evaluator reads them, in either case; what it reads as a name is none.
      {" LD HL,#c000+%1010-65535", " MM RR NNNNN NNNNN NNNNN"},
      {" defw #ffff,%1", " DDDD NNNNN NN"},
      {" LD HL,#12345+$FF+99999999999", " MM RR"},
      {" JP $+3", " MM   N"},
      {" RST 56", " MMM NN"},
      // Lines pass 1 refuses whatever labels the source defines.
      {" FOO A", " XXX R"},
      {" ADD SP,BC", " XXX RR RR"},
      {" SBC HL,IX", " XXX RR RR"},
      {" LD BC,(IX+1)", " XX RR  RR N"},
      {"A NOP", "X MMM"},
      // A name that some label could bear is not refused.
      {" LD HL,NOWHERE", " MM RR"},
  };
  for (const auto& c : cases) EXPECT_EQ(Mask(c.line), c.mask) << c.line;
}

// The marks agree with the assembler: no statement it accepts is marked, and every statement
// marked is one that pass 1 refuses.
TEST(SourceClassesTest, MarksOnlyWhatPassOneRefuses) {
  const InstructionCorpus corpus;
  for (const std::string& statement : corpus.Statements()) {
    EXPECT_FALSE(MarksRejected(" " + statement)) << statement;
  }
  for (const FixtureCase& c : ReadFixture("instructions.asm")) {
    EXPECT_FALSE(MarksRejected(" " + c.source)) << "instructions.asm:" << c.fileLine;
  }
  int marked = 0;
  for (const FixtureCase& c : ReadFixture("instruction_errors.asm")) {
    if (!MarksRejected(" " + c.source)) continue;
    ++marked;
    EXPECT_TRUE(IsFirstPassRejection(c)) << "instruction_errors.asm:" << c.fileLine;
  }
  EXPECT_GE(marked, 10);
}

}  // namespace

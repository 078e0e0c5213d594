// The listing keeps a small record a line and splits a line again when it is asked for whole:
// the line it gives back is the one pass 1 left, with what pass 1 rewrote of the split texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssemblerTestSupport.h"

namespace {

TEST(ListingTest, ALineSplitAgainIsTheLinePassOneLeft) {
  const struct {
    std::vector<std::string> source;
    std::size_t line;
    std::string operand1, operand2, hex;
    bool settled;
  } cases[] = {
      // A list is put back together at its first comma.
      {{" DEFB 1,2,3"}, 0, "1,2,3", "", "", false},
      {{" DEFW #10, 2"}, 0, "#10,2", "", "", false},
      // A DEFS count becomes its number: pass 2 must not evaluate it again with later labels.
      {{" DEFS 1+2,7"}, 0, "3", "7", "", true},
      // Pass 2 then evaluates the number, which is settled.
      {{" DEFS LATER", "LATER NOP"}, 0, "0", "", "", true},
      {{" DEFS (IX+3)"}, 0, "3", "", "", true},
      // A settled displacement keeps the byte pass 2 writes without evaluating again.
      {{"DISP EQU 2", " LD (IX+DISP),A"}, 1, "IX", "A", "02", true},
      {{" LD (IY-1),A"}, 0, "IY", "A", "FF", true},
      // Nothing rewritten: the texts as split.
      {{" LD HL,LATER", "LATER NOP"}, 0, "HL", "LATER", "", false},
  };
  for (const auto& c : cases) {
    const Assembly a = Assemble(c.source);
    ASSERT_TRUE(a.ok) << c.source[c.line];
    const ListingLine line = a.compiler.listing().Line(c.line);
    EXPECT_EQ(line.operand1.text, c.operand1) << c.source[c.line];
    EXPECT_EQ(line.operand2.text, c.operand2) << c.source[c.line];
    EXPECT_EQ(line.operand1.settled, c.settled) << c.source[c.line];
    if (!c.hex.empty()) {
      EXPECT_EQ(line.operand1.hex, c.hex) << c.source[c.line];
    }
    EXPECT_EQ(line.lineNumber, static_cast<int>(c.line) + 1);
  }
}

TEST(ListingTest, TheLineAFailedPassStoppedAtIsKeptAsThePassLeftIt) {
  // Pass 2 writes an evaluated operand as its number before the encoder refuses the line.
  const Assembly a = Assemble({"V EQU 300", " LD A,V+1"});
  ASSERT_FALSE(a.ok);
  const ListingLine line = a.compiler.listing().Line(1);
  EXPECT_EQ(line.operand2.text, "301");
  EXPECT_EQ(line.operand2.value, 301);
}

}  // namespace

// Pass-1 sizes of instructions, read from the raw operand texts before anything is evaluated,
// including forms that pass 2 then rejects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssemblerTestSupport.h"
#include "LabelTable.h"

namespace {

struct SizeCase {
  const char* statement;
  int size;
};

// The statement stands on line 2; LATER labels line 3, so it is a forward reference.
constexpr SizeCase SizeCases[] = {
    // LD A: a parenthesised expression is an address; (BC) and (DE) are one byte.
    {"LD A,LATER", 2},
    {"LD A,LATER+1", 2},
    {"LD A,NOWHERE", 1},
    {"LD A,(1234)", 3},
    {"LD A,(LATER)", 3},
    {"LD A,(BC)", 1},
    {"LD A,(IX+1)", 3},
    {"LD A,I", 2},
    {"LD A,R", 2},
    {"LD A,\"A\"", 2},
    {"LD A,-1", 2},
    {"LD A,B", 1},
    // Other registers: a parenthesised operand that is no index counts one byte.
    {"LD B,(IY-2)", 3},
    {"LD B,(5)", 1},
    {"LD B,(HL)", 1},
    {"LD C,5", 2},
    {"LD L,\"A\"", 2},
    {"LD H,E", 1},
    // SP, the pointer forms and I, R.
    {"LD SP,IX", 2},
    {"LD SP,IY", 2},
    {"LD SP,HL", 1},
    {"LD SP,1234", 3},
    {"LD SP,(1234)", 4},
    {"LD (BC),A", 1},
    {"LD (HL),A", 1},
    {"LD I,A", 2},
    {"LD R,A", 2},
    {"LD (HL),5", 2},
    {"LD (HL),\"A\"", 2},
    {"LD (HL),B", 1},
    // Words and addresses.
    {"LD HL,1234", 3},
    {"LD BC,LATER", 3},
    {"LD IX,1234", 4},
    {"LD HL,\"A\"", 3},
    {"LD (1234),A", 3},
    {"LD (1234),HL", 3},
    {"LD (1234),BC", 4},
    {"LD (LATER),IY", 4},
    {"LD HL,(1234)", 3},
    {"LD DE,(1234)", 4},
    {"LD IX,(1234)", 4},
    {"LD (IX+1),5", 4},
    {"LD (IX+1),\"A\"", 4},
    {"LD (IX+1),B", 3},
    // 8-bit arithmetic and logic.
    {"ADD A,(IX+1)", 3},
    {"ADD A,-1", 2},
    {"ADD A,\"A\"", 2},
    {"ADD A,LATER", 2},
    {"ADD A,B", 1},
    {"ADD A", 1},
    {"ADD HL,BC", 1},
    {"ADD IX,BC", 2},
    {"ADC A,5", 2},
    {"ADC HL,BC", 2},
    {"SBC A,\"A\"", 2},
    {"SBC A,(IY+1)", 3},
    {"SBC A,C", 1},
    {"SBC HL,HL", 2},
    {"SBC HL,SP", 2},
    {"AND (IX+1)", 3},
    {"CP 5", 2},
    {"CP (HL)", 1},
    {"SUB (IX+1)", 3},
    {"XOR B", 1},
    {"OR IX", 3},
    {"OR (IY+1)", 3},
    {"OR \"A\"", 2},
    {"INC IX", 2},
    {"INC (IX+1)", 3},
    {"INC HL", 1},
    {"DEC (HL)", 1},
    // Exchanges, stack, jumps.
    {"EX (SP),IX", 2},
    {"EX DE,HL", 1},
    {"PUSH IY", 2},
    {"POP AF", 1},
    {"JP (HL)", 1},
    {"JP (IX)", 2},
    {"JP (1234)", 3},
    {"JP NZ,1234", 3},
    {"JP \"A\"", 3},
    {"JR LATER", 2},
    {"DJNZ LATER", 2},
    {"CALL LATER", 3},
    {"RET", 1},
    {"RST 56", 1},
    // Rotates, bits, input and output, control.
    {"BIT 3,(IX+2)", 4},
    {"BIT 3,(HL)", 2},
    {"SET 0,A", 2},
    {"RL (IY+0)", 4},
    {"RL B", 2},
    {"IN A,(C)", 2},
    {"OUT (254),A", 2},
    {"IM 1", 2},
    {"NEG", 2},
    {"RETI", 2},
    {"LDIR", 2},
    {"NOP", 1},
    {"EXX", 1},
    {"RLD", 2},
};

TEST(InstructionSizesTest, PassOneCountsFromTheRawOperands) {
  for (const auto& c : SizeCases) {
    StateWithLog a;
    const SourceLines source =
        SourceOf({" ORG 32768", std::string(" ") + c.statement, "LATER NOP"});
    ASSERT_TRUE(BuildLabelTable(source, a.state)) << c.statement;
    EXPECT_EQ(a.listing[1].size, c.size) << c.statement;
    EXPECT_TRUE(a.log.lines.empty()) << c.statement;
  }
}

}  // namespace

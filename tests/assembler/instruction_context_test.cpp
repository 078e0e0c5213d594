// Instructions in whole programs: labels and EQU values as operands, and the addresses
// that follow a statement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssemblerTestSupport.h"

namespace {

struct Program {
  bool ok;
  std::vector<std::uint8_t> page2;
  std::vector<std::string> log;  // UTF-8
};

// Collects every byte of the main page, with no origin offset, so index 0 is the first byte
// placed.
Program Assemble(const std::vector<std::string>& lines) {
  MIRTCompiler compiler;
  LinesLog log;
  const SourceLines source = SourceOf(lines);
  Program out{compiler.Compile(source, log), {}, Utf8Lines(log.lines)};
  for (int i = 0; i < compiler.pageSize(MainPage); ++i) {
    out.page2.push_back(compiler.pageByte(MainPage, i));
  }
  return out;
}

// Pass-2 failures always follow these four fixed lines; the tail supplies the rest.
std::vector<std::string> PassTwoFailure(const std::vector<std::string>& tail) {
  std::vector<std::string> log = {"Старт компиляции", "Построение таблицы меток",
                                  "Таблица меток создана", "Старт создания HEX кода"};
  log.insert(log.end(), tail.begin(), tail.end());
  return log;
}

// LATER falls at 6 after 3E 06, 3E 07, 18 00. DISP+255 is 127 (7F), and DJNZ at 13 jumps 6-15 = -9
// (F7). DISP+135 is bit 7 (CB 7E), and DISP+136 is RST 8 (CF).
TEST(InstructionContextTest, LabelsAndConstantsAsOperands) {
  const Program p = Assemble({
      " ORG 0",
      " LD A,LATER",  // forward reference: 2 bytes in pass 1, the value in pass 2
      " LD A,LATER+1",
      " JR LATER",
      "LATER NOP",
      "DISP EQU -128",
      " LD A,(IX+DISP)",
      " LD (IY+DISP+255),B",
      " DJNZ LATER",
      " JP LATER",
      " CALL NZ,LATER",
      " BIT DISP+135,(HL)",
      " RST DISP+136",
  });
  ASSERT_TRUE(p.ok) << p.log.back();
  EXPECT_EQ(p.page2, (std::vector<std::uint8_t>{
                         0x3E, 0x06, 0x3E, 0x07, 0x18, 0x00, 0x00,  // up to LATER
                         0xDD, 0x7E, 0x80, 0xFD, 0x70, 0x7F,        // displacements
                         0x10, 0xF7, 0xC3, 0x06, 0x00, 0xC4, 0x06, 0x00, 0xCB, 0x7E, 0xCF}));
}

// A one-character word takes two bytes (21 41 00), so NEXT lands at 32774 = 0x8006 and JP encodes
// 06 80.
TEST(InstructionContextTest, AWordWrittenAsACharacterKeepsTheAddressesThatFollow) {
  const Program p = Assemble({" ORG 32768", " LD HL,\"A\"", " LD (\"B\"),A", "NEXT JP NEXT"});
  ASSERT_TRUE(p.ok) << p.log.back();
  EXPECT_EQ(p.page2,
            (std::vector<std::uint8_t>{0x21, 0x41, 0x00, 0x32, 0x42, 0x00, 0xC3, 0x06, 0x80}));
}

// JR ends at 32897, so BACK at 32768 gives -129. DJNZ ends at 32770 and AHEAD is 32898, which
// gives +128, reported with a different message. In fits, the offsets are 32768-32896 = -128 (80)
// and 33025-32898 = 127 (7F).
TEST(InstructionContextTest, RelativeJumpsToLabelsAtTheEndsOfTheirRange) {
  const Program back = Assemble({" ORG 32768", "BACK DEFS 127", " JR BACK"});
  EXPECT_EQ(back.log, PassTwoFailure({"Относительный переход не в пределах -128..+127"
                                      "(итоговое значение -129)",
                                      "Строка 3: Ошибка"}));
  const Program ahead = Assemble({" ORG 32768", " DJNZ AHEAD", " DEFS 128", "AHEAD NOP"});
  EXPECT_EQ(ahead.log, PassTwoFailure({"Значение адреса перехода вне допустимого значения",
                                       "Строка 2: Ошибка"}));
  const Program fits = Assemble(
      {" ORG 32768", "BACK DEFS 126", " JR NC,BACK", " JR C,AHEAD", " DEFS 127", "AHEAD NOP"});
  ASSERT_TRUE(fits.ok) << fits.log.back();
  EXPECT_EQ(fits.page2[126], 0x30);
  EXPECT_EQ(fits.page2[127], 0x80);
  EXPECT_EQ(fits.page2[128], 0x38);
  EXPECT_EQ(fits.page2[129], 0x7F);
}

// Pass 1 cannot read X+5 as a value while X is negative, so it counts LD A,X+5 as one byte;
// pass 2 finds the byte 2. Writing two bytes would move every later label by one.
TEST(InstructionContextTest, AStatementLongerThanPassOneCountedIsRejected) {
  // "70000-69999" is 1, but 70000 is a literal above 65535. Y and JP Y make a later address that
  // depends on the counted length.
  for (const std::string statement : {" LD A,X+5", " CP X+5", " LD (HL),X+5", " LD A,(X+5)",
                                      " LD (IX+0),X+5", " AND 70000-69999"}) {
    const Program p = Assemble({"X EQU -3", statement, "Y NOP", " JP Y"});
    EXPECT_EQ(p.log, PassTwoFailure({"Длина команды не совпадает с рассчитанной при построении "
                                     "таблицы меток",
                                     "Строка 2: Ошибка"}))
        << statement;
    EXPECT_TRUE(p.page2.empty()) << statement;
  }
}

// JR LOOP is 18 FE (back 2). JP encodes C000, so code after PAGE 1 is addressed from 49152.
TEST(InstructionContextTest, CodeInAnotherPageJumpsWithinItsWindow) {
  MIRTCompiler compiler;
  LinesLog log;
  const SourceLines source = SourceOf({" PAGE 1", "LOOP JR LOOP", " JP LOOP"});
  ASSERT_TRUE(compiler.Compile(source, log));
  ASSERT_EQ(compiler.pageSize(1), 5);
  const std::vector<std::uint8_t> bytes = {compiler.pageByte(1, 0), compiler.pageByte(1, 1),
                                           compiler.pageByte(1, 2), compiler.pageByte(1, 3),
                                           compiler.pageByte(1, 4)};
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x18, 0xFE, 0xC3, 0x00, 0xC0}));
}

}  // namespace

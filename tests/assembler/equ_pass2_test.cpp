// Pass 2 of EQU lines: the expression's final value, whether pass 2 evaluates it again (it names
// a later line) or takes pass 1's value (it names earlier lines only). Pass 2 writes that value in
// decimal in place of the expression, which the listing, split from the source, no longer keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssemblerTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// Operand 1 of listing line i as pass 2 encodes it: the expression's text replaced by its final
// value in decimal, or left as written when it has none.
ListingLine AsEncoded(const Listing& listing, std::size_t i) {
  ListingLine line = listing.Line(i);
  if (listing[i].operand1Value != NoValue) {
    line.operand1.ExpressionText() = std::to_string(listing[i].operand1Value);
  }
  return line;
}

TEST(EquPass2Test, TheExpressionTextEndsAsTheFinalValue) {
  const struct {
    Lines source;
    int equLine;  // 0-based
    std::string text;
    int value;  // the line's value, fixed by pass 1
  } cases[] = {
      {{"LB NOP", "LA EQU LB+1"}, 1, "1", 1},
      {{" NOP", "LA EQU $+2"}, 1, "3", 3},
      {{"LA EQU 7-2"}, 0, "5", 5},
      {{"LC EQU 3", "LD EQU LC+LC"}, 1, "6", 6},
      // A later ordinary label counts as 0 in pass 1 and has its address in pass 2.
      {{"LA EQU LATER+1", " NOP", "LATER NOP"}, 0, "2", 1},
      {{"LE EQU 4", "LA EQU LE+LATER", " NOP", "LATER NOP"}, 1, "5", 4},
      // A value equal to NoValue leaves the text as written, in either way.
      {{"LA EQU 1-65538"}, 0, "1-65538", -65537},
      {{"LB NOP", "LA EQU LB-65537"}, 1, "LB-65537", -65537},
      // An indexed operand: its displacement is what is evaluated and rewritten.
      {{"LB EQU 2", "LA EQU (IX+LB)"}, 1, "IX", 2},
  };
  for (const auto& c : cases) {
    const Assembly a = Assemble(c.source);
    ASSERT_TRUE(a.ok) << c.source[c.equLine];
    const ListingLine line = AsEncoded(a.compiler.listing(), static_cast<std::size_t>(c.equLine));
    EXPECT_EQ(line.operand1.text, c.text) << c.source[c.equLine];
    if (line.operand1.indexed) {
      EXPECT_EQ(line.operand1.displacement, "2") << c.source[c.equLine];
    }
    EXPECT_EQ(line.value, c.value) << c.source[c.equLine];
  }
}

TEST(EquPass2Test, ALaterLabelThatBecomesUnusableIsReportedInPass2) {
  // FAR's address is 65536, which reads as a label still pending: pass 1 saw FAR as 0, pass 2
  // evaluates again and says so, and the EQU line itself is not an error.
  const Assembly a = Assemble({"LA EQU FAR", " ORG 65535", " NOP", "FAR NOP"});
  ASSERT_TRUE(a.ok);
  const Lines expected = {"Таблица меток создана", "Старт создания HEX кода",
                          "Значение метки с именем FAR ещё не определено",
                          "Не удалось вычислить результат выражения FAR"};
  const Lines log = a.LogAfterStart();
  ASSERT_GE(log.size(), expected.size());
  EXPECT_EQ(Lines(log.begin(), log.begin() + 4), expected);
  EXPECT_EQ(AsEncoded(a.compiler.listing(), 0).operand1.text, "FAR");
}

}  // namespace

/*
 * Checks BuildCode, whose file is page 2's bytes alone: origin, other pages and length leave it
 * unchanged, and it gives no warning or error for these inputs.
 */
#include <gtest/gtest.h>

#include "OutputImages.h"
#include "PagesCompiler.h"

namespace {

TEST(CodeImage, IsPageTwoAloneWhateverTheOriginAndTheOtherPages) {
  // 0 and 0xFFFF are the lowest and highest 16-bit origins.
  for (const std::int32_t origin : {0, 0x8000, 0xFFFF}) {
    PagesCompiler compiler;
    compiler.Origin(origin).Page(2, {0x3E, 0x01, 0xC9});
    for (const int n : {0, 1, 3, 4, 5, 6, 7}) {
      compiler.Fill(n, 5, static_cast<std::uint8_t>(0xE0 + n));
    }
    const OutputImage image = BuildCode(compiler);
    EXPECT_EQ(image.bytes, Hex("3E 01 C9")) << "origin " << origin;
    EXPECT_TRUE(image.warnings.empty());
    EXPECT_TRUE(image.error.empty());
  }
}

TEST(CodeImage, EmptyPageTwoGivesAnEmptyFile) {
  const OutputImage image = BuildCode(PagesCompiler().Origin(0x8000).Fill(3, 20, 0x11));
  EXPECT_TRUE(image.bytes.empty());
  EXPECT_TRUE(image.error.empty());
}

// No length limit: code running past #FFFF is written whole.
TEST(CodeImage, CodeRunningPastTheTopOfMemoryIsWrittenWhole) {
  // From 0xFF00, 70000 bytes end 69744 bytes past 0xFFFF; byte i holds (7 + i) & 0xFF.
  const PagesCompiler compiler = PagesCompiler().Origin(0xFF00).Ramp(2, 70000, 7);
  const OutputImage image = BuildCode(compiler);
  ASSERT_EQ(image.bytes.size(), 70000u);
  EXPECT_EQ(image.bytes.front(), 7);
  EXPECT_EQ(image.bytes[69999], static_cast<std::uint8_t>(7 + 69999));
  EXPECT_TRUE(image.error.empty());
}

}  // namespace

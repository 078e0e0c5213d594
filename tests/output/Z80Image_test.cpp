/*
 * Checks the .z80 writer at fixed offsets of the version 3 format. The main header's PC word is
 * zero, the extra-header length is 54, and the extra header carries the start PC, the hardware
 * mode and the paging port for each model. BuildZ80 must also raise exactly the warnings BuildSNA
 * raises for the same compiler and model.
 */
#include <gtest/gtest.h>

#include <string>

#include "OutputImages.h"
#include "PagesCompiler.h"

namespace {

// Header fields of the format, by their offsets in the file.
constexpr std::size_t HeaderPc = 6;
// The extra header's length word sits right after the 30-byte main header, so the extra header's
// own fields start at 32.
constexpr std::size_t ExtraHeaderLength = 30;
constexpr std::size_t ExtraHeaderPc = 32;
constexpr std::size_t HardwareMode = 34;
// This byte holds the value for the 128K paging port: 0x10 in the 128K case, 0 in the 48K case.
constexpr std::size_t PagingPort = 35;

int Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

TEST(Z80Image, IsAVersion3FileNamingTheModelWithPcAndPagingOfTheSnapshot) {
  const PagesCompiler compiler = PagesCompiler().Origin(0x8000).Page(2, {0xC9});
  struct Case {
    bool model48K;
    int hardwareMode;  // in version 3 files: 0 a 48K, 4 a 128K Spectrum
    int port;
  };
  for (const Case c : {Case{true, 0, 0x00}, Case{false, 4, 0x10}}) {
    SCOPED_TRACE(c.model48K ? "48K" : "128K");
    const OutputImage image = BuildZ80(compiler, c.model48K);
    ASSERT_EQ(image.error, "");
    // The 86 header bytes (30 + 2 + 54) plus at least two more, so every offset read below exists.
    ASSERT_GT(image.bytes.size(), 87u);
    EXPECT_EQ(Word(image.bytes, HeaderPc), 0) << "PC 0 here: the extra header follows";
    EXPECT_EQ(Word(image.bytes, ExtraHeaderLength), 54) << "version 3";
    EXPECT_EQ(Word(image.bytes, ExtraHeaderPc), 0x8000);
    EXPECT_EQ(image.bytes[HardwareMode], c.hardwareMode);
    EXPECT_EQ(image.bytes[PagingPort], c.port);
    // A second build must give the identical file.
    EXPECT_EQ(BuildZ80(compiler, c.model48K).bytes, image.bytes) << "the same file every time";
  }
}

// The .z80 is built from the same machine as the .sna, so it warns about the same cuts.
TEST(Z80Image, WarnsAsTheSnapshotOfItsModelDoes) {
  const PagesCompiler cases[] = {
      PagesCompiler().Origin(0x8000).Page(2, {0xC9}),
      PagesCompiler().Origin(0x0000).Ramp(2, 0x4010),
      PagesCompiler().Origin(0xBFFF).Ramp(2, 0x4002).Fill(0, 0x4001, 0xB0),
      PagesCompiler().Origin(0x8000).Fill(3, 20000, 0x33).Fill(7, 0x4001, 0x77),
  };
  for (const PagesCompiler& compiler : cases) {
    for (const bool model48K : {true, false}) {
      SCOPED_TRACE("origin " + std::to_string(compiler.origin()) + (model48K ? " 48K" : " 128K"));
      const OutputImage z80 = BuildZ80(compiler, model48K);
      EXPECT_EQ(z80.error, "");
      EXPECT_EQ(z80.warnings, BuildSNA(compiler, model48K).warnings);
    }
  }
  // Fixed counts keep the comparison from passing when both warning lists are empty: case 3 gives
  // two warnings on the 128K model, and case 2 gives three on the 48K model.
  EXPECT_EQ(BuildZ80(cases[3], false).warnings.size(), 2u);
  EXPECT_EQ(BuildZ80(cases[2], true).warnings.size(), 3u);
}

}  // namespace

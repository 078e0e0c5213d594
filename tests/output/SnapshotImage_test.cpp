/*
 * Checks BuildSNA, which turns a compiler's origin and pages into a 48K or 128K .sna: a 27-byte
 * header, the 48K of RAM from 0x4000, and for 128K four more bytes and five further banks. Pages
 * are filled through PagesCompiler, and bytes are compared at offsets from At, PcOffset and
 * BankOffset, against a golden file, and against an exact warning list. The origin is stored as a
 * return address just below it, so the stack pointer, RAMTOP and the warnings all depend on where
 * the origin falls.
 */
#include "SnapshotImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "OutputImages.h"
#include "PagesCompiler.h"

namespace {

// Warning texts are compared whole against the writer's output; the cases below show which
// condition raises each one.
const std::string CodeCut = "Внимание! Основной код вышел за пределы #FFFF и будет обрезан";
const std::string Overlap =
    "Внимание! Основной код будет перекрыт банком 0, так как вышел за пределы #C000";
const std::string SlotLost =
    "Внимание! Адрес запуска не будет записан в стек, так как ORG ниже #4002";
const std::string BelowRam = "Внимание! Основной код начинается ниже #4000 и будет обрезан";
std::string BankLong(int n) {
  return "Внимание! Код в банке " + std::to_string(n) + " привысил размер #4000 и будет обрезан";
}

// File offset of a RAM address from 0x4000 up: the 27 header bytes come first, so At(0x4000) is 27
// and At(0xFFFF) is 49178.
std::size_t At(int address) { return static_cast<std::size_t>(27 + address - 0x4000); }
// PcOffset is 27 + 49152, just past the RAM image; BankOffset skips those four bytes, and five
// banks of 16384 bring the 128K file to 131103 bytes.
constexpr std::size_t PcOffset = 49179;
std::size_t BankOffset(int k) { return 49183 + static_cast<std::size_t>(k) * 16384; }

std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& bytes, std::size_t from,
                                std::size_t count) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
          bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::vector<std::uint8_t> KnownHeader =
    Hex("3F 00 00 00 00 20 17 44 00 A8 10 B9 5C 00 00 3A 5C 00 00 06 00 74 00 FE 7F 01 07");

TEST(SnapshotImage, ReturnAtThirtyTwoKIsTheKnown48KSnapshot) {
  const OutputImage image = BuildSNA(PagesCompiler().Origin(0x8000).Page(2, {0xC9}), true);
  ASSERT_EQ(image.bytes.size(), 49179u);
  EXPECT_TRUE(image.warnings.empty());
  EXPECT_TRUE(image.error.empty());
  EXPECT_EQ(Slice(image.bytes, 0, 27), KnownHeader);
  // 7373 is At(0x5CB2); 0x7FFF is one below the origin.
  EXPECT_EQ(Slice(image.bytes, 7373, 2), Hex("FF 7F"));  // RAMTOP
  // Offset 16409 is At(0x7FFE): the return address 0x8000, then the RET at the origin.
  EXPECT_EQ(Slice(image.bytes, 16409, 3), Hex("00 80 C9"));

  // Confirmed once by loading it into libspectrum and running it in a Z80 core.
  EXPECT_EQ(image.bytes, ReadFile(ZXMIRT_SOURCE_DIR "/tests/output/golden/ret-8000-48k.sna"));
}

TEST(SnapshotImage, The128KFormAddsPcPagingAndFiveEmptyBanks) {
  const PagesCompiler compiler = PagesCompiler().Origin(0x8000).Page(2, {0xC9});
  const OutputImage small = BuildSNA(compiler, true);
  const OutputImage image = BuildSNA(compiler, false);
  ASSERT_EQ(image.bytes.size(), 131103u);
  EXPECT_TRUE(image.warnings.empty());
  // The 128K file begins with the whole 48K one, so header and RAM agree between the two models.
  EXPECT_EQ(Slice(image.bytes, 0, 49179), small.bytes);
  // PC 0x8000 little-endian, followed by 10 00; with only page 2 filled, every bank after it is
  // zero.
  EXPECT_EQ(Slice(image.bytes, PcOffset, 4), Hex("00 80 10 00"));
  EXPECT_TRUE(std::all_of(image.bytes.begin() + 49183, image.bytes.end(),
                          [](std::uint8_t b) { return b == 0; }));
}

// BASIC's state after NEW, read by the names of the documented system-variable map.
TEST(SnapshotImage, FixedRamHoldsABlankScreenAndBasicReadyWithRamtopBelowTheCode) {
  const OutputImage image = BuildSNA(PagesCompiler().Origin(0x9C40), true);
  const auto& ram = image.bytes;
  // word reads little-endian; range checks an inclusive address span.
  auto word = [&](int address) { return ram[At(address)] | (ram[At(address + 1)] << 8); };
  auto range = [&](int from, int to, std::uint8_t value) {
    return std::all_of(ram.begin() + static_cast<std::ptrdiff_t>(At(from)),
                       ram.begin() + static_cast<std::ptrdiff_t>(At(to) + 1),
                       [&](std::uint8_t b) { return b == value; });
  };
  EXPECT_TRUE(range(0x4000, 0x57FF, 0x00)) << "bitmap";
  EXPECT_TRUE(range(0x5800, 0x5AFF, 0x38)) << "attributes";
  EXPECT_TRUE(range(0x5B00, 0x5BFF, 0x00)) << "printer buffer";
  // Origin 0x9C40 with no code: the return slot takes 0x9C3E and 0x9C3F, and RAMTOP in the table
  // is 0x9C3F, one below the origin.
  EXPECT_TRUE(range(0x5CCE, 0x9C3D, 0x00)) << "free memory below the return address";
  EXPECT_EQ(word(0x9C3E), 0x9C40) << "return address";
  EXPECT_TRUE(range(0x9C40, 0xFFFF, 0x00)) << "above the code";

  struct Word {
    const char* name;
    int address;
    int value;
  };
  const Word words[] = {
      {"CHARS", 0x5C36, 0x3C00},  {"ERR SP", 0x5C3D, 0xFF50},  {"VARS", 0x5C4B, 0x5CCB},
      {"CHANS", 0x5C4F, 0x5CB6},  {"CURCHL", 0x5C51, 0x5CB6},  {"PROG", 0x5C53, 0x5CCB},
      {"DATADD", 0x5C57, 0x5CCA}, {"E LINE", 0x5C59, 0x5CCC},  {"K CUR", 0x5C5B, 0x5CCC},
      {"WORKSP", 0x5C61, 0x5CCE}, {"STKBOT", 0x5C63, 0x5CCE},  {"STKEND", 0x5C65, 0x5CCE},
      {"MEM", 0x5C68, 0x5C92},    {"UDG", 0x5C7B, 0xFF58},     {"PR CC", 0x5C80, 0x5B00},
      {"ECHO E", 0x5C82, 0x1705}, {"DF CC", 0x5C84, 0x4000},   {"DF CCL", 0x5C86, 0x50FC},
      {"S POSN", 0x5C88, 0x1821}, {"S POSNL", 0x5C8A, 0x1705}, {"RAMTOP", 0x5CB2, 0x9C3F},
      {"P RAMT", 0x5CB4, 0xFFFF}, {"NMIADD", 0x5CB0, 0x0000},
  };
  for (const Word& w : words) {
    EXPECT_EQ(word(w.address), w.value) << w.name;
  }
  struct Byte {
    const char* name;
    int address;
    int value;
  };
  const Byte bytes[] = {
      {"KSTATE 0", 0x5C00, 0xFF},
      {"KSTATE 4", 0x5C04, 0xFF},
      {"REPDEL", 0x5C09, 0x23},
      {"REPPER", 0x5C0A, 0x05},
      {"RASP", 0x5C38, 0x40},
      {"TV FLAG", 0x5C3C, 0x21},
      {"BORDCR", 0x5C48, 0x38},
      {"FLAGS2", 0x5C6A, 0x10},
      {"DF SZ", 0x5C6B, 0x02},
      {"FRAMES", 0x5C78, 0x6D},
      {"FRAMES+1", 0x5C79, 0x02},
      {"P POSN", 0x5C7F, 0x21},
      {"SCR CT", 0x5C8C, 0x01},
      {"ATTR P", 0x5C8D, 0x38},
      {"ATTR T", 0x5C8F, 0x38},
      {"end of channels", 0x5CCA, 0x80},
      {"end of variables", 0x5CCB, 0x80},
      {"edit line", 0x5CCC, 0x0D},
      {"edit line end", 0x5CCD, 0x80},
  };
  for (const Byte& b : bytes) {
    EXPECT_EQ(ram[At(b.address)], b.value) << b.name;
  }
  EXPECT_EQ(Slice(ram, At(0x5C10), 14), Hex("01 00 06 00 0B 00 01 00 01 00 06 00 10 00"))
      << "STRMS";
  EXPECT_EQ(Slice(ram, At(0x5CB6), 20),
            Hex("F4 09 A8 10 4B F4 09 C4 15 53 81 0F C4 15 52 F4 09 C4 15 50"))
      << "channels K, S, R, P";
}

struct WarningCase {
  const char* name;
  std::int32_t origin;
  std::vector<std::pair<int, int>> pageSizes;
  bool model48K;
  std::vector<std::string> warnings;
};

// Each case sets the origin and fills pages with 0x55; warnings must match in content and order,
// and file size depends only on the model. From 0xFF00, 256 bytes end exactly at 0xFFFF while 257
// spill one; from 0xB000, 0x1001 bytes reach 0xC000 but overlap only when bank 0 holds something;
// the 48K cases warn about bank 0 alone among the banks, and page 5 never warns. The order is
// slot, below RAM, cut, overlap, then banks ascending.
TEST(SnapshotImage, WarningsAppearOnlyWhenSomethingIsLeftOutAndInTheirOrder) {
  const WarningCase cases[] = {
      {"last byte at #FFFF", 0xFF00, {{2, 256}}, false, {}},
      {"one byte past #FFFF", 0xFF00, {{2, 257}}, false, {CodeCut}},
      {"code ends at #BFFF, bank 0 used", 0xB000, {{2, 0x1000}, {0, 1}}, false, {}},
      {"code reaches #C000, bank 0 used", 0xB000, {{2, 0x1001}, {0, 1}}, false, {Overlap}},
      {"code reaches #C000, bank 0 empty", 0xB000, {{2, 0x1001}}, false, {}},
      {"bank 0 full", 0x8000, {{0, 16384}}, true, {}},
      {"bank 0 one byte too long, 48K", 0x8000, {{0, 16385}}, true, {BankLong(0)}},
      {"bank 3 too long, 128K", 0x8000, {{3, 20000}}, false, {BankLong(3)}},
      {"bank 3 too long, 48K ignores it", 0x8000, {{3, 20000}}, true, {}},
      {"page 5 is never stored", 0x8000, {{5, 20000}}, false, {}},
      {"all of them, 128K",
       0xBF00,
       {{2, 0x4200},
        {0, 16385},
        {1, 16385},
        {3, 16385},
        {4, 16385},
        {5, 16385},
        {6, 16385},
        {7, 16385}},
       false,
       {CodeCut, Overlap, BankLong(0), BankLong(1), BankLong(3), BankLong(4), BankLong(6),
        BankLong(7)}},
      {"all of them, 48K",
       0xBF00,
       {{2, 0x4200}, {0, 16385}, {1, 16385}, {3, 16385}},
       true,
       {CodeCut, Overlap, BankLong(0)}},
      {"nothing assembled", 0, {}, false, {SlotLost}},
      {"slot half below RAM", 0x4001, {{2, 1}}, true, {SlotLost}},
      {"slot at #4000", 0x4002, {{2, 1}}, true, {}},
      {"code from ROM into RAM", 0x3FF0, {{2, 32}}, true, {SlotLost, BelowRam}},
      {"code wholly in ROM", 0x0000, {{2, 16}}, true, {SlotLost, BelowRam}},
      {"code from ROM past #FFFF over bank 0",
       0x3000,
       {{2, 0xD001}, {0, 4}},
       false,
       {SlotLost, BelowRam, CodeCut, Overlap}},
  };
  for (const WarningCase& c : cases) {
    PagesCompiler compiler;
    compiler.Origin(c.origin);
    for (const auto& [page, size] : c.pageSizes) {
      compiler.Fill(page, size, 0x55);
    }
    const OutputImage image = BuildSNA(compiler, c.model48K);
    EXPECT_EQ(image.warnings, c.warnings) << c.name;
    EXPECT_TRUE(image.error.empty()) << c.name;
    EXPECT_EQ(image.bytes.size(), c.model48K ? 49179u : 131103u) << c.name;
  }
}

TEST(SnapshotImage, MainCodeIsCutAtTheTopOfMemory) {
  // Ramp byte i is (1 + i) & 0xFF, so byte 256 would be 0x01 had it landed anywhere.
  const OutputImage image = BuildSNA(PagesCompiler().Origin(0xFF00).Ramp(2, 257, 1), false);
  EXPECT_EQ(image.bytes[At(0xFF00)], 1);
  EXPECT_EQ(image.bytes[At(0xFFFF)], 0x00) << "byte 255 of the ramp (256 & 0xFF)";
  EXPECT_EQ(image.bytes[At(0xFFFE)], 0xFF);
  // Byte 256 must not spill into the PC that follows the RAM image.
  EXPECT_EQ(Slice(image.bytes, PcOffset, 4), Hex("00 FF 10 00"));
}

TEST(SnapshotImage, BankZeroOverwritesTheMainCodeFromC000) {
  const OutputImage image =
      BuildSNA(PagesCompiler().Origin(0xBFF0).Ramp(2, 0x20, 0x01).Ramp(0, 8, 0xA0), true);
  EXPECT_EQ(image.warnings, std::vector<std::string>{Overlap});
  // The return address F0 BF sits at 0xBFEE, two below the origin.
  EXPECT_EQ(Slice(image.bytes, At(0xBFEE), 4), Hex("F0 BF 01 02"));
  EXPECT_EQ(image.bytes[At(0xBFFF)], 0x10);
  EXPECT_EQ(Slice(image.bytes, At(0xC000), 8), Hex("A0 A1 A2 A3 A4 A5 A6 A7"));
  EXPECT_EQ(Slice(image.bytes, At(0xC008), 9), Hex("19 1A 1B 1C 1D 1E 1F 20 00"));
}

TEST(SnapshotImage, BankZeroBeyondSixteenKIsLeftOut) {
  // 16385 bytes: 0x22 marks the last byte that fits and 0x33 the one that must vanish.
  std::vector<std::uint8_t> bank0(16385, 0x11);
  bank0[16383] = 0x22;
  bank0[16384] = 0x33;
  const OutputImage image = BuildSNA(PagesCompiler().Origin(0x8000).Page(0, bank0), false);
  EXPECT_EQ(image.bytes[At(0xC000)], 0x11);
  EXPECT_EQ(image.bytes[At(0xFFFF)], 0x22);
  // PC stays 0x8000, so the 16385th byte did not spill past the RAM image.
  EXPECT_EQ(Slice(image.bytes, PcOffset, 4), Hex("00 80 10 00"));
  EXPECT_EQ(std::count(image.bytes.begin(), image.bytes.end(), 0x33), 0);
}

// Banks 0, 2 and 5 live in the RAM image; the others follow in ascending order.
TEST(SnapshotImage, PagesBecomeTheBanksOfTheSameNumber) {
  // Each of pages 1, 3, 4, 6 and 7 is filled with its own number, so counting that value in a bank
  // shows both where the page went and how much of it.
  PagesCompiler compiler;
  compiler.Origin(0x8000).Page(2, {0xC9});
  compiler.Fill(1, 10, 0x01)
      .Fill(3, 20000, 0x03)
      .Fill(4, 16384, 0x04)
      .Fill(6, 1, 0x06)
      .Fill(7, 16383, 0x07);
  compiler.Fill(5, 16384, 0xE5).Fill(0, 3, 0xB0);
  const OutputImage image = BuildSNA(compiler, false);
  ASSERT_EQ(image.bytes.size(), 131103u);

  struct Bank {
    int number;
    int filled;
  };
  // Page 3's 20000 bytes are cut to 16384; the banks lie at BankOffset 0 to 4 in the order 1, 3,
  // 4, 6, 7.
  const Bank banks[] = {{1, 10}, {3, 16384}, {4, 16384}, {6, 1}, {7, 16383}};
  for (std::size_t k = 0; k < std::size(banks); ++k) {
    const auto bank = Slice(image.bytes, BankOffset(static_cast<int>(k)), 16384);
    const auto value = static_cast<std::uint8_t>(banks[k].number);
    EXPECT_EQ(std::count(bank.begin(), bank.end(), value), banks[k].filled)
        << "bank " << banks[k].number;
    EXPECT_EQ(std::count(bank.begin(), bank.end(), 0x00), 16384 - banks[k].filled)
        << "bank " << banks[k].number;
  }
  EXPECT_EQ(std::count(image.bytes.begin(), image.bytes.end(), 0xE5), 0) << "page 5";
  EXPECT_EQ(Slice(image.bytes, At(0xC000), 4), Hex("B0 B0 B0 00"));

  // Emptying page 5 must give the identical file, so its bytes play no part.
  PagesCompiler withoutFive = compiler;
  withoutFive.Page(5, {});
  EXPECT_EQ(BuildSNA(withoutFive, false).bytes, image.bytes);
}

TEST(SnapshotImage, AppendBankPadsShortPagesAndCutsLongOnes) {
  const PagesCompiler compiler = PagesCompiler().Fill(4, 3, 0x44).Fill(6, 16385, 0x66);
  std::vector<std::uint8_t> snapshot{0xAB};
  std::vector<std::string> warnings;
  // Each call appends exactly 16384 bytes after whatever the vector holds, padding with zeros or
  // cutting, and adds a warning for a cut page.
  AppendBank(compiler, snapshot, 4, warnings);
  AppendBank(compiler, snapshot, 6, warnings);
  ASSERT_EQ(snapshot.size(), 1u + 2 * 16384);
  EXPECT_EQ(Slice(snapshot, 0, 5), Hex("AB 44 44 44 00"));
  // Offset 16384 is bank 4's last byte, since the vector started with one byte.
  EXPECT_EQ(snapshot[16384], 0x00);
  EXPECT_EQ(std::count(snapshot.begin() + 16385, snapshot.end(), 0x66), 16384);
  EXPECT_EQ(warnings, std::vector<std::string>{BankLong(6)});
}

TEST(SnapshotImage, BankZeroReplacesTheReturnAddressWhenOriginIsHigh) {
  // Origin 0xC002 puts the return slot at 0xC000, where bank 0's two bytes land on top of it; the
  // header's stack pointer still reads 0xC000.
  const OutputImage image =
      BuildSNA(PagesCompiler().Origin(0xC002).Page(2, {0xC9}).Page(0, {0x11, 0x22}), true);
  EXPECT_EQ(Slice(image.bytes, At(0xC000), 3), Hex("11 22 C9"));
  EXPECT_EQ(Slice(image.bytes, 23, 2), Hex("00 C0"));
}

// Below #4000 is ROM: nothing of it may land in the header or outside the image.
TEST(SnapshotImage, OriginBelowRamNeverWritesOutsideTheImage) {
  struct Case {
    std::int32_t origin;
    const char* sp;
    const char* ramtop;
    const char* ramStart;  // the first four bytes at #4000
  };
  // The stack pointer is origin minus 2 and RAMTOP origin minus 1, both kept to 16 bits, so origin
  // 0 gives 0xFFFE and 0xFFFF and origin 1 gives 0xFFFF and 0x0000. Only bytes from 0x4000 reach
  // the image: at 0x3FF0 the 32-byte ramp shows from its 17th byte (0x11); at 0x4001 only the
  // return address's high byte 0x40 lands at 0x4000.
  const Case cases[] = {
      {0x0000, "FE FF", "FF FF", "00 00 00 00"}, {0x0001, "FF FF", "00 00", "00 00 00 00"},
      {0x3FF0, "EE 3F", "EF 3F", "11 12 13 14"}, {0x4000, "FE 3F", "FF 3F", "01 02 03 04"},
      {0x4001, "FF 3F", "00 40", "40 01 02 03"}, {0x4002, "00 40", "01 40", "02 40 01 02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("origin " + std::to_string(c.origin));
    const OutputImage image = BuildSNA(PagesCompiler().Origin(c.origin).Ramp(2, 32, 1), false);
    ASSERT_EQ(image.bytes.size(), 131103u);
    std::vector<std::uint8_t> header = KnownHeader;
    const auto sp = Hex(c.sp);
    std::copy(sp.begin(), sp.end(), header.begin() + 23);
    EXPECT_EQ(Slice(image.bytes, 0, 27), header);
    EXPECT_EQ(Slice(image.bytes, 7373, 2), Hex(c.ramtop));
    EXPECT_EQ(Slice(image.bytes, At(0x4000), 4), Hex(c.ramStart));
    // PC holds the origin little-endian, however much of the code was written.
    EXPECT_EQ(Slice(image.bytes, PcOffset, 2),
              (std::vector<std::uint8_t>{static_cast<std::uint8_t>(c.origin & 0xFF),
                                         static_cast<std::uint8_t>(c.origin >> 8)}));
  }
}

TEST(SnapshotImage, NothingAssembledGivesTheBareMachineState) {
  const OutputImage image = BuildSNA(PagesCompiler(), false);
  ASSERT_EQ(image.bytes.size(), 131103u);
  // Nothing assembled still gives the full 128K size, with origin 0's wrapped stack pointer and
  // RAMTOP, and zero RAM from 0x5CCE up.
  EXPECT_EQ(Slice(image.bytes, 23, 2), Hex("FE FF"));
  EXPECT_EQ(Slice(image.bytes, 7373, 2), Hex("FF FF"));
  EXPECT_EQ(Slice(image.bytes, PcOffset, 4), Hex("00 00 10 00"));
  EXPECT_TRUE(std::all_of(image.bytes.begin() + At(0x5CCE), image.bytes.begin() + PcOffset,
                          [](std::uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(image.bytes.begin() + 49183, image.bytes.end(),
                          [](std::uint8_t b) { return b == 0; }));
}

}  // namespace

/*
 * Tests the .tap writer, which turns the page-2 bytes of a PagesCompiler into four blocks: a
 * loader header, the loader, a code header and the code. AppendBasicNumber and TapChecksum are
 * also tested on their own. TapBlocks splits the output on each block's little-endian length word
 * so each test can look at one block, and Word reads the 16-bit header fields. One tape is pinned
 * byte for byte; the other tests check sizes, header fields, checksums and refusals across many
 * origins and code lengths.
 */
#include "TapeImage.h"

#include <gtest/gtest.h>

#include <string>

#include "OutputImages.h"
#include "PagesCompiler.h"

namespace {

// Reads the blocks back by their length words; fails the test if they do not tile the file.
std::vector<std::vector<std::uint8_t>> TapBlocks(const std::vector<std::uint8_t>& tape) {
  std::vector<std::vector<std::uint8_t>> blocks;
  std::size_t at = 0;
  // Each block is a two-byte little-endian length followed by that many bytes. The loop stops once
  // fewer than two bytes remain, so a stray trailing byte leaves at short of the size and the
  // final EXPECT_EQ reports it.
  while (at + 2 <= tape.size()) {
    const std::size_t length = tape[at] | (tape[at + 1] << 8);
    at += 2;
    // A length that overruns the file is reported and ends the walk, so the slice below never
    // reads past the end.
    if (at + length > tape.size()) {
      ADD_FAILURE() << "block at " << at << " runs past the end";
      break;
    }
    blocks.emplace_back(tape.begin() + static_cast<std::ptrdiff_t>(at),
                        tape.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  }
  EXPECT_EQ(at, tape.size());
  return blocks;
}

int Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  // Little-endian 16-bit read; at + 1 must lie inside bytes.
  return bytes[at] | (bytes[at + 1] << 8);
}

TEST(TapeImage, OneByteAtThirtyTwoKIsTheKnownHundredAndSevenByteTape) {
  const PagesCompiler compiler = PagesCompiler().Origin(32768).Page(2, {0xC9});
  const std::vector<std::uint8_t> expected =
      Hex("13 00"
          "00 00 50 72 6F 67 20 20 20 20 20 20 38 00 0A 00 38 00 20"
          "3A 00"
          "FF"
          "00 0A 0D 00 FD 33 32 37 36 37 0E 00 00 FF 7F 00 0D"
          "00 14 11 00 EF 22 22 20 AF 33 32 37 36 38 0E 00 00 00 80 00 0D"
          "00 1E 0E 00 F9 C0 33 32 37 36 38 0E 00 00 00 80 00 0D"
          "FD"
          "13 00"
          "00 03 43 6F 64 65 20 20 20 20 20 20 01 00 00 80 00 00 AF"
          "03 00"
          "FF C9 36");
  // The size follows the formula of the length test: 50 fixed bytes, plus a 56-byte loader for a
  // five-digit origin, plus one code byte, gives 107.
  ASSERT_EQ(expected.size(), 107u);

  const OutputImage image = BuildTAP(compiler);
  EXPECT_EQ(image.bytes, expected);
  EXPECT_TRUE(image.warnings.empty());
  EXPECT_TRUE(image.error.empty());
}

TEST(TapeImage, NothingAssembledGivesMinusOneClearAndAnEmptyCodeBlock) {
  const OutputImage image = BuildTAP(PagesCompiler());
  const auto blocks = TapBlocks(image.bytes);
  ASSERT_EQ(blocks.size(), 4u);
  // CLEAR -1: the text "-1", but the five-byte form of 65535 with a zero sign byte.
  EXPECT_EQ(std::vector<std::uint8_t>(blocks[1].begin() + 1, blocks[1].begin() + 14),
            Hex("00 0A 0A 00 FD 2D 31 0E 00 00 FF FF 00"));
  EXPECT_EQ(std::vector<std::uint8_t>(blocks[1].begin() + 14, blocks[1].begin() + 19),
            Hex("0D 00 14 0D 00"));
  // With nothing assembled, the code header has zero length, zero start and a zero second word;
  // its last byte is the XOR of the rest.
  EXPECT_EQ(blocks[2], Hex("00 03 43 6F 64 65 20 20 20 20 20 20 00 00 00 00 00 00 2E"));
  // The data block holds only its 0xFF flag, and the XOR of that one byte is again 0xFF.
  EXPECT_EQ(blocks[3], Hex("FF FF"));
}

TEST(TapeImage, AppendBasicNumberWritesTextMarkerAndSmallIntegerForm) {
  struct Case {
    std::int32_t value;
    const char* bytes;
  };
  // Each form is the value's decimal text, the 0x0E marker, then five bytes: two zeros, the value
  // as a little-endian word, and a zero. So 256 ends 00 01 00, and -1 is written as the word
  // 0xFFFF.
  const Case cases[] = {
      {0, "30 0E 00 00 00 00 00"},         {-1, "2D 31 0E 00 00 FF FF 00"},
      {9, "39 0E 00 00 09 00 00"},         {255, "32 35 35 0E 00 00 FF 00 00"},
      {256, "32 35 36 0E 00 00 00 01 00"}, {65535, "36 35 35 33 35 0E 00 00 FF FF 00"},
  };
  for (const Case& c : cases) {
    // The leading 0xAA checks that the number is appended after existing bytes rather than
    // replacing them.
    std::vector<std::uint8_t> bytes{0xAA};
    AppendBasicNumber(bytes, c.value);
    std::vector<std::uint8_t> expected{0xAA};
    const std::vector<std::uint8_t> tail = Hex(c.bytes);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(bytes, expected) << "value " << c.value;
  }
}

TEST(TapeImage, TapChecksumIsTheXorOfAllBytes) {
  EXPECT_EQ(TapChecksum({}), 0x00);
  EXPECT_EQ(TapChecksum({0xFF}), 0xFF);
  // 0xFF XOR 0xC9 = 0x36, the checksum that closes the code block of the 107-byte tape.
  EXPECT_EQ(TapChecksum({0xFF, 0xC9}), 0x36);
  EXPECT_EQ(TapChecksum({0x0F, 0xF0, 0x3C}), 0xC3);
  // Equal bytes cancel, so a repeated byte leaves zero.
  EXPECT_EQ(TapChecksum({0x5A, 0x5A}), 0x00);
}

// The loader grows with the decimal width of origin-1 and origin; every length field,
// both header copies of it, and every checksum must follow.
TEST(TapeImage, LoaderLengthFollowsTheWidthOfTheOriginAndEveryBlockChecksTo0) {
  struct Case {
    std::int32_t origin;
    int codeLength;
    int loaderLength;
  };
  // Every case fits 41 + width(origin - 1) + 2 × width(origin). Origin 0 counts "-1" and "0": 41 +
  // 2 + 2 = 45. Origin 10 counts "9" and "10": 41 + 1 + 4 = 46. Origin 32768 gives 41 + 5 + 10 =
  // 56.
  const Case cases[] = {
      {0, 0, 45},     {1, 3, 44},     {9, 1, 44},       {10, 2, 46},      {9000, 5, 53},
      {10000, 7, 55}, {10001, 1, 56}, {32768, 300, 56}, {65535, 255, 56}, {24000, 6912, 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("origin " + std::to_string(c.origin));
    const PagesCompiler compiler =
        PagesCompiler().Origin(c.origin).Ramp(2, c.codeLength, 0x40).Ramp(0, 9);
    const OutputImage image = BuildTAP(compiler);
    ASSERT_TRUE(image.error.empty());
    // The 50 fixed bytes are four two-byte length words (8), two 19-byte headers (38), and a flag
    // plus a checksum on each of the two data blocks (4).
    EXPECT_EQ(image.bytes.size(), static_cast<std::size_t>(50 + c.loaderLength + c.codeLength));

    const auto blocks = TapBlocks(image.bytes);
    ASSERT_EQ(blocks.size(), 4u);
    for (const auto& block : blocks) {
      // Each block ends in the XOR of its other bytes, so the XOR over the whole block, checksum
      // included, is zero.
      EXPECT_EQ(TapChecksum(block), 0x00);
    }
    const auto& loaderHeader = blocks[0];
    // Offsets count the flag byte at index 0. The word at 12 is the data length, and the loader
    // header repeats it at 16.
    EXPECT_EQ(Word(loaderHeader, 12), c.loaderLength);
    EXPECT_EQ(Word(loaderHeader, 14), 10);
    EXPECT_EQ(Word(loaderHeader, 16), c.loaderLength);
    // Two more bytes for the flag and the checksum.
    EXPECT_EQ(blocks[1].size(), static_cast<std::size_t>(c.loaderLength + 2));

    const auto& codeHeader = blocks[2];
    EXPECT_EQ(Word(codeHeader, 12), c.codeLength);
    // In the code header the word at 14 is the load address, which is the origin itself.
    EXPECT_EQ(Word(codeHeader, 14), c.origin);
    EXPECT_EQ(Word(codeHeader, 16), 0);

    const auto& code = blocks[3];
    ASSERT_EQ(code.size(), static_cast<std::size_t>(c.codeLength + 2));
    EXPECT_EQ(code.front(), 0xFF);
    for (int i = 0; i < c.codeLength; ++i) {
      ASSERT_EQ(code[static_cast<std::size_t>(i + 1)], compiler.pageByte(2, i))
          << "code byte " << i;
    }
  }
}

TEST(TapeImage, OnlyPageTwoReachesTheTape) {
  const PagesCompiler alone = PagesCompiler().Origin(40000).Page(2, {0x3E, 0x01, 0xC9});
  PagesCompiler withBanks = alone;
  for (const int n : {0, 1, 3, 4, 5, 6, 7}) {
    withBanks.Fill(n, 100, static_cast<std::uint8_t>(0xE0 + n));
  }
  // Filling every other bank with its own byte leaves the tape identical byte for byte.
  EXPECT_EQ(BuildTAP(withBanks).bytes, BuildTAP(alone).bytes);

  const OutputImage noMain = BuildTAP(PagesCompiler().Origin(40000).Fill(3, 10, 0x77));
  const auto blocks = TapBlocks(noMain.bytes);
  ASSERT_EQ(blocks.size(), 4u);
  // With nothing in page 2, the code block is only the flag and its checksum.
  EXPECT_EQ(blocks[3], Hex("FF FF"));
}

// The data block's length word also counts the flag and the checksum.
TEST(TapeImage, CodeTooLongForTheBlockLengthIsRefused) {
  // 65533 code bytes plus the flag and the checksum make 65535, the largest value the length word
  // can hold.
  const OutputImage longest = BuildTAP(PagesCompiler().Origin(0).Fill(2, 65533, 0x00));
  ASSERT_TRUE(longest.error.empty());
  const auto blocks = TapBlocks(longest.bytes);
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[3].size(), 65535u);
  EXPECT_EQ(Word(blocks[2], 12), 65533);

  // From 65534 on, the block would need a length of 65536 or more. The writer then returns no
  // bytes and an error naming both the requested length and the 65533 limit.
  for (const int length : {65534, 65535, 65536, 70000}) {
    const OutputImage refused = BuildTAP(PagesCompiler().Origin(0).Fill(2, length, 0x00));
    EXPECT_TRUE(refused.bytes.empty()) << length;
    EXPECT_NE(refused.error.find(std::to_string(length)), std::string::npos) << refused.error;
    EXPECT_NE(refused.error.find("65533"), std::string::npos) << refused.error;
  }
}

}  // namespace

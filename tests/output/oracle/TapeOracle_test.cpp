// libspectrum reads our tape images block by block, and Fuse's listbasic lists the loader.

#include <gtest/gtest.h>
#include <libspectrum.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "OutputImages.h"
#include "PagesCompiler.h"
#include "ScratchDirectory.h"

namespace {

struct TapeDeleter {
  void operator()(libspectrum_tape* tape) const { libspectrum_tape_free(tape); }
};

struct Block {
  std::vector<std::uint8_t> data;  // flag, payload and checksum, as on tape
};

// Each block is checked as a standard ROM block, but through EXPECT only, so a bad block is still
// copied and the caller's block count catches the rest; the tape is freed through TapeDeleter when
// the function returns.
std::vector<Block> ReadTape(const std::string& path) {
  const std::vector<std::uint8_t> file = ReadBytes(path);
  EXPECT_EQ(libspectrum_init(), LIBSPECTRUM_ERROR_NONE);
  libspectrum_id_t type = LIBSPECTRUM_ID_UNKNOWN;
  EXPECT_EQ(libspectrum_identify_file(&type, path.c_str(), file.data(), file.size()),
            LIBSPECTRUM_ERROR_NONE);
  EXPECT_EQ(type, LIBSPECTRUM_ID_TAPE_TAP);
  std::unique_ptr<libspectrum_tape, TapeDeleter> tape(libspectrum_tape_alloc());
  EXPECT_EQ(libspectrum_tape_read(tape.get(), file.data(), file.size(), type, path.c_str()),
            LIBSPECTRUM_ERROR_NONE);

  std::vector<Block> blocks;
  libspectrum_tape_iterator iterator;
  for (libspectrum_tape_block* block = libspectrum_tape_iterator_init(&iterator, tape.get());
       block != nullptr; block = libspectrum_tape_iterator_next(&iterator)) {
    EXPECT_EQ(libspectrum_tape_block_type(block), LIBSPECTRUM_TAPE_BLOCK_ROM);
    const libspectrum_byte* data = libspectrum_tape_block_data(block);
    blocks.push_back(
        {std::vector<std::uint8_t>(data, data + libspectrum_tape_block_data_length(block))});
  }
  return blocks;
}

// Little-endian word, as tape headers store numbers: bytes 0x0A, 0x00 give 10.
int Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

// The ten name characters follow the flag byte at 0 and the type byte at 1, so a short name comes
// back with its padding.
std::string Name(const std::vector<std::uint8_t>& header) {
  return std::string(header.begin() + 2, header.begin() + 12);
}

// Stderr is merged into the pipe so any complaint from listbasic lands in the compared text; if
// popen fails the pipe is null and the result is empty.
std::string RunListbasic(const std::string& path) {
  const std::string command = std::string(ZXMIRT_LISTBASIC) + " '" + path + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  std::array<char, 256> chunk{};
  while (pipe && std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe.get()) != nullptr) {
    output += chunk.data();
  }
  return output;
}

// Origins span both ends of the 16-bit range and the points where the decimal number gains a
// digit, which changes the loader's length.
const std::int32_t Origins[] = {0, 1, 9, 10, 9000, 10000, 24576, 32768, 65535};

TEST(TapeOracle, LibspectrumReadsFourRomBlocksWithValidChecksums) {
  ScratchDirectory dir;
  for (const std::int32_t origin : Origins) {
    SCOPED_TRACE("origin " + std::to_string(origin));
    const PagesCompiler compiler = PagesCompiler().Origin(origin).Ramp(2, 777, 3);
    const std::string path = dir.File("loader.tap");
    ASSERT_EQ(WriteFileAtomically(path, BuildTAP(compiler).bytes), "");
    const std::vector<Block> blocks = ReadTape(path);
    ASSERT_EQ(blocks.size(), 4u);

    for (const Block& block : blocks) {
      // XOR of every byte, checksum included, is zero only when the stored checksum matches the
      // flag and payload.
      std::uint8_t sum = 0;
      for (const std::uint8_t byte : block.data) sum ^= byte;
      EXPECT_EQ(sum, 0) << "checksum";
    }
    const auto& loaderHeader = blocks[0].data;
    // Flag, type, ten name bytes, length at 12, a parameter at 14, a second at 16, and the
    // checksum make 19 bytes.
    ASSERT_EQ(loaderHeader.size(), 19u);
    EXPECT_EQ(loaderHeader[0], 0x00);
    EXPECT_EQ(loaderHeader[1], 0x00) << "program";
    EXPECT_EQ(Name(loaderHeader), "Prog      ");
    EXPECT_EQ(Word(loaderHeader, 14), 10) << "autostart";
    const auto& loader = blocks[1].data;
    EXPECT_EQ(loader[0], 0xFF);
    // The loader's declared length excludes the flag and checksum bytes that the block data
    // includes.
    EXPECT_EQ(static_cast<std::size_t>(Word(loaderHeader, 12)), loader.size() - 2);

    const auto& codeHeader = blocks[2].data;
    ASSERT_EQ(codeHeader.size(), 19u);
    EXPECT_EQ(codeHeader[1], 0x03) << "bytes";
    EXPECT_EQ(Name(codeHeader), "Code      ");
    EXPECT_EQ(Word(codeHeader, 12), 777);
    EXPECT_EQ(Word(codeHeader, 14), origin) << "load address";
    const auto& code = blocks[3].data;
    // 777 payload bytes plus the flag and the checksum give 779.
    ASSERT_EQ(code.size(), 779u);
    EXPECT_EQ(code[0], 0xFF);
    for (int i = 0; i < 777; ++i) {
      ASSERT_EQ(code[static_cast<std::size_t>(i + 1)], compiler.pageByte(2, i))
          << "code byte " << i;
    }
  }
}

TEST(TapeOracle, ListbasicShowsClearLoadAndRandomizeUsr) {
  ScratchDirectory dir;
  for (const std::int32_t origin : Origins) {
    const std::string path = dir.File("loader.tap");
    ASSERT_EQ(
        WriteFileAtomically(path, BuildTAP(PagesCompiler().Origin(origin).Page(2, {0xC9})).bytes),
        "");
    const std::string o = std::to_string(origin);
    // For origin 32768 this expects "   10 CLEAR 32767", "   20 LOAD "" CODE 32768" and "   30
    // RANDOMIZE USR 32768", each ending in a newline.
    const std::string expected = "   10 CLEAR " + std::to_string(origin - 1) +
                                 "\n   20 LOAD \"\" CODE " + o + "\n   30 RANDOMIZE USR " + o +
                                 "\n";
    EXPECT_EQ(RunListbasic(path), expected) << "origin " << origin;
  }
}

}  // namespace

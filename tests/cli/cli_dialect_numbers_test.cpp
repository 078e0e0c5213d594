#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "CliRunner.h"

namespace {

// A % or & right after a mnemonic, a directive or a word operator starts a number; after a
// value it is an operator. The bytes are what pasmo 0.5.3 and sjasmplus 1.23.1 gave each source.
struct NumberCase {
  const char* dialect;
  const char* source;
  const char* bytes;  // hex
};

// clang-format off
const NumberCase Cases[] = {
    {"sjasmplus", " and %00000111\n or %01000000\n xor %1\n sub %00001000\n cp %111\n",
     "e607f640ee01d608fe07"},
    {"sjasmplus", " add a,%00100000\n db %101\nv equ 7\n db v % 4, v %100\n", "c620050307"},
    {"pasmo", " and %00000111\n or &0F\n db %101, &FF\n", "e607f60f05ff"},
    {"pasmo", "v equ 7\n db v % 4, v & 3\n db 7 mod %11\n", "030301"},
};
// clang-format on

std::string Hex(const std::string& bytes) {
  std::string hex;
  char pair[3];
  for (unsigned char byte : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

TEST(CliDialectNumbersTest, PercentAndAmpersandAfterAWordThatIsNoValue) {
  int index = 0;
  for (const auto& c : Cases) {
    SCOPED_TRACE(std::string(c.dialect) + ": " + c.source);
    const auto source = ScratchDir() / ("numbers" + std::to_string(index) + ".asm");
    const auto out = ScratchDir() / ("numbers" + std::to_string(index++) + ".bin");
    WriteFileBytes(source, std::string(" org 0\n") + c.source);
    const ChildResult result =
        RunAsmChild({"--dialect", c.dialect, source.string(), "--bin", out.string()}, ScratchDir());
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(Hex(ReadFileBytes(out)), c.bytes);
  }
}

}  // namespace

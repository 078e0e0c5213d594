// Where pass 2 says each line's bytes went (Compiler::lineBytes), checked against where pass 1
// placed the line: a page's records follow one another from its first byte to its last, each
// as long as pass 1 sized its line, in the page the last PAGE selected, at the line's address
// less that page's base.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AssemblerTestSupport.h"
#include "InstructionCorpus.h"

namespace {

namespace fs = std::filesystem;

// A source file read as zxmirt-asm reads it.
SourceLines SourceFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_FALSE(bytes.empty()) << path;
  DecodeToCp1251(bytes, DetectSourceEncoding(bytes));
  return SourceLines(std::move(bytes));
}

void ExpectRecordsTileThePages(const MIRTCompiler& compiler) {
  const Listing& listing = compiler.listing();
  const LineBytesList& records = compiler.lineBytes();
  ASSERT_EQ(records.size(), listing.size());
  std::array<std::uint32_t, PageCount> filled{};
  int page = MainPage;
  std::int32_t origin = 0;
  int placed = 0;
  for (std::size_t i = 0; i < listing.size(); ++i) {
    const ListingLine line = listing.Line(i);
    const LineBytes& record = records[i];
    SCOPED_TRACE("line " + std::to_string(line.lineNumber));
    if (line.mnemonic == "PAGE") page = line.operand1.value;
    if (line.mnemonic == "ORG") origin = line.operand1.value;
    ASSERT_EQ(record.page, static_cast<std::uint32_t>(page));
    ASSERT_EQ(record.offset, filled[record.page]);
    ASSERT_EQ(record.length, static_cast<std::uint32_t>(line.size));
    if (record.length > 0) {
      const std::int32_t base = page == MainPage ? origin : BankWindow;
      EXPECT_EQ(line.address, base + static_cast<std::int32_t>(record.offset));
      ++placed;
    }
    filled[record.page] += record.length;
  }
  for (int n = 0; n < PageCount; ++n) {
    EXPECT_EQ(filled[static_cast<std::size_t>(n)], static_cast<std::uint32_t>(compiler.pageSize(n)))
        << "page " << n;
  }
  EXPECT_GT(placed, 0);
}

TEST(LineBytesTest, EveryFormOfTheInstructionCorpusStandsWherePassOnePlacedIt) {
  MIRTCompiler compiler;
  LinesLog log;
  const SourceLines source = SourceOf(InstructionCorpus().SourceLines());
  ASSERT_TRUE(compiler.Compile(source, log));
  ExpectRecordsTileThePages(compiler);
}

TEST(LineBytesTest, EveryLineOfTheExamplesAndOfAPagedSourceStandsWherePassOnePlacedIt) {
  const fs::path root(ZXMIRT_SOURCE_DIR);
  for (const fs::path& path :
       {root / "examples/border.asm", root / "examples/hello.asm", root / "examples/z80demo.asm",
        root / "tests/cli/cases/listing_directives.asm"}) {
    SCOPED_TRACE(path.filename().string());
    MIRTCompiler compiler;
    LinesLog log;
    const SourceLines source = SourceFile(path);
    ASSERT_TRUE(compiler.Compile(source, log));
    ExpectRecordsTileThePages(compiler);
  }
}

}  // namespace

// The listing read back: its bytes, put together page by page, are the assembled pages, and its
// second field says where each line stands. Its exact text is kept in zxmirt-asm's fixtures
// (tests/cli/cases/listing_*, tests/cli/examples).
#include "ListingFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../assembler/AssemblerTestSupport.h"
#include "../assembler/InstructionCorpus.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; fields.size() < 3 && (tab = line.find('\t', start)) != line.npos;
       start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

std::vector<std::string> ListingLines(const OutputImage& listing) {
  std::istringstream text(std::string(listing.bytes.begin(), listing.bytes.end()));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// Puts the pages back together from the listing's third field; a byte cut off behind " +N"
// stays unknown. Returns how many lines were cut.
int ExpectListingBytesAreThePages(const MIRTCompiler& compiler, const OutputImage& listing) {
  std::array<std::vector<std::optional<std::uint8_t>>, PageCount> pages;
  int cut = 0;
  const std::vector<std::string> lines = ListingLines(listing);
  EXPECT_EQ(lines.size(), compiler.listing().size());
  for (const std::string& line : lines) {
    const std::vector<std::string> fields = Fields(line);
    EXPECT_EQ(fields.size(), 4u) << line;
    if (fields.size() != 4) continue;
    auto& page = pages[static_cast<std::size_t>(fields[1][0] - '0')];
    std::istringstream bytes(fields[2]);
    for (std::string item; bytes >> item;) {
      if (item[0] == '+') {
        page.resize(page.size() + std::stoul(item.substr(1)));
        ++cut;
      } else {
        page.push_back(static_cast<std::uint8_t>(std::stoul(item, nullptr, 16)));
      }
    }
  }
  for (int n = 0; n < PageCount; ++n) {
    const auto& rebuilt = pages[static_cast<std::size_t>(n)];
    EXPECT_EQ(rebuilt.size(), static_cast<std::size_t>(compiler.pageSize(n))) << "page " << n;
    for (std::size_t i = 0; i < rebuilt.size() && i < compiler.pageBytes(n).size(); ++i) {
      if (rebuilt[i] && *rebuilt[i] != compiler.pageByte(n, static_cast<int>(i))) {
        ADD_FAILURE() << "page " << n << " byte " << i;
        return cut;
      }
    }
  }
  return cut;
}

TEST(ListingFiles, TheInstructionCorpusListsEveryByteOfItsPage) {
  const std::vector<std::string> lines = InstructionCorpus().SourceLines();
  MIRTCompiler compiler;
  LinesLog log;
  const SourceLines source = SourceOf(lines);
  ASSERT_TRUE(compiler.Compile(source, log));
  const OutputImage listing = BuildListing(compiler, source);
  // Every instruction is whole in the text; only the DEFS that space the relative jumps are cut.
  int longer = 0;
  for (const LineRecord& line : compiler.listing()) longer += line.size > 16;
  EXPECT_GT(longer, 0);
  EXPECT_EQ(ExpectListingBytesAreThePages(compiler, listing), longer);
  EXPECT_EQ(Fields(ListingLines(listing).back())[3], lines.back());
}

TEST(ListingFiles, TheExamplesListTheirPages) {
  int cut = 0;
  for (const char* name : {"border.asm", "hello.asm", "z80demo.asm"}) {
    SCOPED_TRACE(name);
    std::ifstream in(fs::path(ZXMIRT_SOURCE_DIR) / "examples" / name, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const SourceEncoding encoding = DetectSourceEncoding(bytes);
    const SourceLines quoted{std::string(TextWithoutMark(bytes, encoding))};
    DecodeToCp1251(bytes, encoding);
    const SourceLines source(std::move(bytes));
    MIRTCompiler compiler;
    LinesLog log;
    ASSERT_TRUE(compiler.Compile(source, log));
    cut += ExpectListingBytesAreThePages(compiler, BuildListing(compiler, quoted));
  }
  EXPECT_GT(cut, 0);
}

// The second field: the page and the address, masked to 16 bits, or an EQU line's value in 4
// digits when it fits them and in 8 (two's complement) when not.
TEST(ListingFiles, PlacesAndValuesAreShownInFourOrEightDigits) {
  const std::vector<std::string> source = {
      " ORG 65534", " DEFB 1,2,3",    " NOP",    "W0 EQU 0",    "W1 EQU 65535", "W2 EQU 65536",
      "W3 EQU -1",  "W4 EQU 0-65536", " PAGE 7", " DEFS 16384", " NOP",         " PAGE 2",
      "",
  };
  const std::vector<std::string> places = {
      "2:0000",     "2:FFFE", "2:0001", "2:0000", "2:FFFF", "2:00010000", "2:FFFFFFFF",
      "2:FFFF0000", "7:C000", "7:C000", "7:0000", "2:0002", "2:0002",
  };
  MIRTCompiler compiler;
  LinesLog log;
  const SourceLines lines = SourceOf(source);
  ASSERT_TRUE(compiler.Compile(lines, log));
  std::vector<std::string> shown;
  for (const std::string& line : ListingLines(BuildListing(compiler, lines))) {
    shown.push_back(Fields(line)[1]);
  }
  EXPECT_EQ(shown, places);
}

}  // namespace

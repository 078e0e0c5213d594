// Small programs in the pasmo and sjasmplus dialects (cases/dialect-programs), each beside the
// bytes its peer builds from it (make_expected.sh says how they were made): ours must be the
// same, byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AssemblerTestSupport.h"
#include "DialectCompiler.h"
#include "DialectSources.h"
#include "SourceDecoding.h"

namespace {

namespace fs = std::filesystem;

// Keeps every line so a failed compile can print its whole log in the assertion message; Clear
// leaves them in place.
class NoLog : public MessageLog {
 public:
  void Clear() override {}
  void Append(std::string_view line) override { lines += std::string(line) + "\n"; }
  std::string lines;
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Assembles each .asm file in the folder, reading any includes from disk, and compares the code
// with the .bin file beside it.
void CheckFolder(const std::string& folder, Dialect dialect) {
  const fs::path dir =
      fs::path(ZXMIRT_SOURCE_DIR) / "tests/assembler/cases/dialect-programs" / folder;
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".asm") continue;
    const fs::path source = entry.path();
    SCOPED_TRACE(source.filename().string());
    DialectOptions options;
    options.dialect = dialect;
    // A sibling .options file containing --alocal turns on automatic locals. A missing .options
    // file reads as empty, which leaves them off.
    options.autoLocals =
        ReadBytes(fs::path(source).replace_extension(".options")).find("--alocal") !=
        std::string::npos;
    DiskFileReader reader;
    DialectCompiler compiler(options, reader, source.string(), source.filename().string());
    std::string bytes = ReadBytes(source);
    // The bytes are converted in place from their detected encoding to Windows-1251 before they
    // are split into lines.
    DecodeToCp1251(bytes, DetectSourceEncoding(bytes));
    const SourceLines lines(std::move(bytes));
    NoLog log;
    ASSERT_TRUE(compiler.Compile(lines, log)) << log.lines;
    const std::string expected = ReadBytes(fs::path(source).replace_extension(".bin"));
    // If the source wrote a code file, those bytes are compared; otherwise the main page is.
    const std::vector<std::uint8_t>& code = compiler.codeFileBytes() != nullptr
                                                ? *compiler.codeFileBytes()
                                                : compiler.pageBytes(MainPage);
    EXPECT_EQ(SpacedHex(code),
              SpacedHex(std::vector<std::uint8_t>(expected.begin(), expected.end())));
    ++checked;
  }
  // At least six programs must have been checked, so a wrong folder or a missing set of cases
  // fails the test.
  EXPECT_GT(checked, 5);
}

TEST(DialectPrograms, PasmoSourcesGivePasmosBytes) { CheckFolder("pasmo", Dialect::Pasmo); }

TEST(DialectPrograms, SjasmplusSourcesGiveSjasmplussBytes) {
  CheckFolder("sjasmplus", Dialect::Sjasmplus);
}

}  // namespace

// Every input the source fuzzer found (tests/fuzz/source), its hostile seeds and every real
// program of the project go through the fuzzer's own run: assemble, recompile, all writers.
// In the sanitizer build this is also where a fixed memory fault would come back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../fuzz/SourceHarness.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesUnder(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
      files.push_back(entry.path());
    }
  }
  return files;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string RunSourceBytes(const std::string& bytes) {
  return fuzzing::RunSource(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

const fs::path Root(ZXMIRT_SOURCE_DIR);

TEST(FuzzReplay, EveryFoundInputAndSeedKeepsEveryRule) {
  std::vector<fs::path> files = FilesUnder(Root / "tests" / "fuzz" / "source", "");
  const std::size_t found = files.size();
  for (const fs::path& seed : FilesUnder(Root / "fuzz" / "seeds" / "source", "")) {
    files.push_back(seed);
  }
  // The hostile seeds alone are more than a dozen; fewer means the folders moved.
  ASSERT_GE(files.size() - found, 12u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    EXPECT_EQ(RunSourceBytes(Bytes(file)), "");
  }
}

TEST(FuzzReplay, EveryProgramOfTheProjectKeepsEveryRule) {
  std::vector<fs::path> files = FilesUnder(Root / "examples", ".asm");
  const std::size_t examples = files.size();
  for (const fs::path& test : FilesUnder(Root / "tests", ".asm")) files.push_back(test);
  ASSERT_GE(examples, 1u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    EXPECT_EQ(RunSourceBytes(Bytes(file)), "");
  }
}

// The rules themselves must be able to fail, or the fuzzer could find nothing but crashes.
TEST(FuzzReplay, TheRulesCatchABrokenResult) {
  MIRTCompiler compiler;
  const SourceLines source(" ORG 32768\n LD A,1\n RET\n");
  LinesLog log;
  ASSERT_TRUE(compiler.Compile(source, log));
  const fuzzing::CompileResult good = fuzzing::Snapshot(true, log, compiler);
  EXPECT_EQ(fuzzing::CheckCompile(good), "");
  EXPECT_EQ(fuzzing::CheckImages(compiler), "");

  struct Case {
    const char* name;
    void (*breakIt)(fuzzing::CompileResult&);
    const char* rule;
  };
  const Case cases[] = {
      {"page bytes without their hex", [](fuzzing::CompileResult& r) { r.pages[2].push_back(0); },
       "page 2 has hex text of odd length or lost bytes"},
      {"a lower-case hex digit", [](fuzzing::CompileResult& r) { r.pageHex[2][0] = 'a'; },
       "page 2 has a character that is not a hex digit"},
      {"a size pass 1 did not count", [](fuzzing::CompileResult& r) { r.sized += 1; },
       "pass 1 sized 4 bytes, pass 2 produced 3"},
      {"a failure that kept its pages", [](fuzzing::CompileResult& r) { r.ok = false; },
       "a failed compile left page 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fuzzing::CompileResult result = good;
    c.breakIt(result);
    EXPECT_EQ(fuzzing::CheckCompile(result), c.rule);
  }
}

}  // namespace

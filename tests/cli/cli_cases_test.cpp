#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace {

namespace fs = std::filesystem;

// Each case is cases/NAME.asm plus what it must produce: NAME.out (standard output, exact),
// NAME.err (standard error, exact; none means empty), NAME.status (exit status; none means 0).
// NAME.args holds the arguments, SOURCE standing for NAME.asm (none means "SOURCE"); the .asm
// file is also standard input.
std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (const auto& entry :
       fs::directory_iterator(fs::path(ZXMIRT_SOURCE_DIR) / "tests/cli/cases")) {
    if (entry.path().extension() == ".asm") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> CaseArgs(const fs::path& cases, const std::string& name) {
  const fs::path argsFile = cases / (name + ".args");
  std::istringstream words(fs::exists(argsFile) ? ReadFileBytes(argsFile) : "SOURCE");
  std::vector<std::string> args;
  for (std::string word; words >> word;) args.push_back(word == "SOURCE" ? name + ".asm" : word);
  return args;
}

TEST(CliCasesTest, EveryCaseProducesItsExpectedOutput) {
  const fs::path cases = fs::path(ZXMIRT_SOURCE_DIR) / "tests/cli/cases";
  const auto names = CaseNames();
  ASSERT_GT(names.size(), 10u);
  for (const auto& name : names) {
    SCOPED_TRACE("case " + name);
    const fs::path statusFile = cases / (name + ".status");
    const fs::path errFile = cases / (name + ".err");
    ASSERT_TRUE(fs::exists(cases / (name + ".out")));
    const ChildResult result =
        RunAsmChild(CaseArgs(cases, name), cases, {}, cases / (name + ".asm"));
    EXPECT_EQ(result.status, fs::exists(statusFile) ? std::stoi(ReadFileBytes(statusFile)) : 0);
    EXPECT_EQ(result.out, ReadFileBytes(cases / (name + ".out")));
    EXPECT_EQ(result.err, fs::exists(errFile) ? ReadFileBytes(errFile) : "");
  }
}

TEST(CliCasesTest, EveryExampleAssembles) {
  const fs::path examples = fs::path(ZXMIRT_SOURCE_DIR) / "examples";
  int count = 0;
  for (const auto& entry : fs::directory_iterator(examples)) {
    if (entry.path().extension() != ".asm") continue;
    ++count;
    const ChildResult result = RunAsmChild({entry.path().string()}, examples);
    EXPECT_EQ(result.status, 0) << entry.path().filename() << "\n" << result.out << result.err;
  }
  EXPECT_GT(count, 0);
}

}  // namespace

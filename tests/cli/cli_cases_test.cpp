#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CliRunner.h"

namespace {

namespace fs = std::filesystem;

// Each case is cases/NAME.asm plus what it must produce: NAME.out (standard output, exact),
// NAME.err (standard error, exact; none means empty), NAME.status (exit status; none means 0),
// and where they exist NAME.lst and NAME.sym (the files --lst and --sym write, exact; the
// options are added to the arguments). NAME.args holds the arguments, SOURCE standing for
// NAME.asm (none means "SOURCE"); the .asm file is also standard input.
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
    std::vector<std::string> args = CaseArgs(cases, name);
    std::vector<std::pair<fs::path, fs::path>> written;  // golden file, file written
    for (const std::string kind : {"lst", "sym"}) {
      const fs::path golden = cases / (name + "." + kind);
      if (!fs::exists(golden)) continue;
      const fs::path file = ScratchDir() / (name + "." + kind);
      fs::remove(file);
      args.insert(args.begin(), {"--" + kind, file.string()});
      written.emplace_back(golden, file);
    }
    const ChildResult result = RunAsmChild(args, cases, {}, cases / (name + ".asm"));
    EXPECT_EQ(result.status, fs::exists(statusFile) ? std::stoi(ReadFileBytes(statusFile)) : 0);
    EXPECT_EQ(result.out, ReadFileBytes(cases / (name + ".out")));
    EXPECT_EQ(result.err, fs::exists(errFile) ? ReadFileBytes(errFile) : "");
    for (const auto& [golden, file] : written) {
      SCOPED_TRACE(golden.filename().string());
      ASSERT_TRUE(fs::exists(file));
      EXPECT_EQ(ReadFileBytes(file), ReadFileBytes(golden));
    }
  }
}

// Each example's listing and symbol file are kept in tests/cli/examples as NAME.lst, NAME.sym.
TEST(CliCasesTest, EveryExampleAssemblesWithItsListingAndSymbols) {
  const fs::path examples = fs::path(ZXMIRT_SOURCE_DIR) / "examples";
  const fs::path goldens = fs::path(ZXMIRT_SOURCE_DIR) / "tests/cli/examples";
  int count = 0;
  for (const auto& entry : fs::directory_iterator(examples)) {
    if (entry.path().extension() != ".asm") continue;
    ++count;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    const fs::path listing = ScratchDir() / (name + ".lst");
    const fs::path symbols = ScratchDir() / (name + ".sym");
    const ChildResult result = RunAsmChild(
        {"--lst", listing.string(), "--sym", symbols.string(), entry.path().string()}, examples);
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(ReadFileBytes(listing), ReadFileBytes(goldens / (name + ".lst")));
    EXPECT_EQ(ReadFileBytes(symbols), ReadFileBytes(goldens / (name + ".sym")));
  }
  EXPECT_GT(count, 0);
}

}  // namespace

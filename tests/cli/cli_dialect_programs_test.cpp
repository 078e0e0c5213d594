#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace {

namespace fs = std::filesystem;

// Real programs written for pasmo or sjasmplus, each in dialects/DIALECT/NAME: its sources as
// published with their licence, expected.bin (what the peer made; `command` says how), and
// `args`, the arguments after `--dialect DIALECT` (the main source first). A program that
// does not yet come out the same is listed in dialects/known-differences; every other one
// must match to the byte, so a listed program can only hide its own difference.
const fs::path& ProgramsRoot() {
  static const fs::path root = fs::path(ZXMIRT_SOURCE_DIR) / "tests/cli/dialects";
  return root;
}

// "DIALECT/NAME" of every program folder, sorted.
std::vector<std::string> ProgramNames() {
  std::vector<std::string> names;
  for (const std::string dialect : {"pasmo", "sjasmplus"}) {
    const fs::path folder = ProgramsRoot() / dialect;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_directory()) names.push_back(dialect + "/" + entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Lines "DIALECT/NAME  why", '#' starts a comment.
std::map<std::string, std::string> KnownDifferences() {
  std::map<std::string, std::string> known;
  std::istringstream lines(ReadFileBytes(ProgramsRoot() / "known-differences"));
  for (std::string line; std::getline(lines, line);) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string name;
    if (!(words >> name)) continue;
    std::string why;
    std::getline(words >> std::ws, why);
    known[name] = why;
  }
  return known;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

struct Outcome {
  ChildResult run;
  bool wrote = false;
  std::string bytes;
};

// Runs in a copy of the folder: SAVESNA, SAVEBIN and the like write beside the main source.
Outcome Assemble(const std::string& name) {
  const fs::path source = ProgramsRoot() / name;
  const fs::path copy = ScratchDir() / "dialects" / name;
  fs::remove_all(copy);
  fs::create_directories(copy);
  fs::copy(source, copy, fs::copy_options::recursive);
  const fs::path out =
      ScratchDir() / "dialects" / (fs::path(name).filename().string() + ".out.bin");
  fs::remove(out);
  std::vector<std::string> args = {"--dialect", fs::path(name).parent_path().string()};
  for (const std::string& word : Words(ReadFileBytes(source / "args"))) args.push_back(word);
  args.insert(args.end(), {"--bin", out.string()});
  Outcome outcome;
  outcome.run = RunAsmChild(args, copy);
  outcome.wrote = fs::exists(out);
  if (outcome.wrote) outcome.bytes = ReadFileBytes(out);
  return outcome;
}

std::string FirstDifference(const std::string& expected, const std::string& got) {
  const auto [e, g] = std::mismatch(expected.begin(), expected.end(), got.begin(), got.end());
  std::ostringstream text;
  text << "sizes " << expected.size() << " and " << got.size() << ", first difference at offset "
       << (e - expected.begin());
  return text.str();
}

TEST(CliDialectProgramsTest, EveryFolderIsAProgramWithItsExpectedBytes) {
  const auto names = ProgramNames();
  EXPECT_GE(names.size(), 8u);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const fs::path folder = ProgramsRoot() / name;
    EXPECT_TRUE(fs::exists(folder / "args"));
    EXPECT_TRUE(fs::exists(folder / "command"));
    EXPECT_TRUE(fs::exists(folder / "expected.bin"));
    EXPECT_GT(fs::file_size(folder / "expected.bin"), 0u);
  }
}

TEST(CliDialectProgramsTest, KnownDifferencesNameOnlyExistingPrograms) {
  const auto names = ProgramNames();
  const std::set<std::string> existing(names.begin(), names.end());
  for (const auto& [name, why] : KnownDifferences()) {
    EXPECT_TRUE(existing.count(name)) << name << " is listed but has no folder";
    EXPECT_FALSE(why.empty()) << name << " is listed without a reason";
  }
}

TEST(CliDialectProgramsTest, EveryProgramGivesThePeersBytes) {
  const auto known = KnownDifferences();
  int matched = 0;
  for (const auto& name : ProgramNames()) {
    if (known.count(name)) continue;
    SCOPED_TRACE(name);
    const Outcome outcome = Assemble(name);
    EXPECT_EQ(outcome.run.status, 0) << outcome.run.out << outcome.run.err;
    if (!outcome.wrote) {
      ADD_FAILURE() << "no output written";
      continue;
    }
    const std::string expected = ReadFileBytes(ProgramsRoot() / name / "expected.bin");
    EXPECT_TRUE(outcome.bytes == expected) << FirstDifference(expected, outcome.bytes);
    ++matched;
  }
  EXPECT_GT(matched, 0);
}

// A listed program that starts to match fails here, so the list only ever shrinks by hand
// and cannot keep a program out of the test above once it is fixed.
TEST(CliDialectProgramsTest, KnownDifferencesStillDiffer) {
  for (const auto& [name, why] : KnownDifferences()) {
    if (!fs::is_directory(ProgramsRoot() / name)) continue;
    SCOPED_TRACE(name + ": " + why);
    const Outcome outcome = Assemble(name);
    const std::string expected = ReadFileBytes(ProgramsRoot() / name / "expected.bin");
    EXPECT_FALSE(outcome.run.status == 0 && outcome.wrote && outcome.bytes == expected)
        << "now gives the peer's bytes: remove it from known-differences";
  }
}

}  // namespace

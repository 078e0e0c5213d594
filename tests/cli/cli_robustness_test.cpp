#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "CliRunner.h"
#include "Cp1251.h"

namespace {

namespace fs = std::filesystem;

// Runs zxmirt-asm on `source` given as a file and expects a compile result, not a crash.
ChildResult AssembleBytes(const std::string& source, const std::vector<std::string>& options = {}) {
  const fs::path file = ScratchDir() / "input.asm";
  WriteFileBytes(file, source);
  std::vector<std::string> args = options;
  args.push_back(file.string());
  return RunAsmChild(args, ScratchDir());
}

// Standard error holds `warnings`, then for a failed compile one line naming the line that the
// log's last line names.
void ExpectCompileOutcome(const ChildResult& result, const std::string& warnings = "") {
  EXPECT_TRUE(result.status == 0 || result.status == 1) << "status " << result.status;
  EXPECT_TRUE(IsValidUtf8(result.out));
  EXPECT_EQ(result.out.rfind("Старт компиляции\nПостроение таблицы меток\n", 0), 0u);
  if (result.status != 1) {
    EXPECT_EQ(result.err, warnings);
    return;
  }
  ASSERT_EQ(result.err.rfind(warnings, 0), 0u) << result.err;
  const std::string failure = result.err.substr(warnings.size());
  const std::string closing = "\nСтрока ";
  const std::size_t at = result.out.rfind(closing);
  ASSERT_NE(at, std::string::npos);
  const std::string number =
      result.out.substr(at + closing.size(), result.out.find(':', at) - at - closing.size());
  EXPECT_EQ(failure.rfind((ScratchDir() / "input.asm").string() + ":" + number + ": error: ", 0),
            0u)
      << failure;
  EXPECT_EQ(failure.find('\n'), failure.size() - 1) << failure;
  EXPECT_TRUE(IsValidUtf8(failure));
}

TEST(CliRobustnessTest, AMegabyteLineOfDataAssembles) {
  std::string line = " DEFB 1";
  while (line.size() < (1u << 20)) line += ",2";
  // A megabyte of page 2 runs past #FFFF, which is warned about; not the subject here.
  const ChildResult result = AssembleBytes(line + "\r\n", {"--no-warnings"});
  ExpectCompileOutcome(result);
  EXPECT_EQ(result.status, 0);
  const std::size_t items = (line.size() - 7) / 2 + 1;
  EXPECT_NE(result.out.find("Код создан. Длина " + std::to_string(items) + " байт"),
            std::string::npos);
}

TEST(CliRobustnessTest, AMillionLinesAssemble) {
  std::string source;
  for (int i = 0; i < 1000000; ++i) {
    // Appended piece by piece: "L" + std::to_string(i) makes GCC 12 at -O3 warn falsely.
    if (i % 2 == 0) {
      source.append("L").append(std::to_string(i)).append("\n");
    } else {
      source += " DEFB 1\n";
    }
  }
  const ChildResult result = AssembleBytes(source, {"--no-warnings"});
  ExpectCompileOutcome(result);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("Код создан. Длина 500000 байт"), std::string::npos);
}

TEST(CliRobustnessTest, BinaryGarbageGivesACompileResult) {
  std::mt19937 random(20240601);
  for (int round = 0; round < 4; ++round) {
    std::string garbage(1 << 18, '\0');
    for (char& c : garbage) c = static_cast<char>(random() & 0xFF);
    if (round == 1) garbage = " DEFB " + garbage;  // garbage as operands
    if (round == 2) garbage = " DEFM \"" + garbage.substr(0, 4096) + "\"";
    // The findings and the dialect note on garbage are beside the point here.
    ExpectCompileOutcome(AssembleBytes(garbage, {"--no-warnings"}));
    // Forced on bytes that are not UTF-8, the reader is told where they stop being UTF-8.
    const std::string notUtf8 =
        "zxmirt-asm: '" + (ScratchDir() / "input.asm").string() + "': not valid UTF-8 (byte " +
        std::to_string(FirstInvalidUtf8(garbage)) + "); every byte that is not UTF-8 replaced\n";
    ExpectCompileOutcome(AssembleBytes(garbage, {"--encoding", "utf8", "--pages", "--no-warnings"}),
                         notUtf8);
  }
}

TEST(CliRobustnessTest, NulBytesAreOrdinaryCharacters) {
  const ChildResult result = AssembleBytes(std::string(" DEFB 1\n DEFB X\0Y\n", 18));
  ExpectCompileOutcome(result);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find(std::string("Метка с именем X\0Y отсутствует", 36)), std::string::npos);
}

TEST(CliRobustnessTest, AnOutputThatCannotBeWrittenIsAnError) {
  const fs::path file = ScratchDir() / "full.asm";
  WriteFileBytes(file, " DEFB 1\n");
  const ChildResult result = RunAsmChild({file.string()}, ScratchDir(), [] {
    const int full = open("/dev/full", O_WRONLY);
    if (full < 0 || dup2(full, 1) < 0) _exit(126);
  });
  ASSERT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "zxmirt-asm: cannot write standard output: No space left on device\n");
}

}  // namespace

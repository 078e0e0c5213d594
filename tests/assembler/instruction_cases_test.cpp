// Runs the fixture files of cases/: instructions.asm (source ; bytes) and
// instruction_errors.asm (source ; messages). Every case is a whole compile of
//   " org 32768" and " <source>", checked against the whole log and page 2.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssemblerTestSupport.h"
#include "CaseFixtures.h"

namespace {

// Every occurrence splits the text and each part is trimmed. Text without the separator gives one
// part, and empty text gives one empty part. When find returns npos, substr takes the rest of the
// text.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find(separator, start);
    parts.push_back(Trim(text.substr(start, end - start)));
    if (end == std::string::npos) return parts;
    start = end + separator.size();
  }
}

struct CompileResult {
  bool ok;
  std::vector<std::string> log;  // UTF-8
  std::string page2;             // hex, bytes separated by spaces
};

CompileResult CompileStatement(const std::string& statement) {
  MIRTCompiler compiler;
  LinesLog log;
  const SourceLines source = SourceOf({" org 32768", Cp(" " + statement)});
  CompileResult result{compiler.Compile(source, log), Utf8Lines(log.lines), {}};
  static const char digits[] = "0123456789ABCDEF";
  for (int i = 0; i < compiler.pageSize(MainPage); ++i) {
    if (i > 0) result.page2 += ' ';
    const std::uint8_t byte = compiler.pageByte(MainPage, i);
    result.page2 += digits[byte >> 4];
    result.page2 += digits[byte & 15];
  }
  return result;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += "\n    " + line;
  return out;
}

// The lower bound on the case count catches a fixture that reads as nearly empty.
TEST(InstructionCasesTest, AcceptedStatementsGiveTheirBytes) {
  const auto cases = ReadFixture("instructions.asm");
  ASSERT_GT(cases.size(), 50u);
  for (const auto& c : cases) {
    const CompileResult result = CompileStatement(c.source);
    EXPECT_TRUE(result.ok && result.page2 == c.expected)
        << "instructions.asm:" << c.fileLine << ": " << c.source << "\n  expected " << c.expected
        << "\n  got      " << result.page2 << "\n  log:" << Joined(result.log);
  }
}

// The expected log is assembled here. The two opening lines are always present, and pass-2
// rejections add two more. For a first-pass case, the first two characters of the expected text
// are dropped. "-" means no messages between the fixed lines, and " | " separates several. A fixed
// closing line follows.
TEST(InstructionCasesTest, RejectedStatementsLogExactlyTheirMessages) {
  const auto cases = ReadFixture("instruction_errors.asm");
  ASSERT_GT(cases.size(), 100u);
  for (const auto& c : cases) {
    std::string expected = c.expected;
    const bool firstPass = IsFirstPassRejection(c);
    if (firstPass) expected = Trim(expected.substr(2));
    std::vector<std::string> log = {"Старт компиляции", "Построение таблицы меток"};
    if (!firstPass) log.insert(log.end(), {"Таблица меток создана", "Старт создания HEX кода"});
    if (expected != "-") {
      for (const auto& message : Split(expected, " | ")) log.push_back(message);
    }
    log.push_back(firstPass ? "Строка 2: Ошибка. Не удалось создать таблицу" : "Строка 2: Ошибка");

    const CompileResult result = CompileStatement(c.source);
    // A rejected statement must also leave page 2 empty.
    EXPECT_TRUE(!result.ok && result.log == log && result.page2.empty())
        << "instruction_errors.asm:" << c.fileLine << ": " << c.source
        << "\n  expected log:" << Joined(log) << "\n  got log:" << Joined(result.log);
  }
}

}  // namespace

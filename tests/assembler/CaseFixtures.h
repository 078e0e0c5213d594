#pragma once
// The fixture files of cases/: lines of "source ; what it must give". Lines that start with ';'
// are comments; in a case the last ';' separates the source (which may hold a quoted ';') from
// what it must give.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

struct FixtureCase {
  int fileLine;
  std::string source;
  std::string expected;
};

inline std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

inline std::vector<FixtureCase> ReadFixture(const std::string& name) {
  std::ifstream in(std::string(ZXMIRT_SOURCE_DIR) + "/tests/assembler/cases/" + name);
  EXPECT_TRUE(in) << "cannot open " << name;
  std::vector<FixtureCase> cases;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (Trim(line).empty() || line[0] == ';') continue;
    const auto separator = line.rfind(';');
    EXPECT_NE(separator, std::string::npos) << name << ":" << number << " has no ';'";
    if (separator == std::string::npos) continue;
    cases.push_back({number, Trim(line.substr(0, separator)), Trim(line.substr(separator + 1))});
  }
  return cases;
}

// A pass-1 rejection is marked "1:" before its messages.
inline bool IsFirstPassRejection(const FixtureCase& c) { return c.expected.rfind("1:", 0) == 0; }

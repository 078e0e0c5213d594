#pragma once
// The message log as a vector of lines, for the fuzzer and the tests.

#include <string>
#include <string_view>
#include <vector>

#include "SourceSeams.h"

class LinesLog : public MessageLog {
 public:
  void Clear() override { lines.clear(); }
  void Append(std::string_view line) override { lines.emplace_back(line); }

  std::vector<std::string> lines;
};

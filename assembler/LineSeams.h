#pragma once
// Plain-vector forms of the source and the log, for the command line and the tests.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SourceSeams.h"

class LinesSource : public SourceText {
 public:
  LinesSource() = default;
  explicit LinesSource(std::vector<std::string> lines) : lines(std::move(lines)) {}
  int LineCount() const override { return static_cast<int>(lines.size()); }
  std::string Line(int i) const override { return lines[static_cast<std::size_t>(i)]; }
  std::string_view LineView(int i, std::string&) const override {
    return lines[static_cast<std::size_t>(i)];
  }

  std::vector<std::string> lines;
};

class LinesLog : public MessageLog {
 public:
  void Clear() override { lines.clear(); }
  void Append(std::string_view line) override { lines.emplace_back(line); }

  std::vector<std::string> lines;
};

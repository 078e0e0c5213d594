#pragma once
// Helpers shared by the assembler's tests: the core speaks Windows-1251, the tests are
// written in UTF-8.

#include <string>
#include <string_view>
#include <vector>

#include "Cp1251.h"
#include "LineSeams.h"
#include "MIRTCompiler.h"

inline std::string Cp(std::string_view utf8) { return Cp1251FromUtf8(utf8); }

inline std::vector<std::string> Utf8Lines(const std::vector<std::string>& cp1251Lines) {
  std::vector<std::string> out;
  for (const auto& line : cp1251Lines) out.push_back(Utf8FromCp1251(line));
  return out;
}

// The eight lines a successful compile ends with, for page sizes in page order.
inline std::vector<std::string> PageLengthLines(const std::vector<int>& sizes) {
  std::vector<std::string> out;
  for (int size : sizes) out.push_back("Код создан. Длина " + std::to_string(size) + " байт");
  return out;
}

// A compiler with a log attached, for calling the passes' parts directly.
struct CompilerWithLog {
  CompilerWithLog() { compiler.log = &log; }
  std::vector<std::string> Messages() const { return Utf8Lines(log.lines); }

  MIRTCompiler compiler;
  LinesLog log;
};

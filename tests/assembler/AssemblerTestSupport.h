#pragma once
// Helpers shared by the assembler's tests: the core speaks Windows-1251, the tests are
// written in UTF-8.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Classifiers.h"
#include "CompileState.h"
#include "Cp1251.h"
#include "LineSeams.h"
#include "MIRTCompiler.h"
#include "SourceDecoding.h"

inline std::string Cp(std::string_view utf8) { return Cp1251FromUtf8(utf8); }

// "3E 01 C9": bytes as the fixtures and the failure messages show them.
inline std::string SpacedHex(const std::vector<std::uint8_t>& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const std::uint8_t byte : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[byte >> 4];
    out += digits[byte & 15];
  }
  return out;
}

// The prefix and the number: GCC 12 at -O3 warns of an overlapping copy (-Wrestrict, a false
// report) in "L" + std::to_string(n), so the text is appended to instead.
inline std::string Numbered(std::string_view prefix, int n) {
  std::string text(prefix);
  text += std::to_string(n);
  return text;
}

inline std::vector<std::string> Utf8Lines(const std::vector<std::string>& cp1251Lines) {
  std::vector<std::string> out;
  for (const auto& line : cp1251Lines) out.push_back(Utf8FromCp1251(line));
  return out;
}

// Windows-1251 lines as the assembler's source, each ended by a line end.
inline SourceLines SourceOf(const std::vector<std::string>& cp1251Lines) {
  std::string text;
  for (const auto& line : cp1251Lines) text.append(line).append(1, '\n');
  return SourceLines(std::move(text));
}

// The eight lines a successful compile ends with, for page sizes in page order.
inline std::vector<std::string> PageLengthLines(const std::vector<int>& sizes) {
  std::vector<std::string> out;
  for (int size : sizes) out.push_back("Код создан. Длина " + std::to_string(size) + " байт");
  return out;
}

// The result of compiling a source written in UTF-8.
struct Assembly {
  // Page n's bytes as upper-case hex.
  std::string PageHex(int n) const {
    std::string hex;
    for (int i = 0; i < compiler.pageSize(n); ++i) AppendHexBytes(hex, compiler.pageByte(n, i), 1);
    return hex;
  }
  int TotalBytes() const {
    int total = 0;
    for (int n = 0; n < PageCount; ++n) total += compiler.pageSize(n);
    return total;
  }
  // The log without the two lines every compile starts with.
  std::vector<std::string> LogAfterStart() const {
    return std::vector<std::string>(log.begin() + std::min<std::size_t>(2, log.size()), log.end());
  }

  bool ok = false;
  std::vector<std::string> log;
  MIRTCompiler compiler;
};

inline Assembly Assemble(const std::vector<std::string>& utf8Lines) {
  Assembly assembly;
  std::vector<std::string> cp1251Lines;
  for (const auto& line : utf8Lines) cp1251Lines.push_back(Cp(line));
  const SourceLines source = SourceOf(cp1251Lines);
  LinesLog log;
  assembly.ok = assembly.compiler.Compile(source, log);
  assembly.log = Utf8Lines(log.lines);
  return assembly;
}

// The state of a compile with its own log, listing and label index, for calling the passes'
// parts directly.
struct StateWithLog {
  std::vector<std::string> Messages() const { return Utf8Lines(log.lines); }
  // Indexes the listing's labels, as pass 1 leaves them.
  void IndexLabels() { labels.Build(listing); }

  LinesLog log;
  Listing listing;
  LabelIndex labels;
  CompileState state{log, listing, labels};
};

// The value of the label after the compile, or LabelMissing.
inline std::int32_t LabelValueAfter(const MIRTCompiler& compiler, std::string_view name) {
  const int line = compiler.labels().Find(compiler.listing(), name);
  return line < 0 ? LabelMissing : compiler.listing()[static_cast<std::size_t>(line)].value;
}

#pragma once
// One run of the pasmo and sjasmplus fuzzer: the first byte chooses the dialect, the rest is
// the main source; two files exist beside it for INCLUDE and INCBIN. Besides crashing, an
// input fails when the result breaks a rule every assembly keeps; the returned text names the
// rule, empty when all hold. Shared with the test that replays what the fuzzer found.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Cp1251.h"
#include "DialectCompiler.h"
#include "DialectFiles.h"
#include "DialectSources.h"
#include "LineSeams.h"
#include "OutputImages.h"

namespace fuzzing {

class FuzzFiles : public FileReader {
 public:
  FuzzFiles() {
    files_["fuzz/part.asm"] = "part: ld a,1\n db \"x\", 2\n ret\n";
    files_["fuzz/data.bin"] = std::string("\x01\x02\x03\x04\xFF", 5);
  }
  bool Read(const std::string& path, std::string& bytes, std::string& error) override {
    const auto it = files_.find(path);
    if (it == files_.end()) {
      error = "no such file";
      return false;
    }
    bytes = it->second;
    return true;
  }
  bool IsFile(const std::string& path) override { return files_.contains(path); }

 private:
  std::map<std::string, std::string> files_;
};

struct DialectResult {
  bool ok = false;
  std::vector<std::string> log;
  std::vector<std::uint8_t> code;
  std::vector<std::uint8_t> main;
  std::size_t errors = 0;

  bool operator==(const DialectResult&) const = default;
};

inline DialectResult AssembleOnce(DialectCompiler& compiler, const SourceText& source) {
  LinesLog log;
  DialectResult result;
  result.ok = compiler.Compile(source, log);
  result.log = log.lines;
  result.code = BuildCode(compiler).bytes;
  result.main = compiler.pageBytes(MainPage);
  for (const Diagnostic& d : compiler.assembly().diagnostics()) result.errors += d.warning ? 0 : 1;
  return result;
}

inline std::string RunDialect(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  DialectOptions options;
  options.dialect = data[0] % 2 == 0 ? Dialect::Pasmo : Dialect::Sjasmplus;
  // Low bounds keep each input fast; the rules are the same as at the real ones.
  options.lineBudget = 20000;
  options.outputBudget = 256 * 1024;
  FuzzFiles files;
  DialectCompiler compiler(options, files, "fuzz/main.asm", "main.asm");
  const SourceLines source{std::string(reinterpret_cast<const char*>(data) + 1, size - 1)};
  const DialectResult first = AssembleOnce(compiler, source);

  const std::string started =
      Cp1251FromUtf8("Старт компиляции (") + std::string(DialectName(options.dialect)) + ")";
  if (first.log.empty() || first.log[0] != started) return "the log does not start the compile";
  if (first.ok != (first.errors == 0)) return "success and the errors disagree";
  if (first.ok) {
    const std::string built = Cp1251FromUtf8("Код создан. Длина ") +
                              std::to_string(first.main.size()) + Cp1251FromUtf8(" байт");
    if (first.log.back() != built) return "the last log line does not give page 2's length";
    // Each line's bytes follow the last one's in the bytes made, and no byte is left over.
    std::uint64_t made = 0;
    for (const ListingRecord& record : compiler.assembly().listing()) {
      if (record.rawOffset > made) return "a line's bytes start past the bytes made so far";
      made = std::max<std::uint64_t>(made, record.rawOffset + record.length);
    }
    if (made != compiler.assembly().memory().raw().size()) return "bytes made by no line";
    if (options.dialect == Dialect::Pasmo && first.code != first.main) {
      return "pasmo's code file is not page 2";
    }
    for (const bool model48K : {true, false}) {
      const OutputImage snapshot = BuildSNA(compiler, model48K);
      if (!snapshot.error.empty()) continue;
      const bool small = compiler.device() != nullptr ? compiler.device()->model48K : model48K;
      if (snapshot.bytes.size() != (small ? 49179u : 131103u)) return "a snapshot of wrong size";
    }
    BuildDialectListing(compiler);
    BuildDialectSymbols(compiler);
  } else if (first.errors == 0) {
    return "a failed assembly reports no error";
  }
  if (!(AssembleOnce(compiler, source) == first)) return "a second assembly differs";
  return {};
}

}  // namespace fuzzing

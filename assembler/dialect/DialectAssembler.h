#pragma once
// The passes of a pasmo or sjasmplus assembly. Each pass reads the sources from the top:
// labels, conditionals, macros, repetitions, included files, directives and instructions; the
// passes repeat until every symbol keeps its value, and the last one's bytes are the result.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "DialectLexer.h"
#include "DialectMemory.h"
#include "DialectOptions.h"
#include "DialectResults.h"
#include "DialectSources.h"
#include "DialectSymbols.h"
#include "SourceSeams.h"

// Bounds that keep any source, however written, from running away.
constexpr int MaxIncludeDepth = 32;
constexpr int MaxMacroDepth = 64;
constexpr std::int64_t MaxRepeatCount = 65536;
constexpr int MaxPasses = 16;
constexpr int MaxReportedErrors = 20;

class DialectAssembler {
 public:
  DialectAssembler(const DialectOptions& options, FileReader& reader);
  ~DialectAssembler();

  // `mainPath` is where INCLUDE starts looking and SAVE directives write; an empty one means
  // a text never saved, which may include nothing. `mainName` names the source in messages.
  // The source is lent until the next Assemble: SourceLine reads it.
  bool Assemble(const SourceText& source, const std::string& mainPath, const std::string& mainName);

  const DialectMemory& memory() const { return memory_; }
  const std::vector<Diagnostic>& diagnostics() const { return diagnostics_; }
  std::span<const ListingRecord> listing() const;
  const std::vector<SaveRequest>& saves() const { return saves_; }
  const std::vector<std::string>& displayed() const { return displayed_; }
  const std::vector<SymbolDefinition>& symbols() const { return symbols_.Definitions(); }
  // Every file read, the main source first: SourceLocation::file indexes it.
  const std::vector<std::string>& fileNames() const { return fileNames_; }
  // Line `line` (from 1) of file `file`, as the assembly read it (Windows-1251).
  std::string_view SourceLine(int file, int line) const;
  // END's start address, else the first ORG, else nothing.
  std::optional<std::int64_t> startAddress() const { return start_; }
  std::optional<std::int64_t> firstOrigin() const { return firstOrigin_; }
  int passes() const { return pass_; }

 private:
  class Pass;
  friend class Pass;

  // A line to walk, the lines of a file or a macro, a macro, a file read, and the storage of
  // the files and the listing records: defined where the passes see them (DialectLines.h).
  struct Line;
  struct Lines;
  struct Macro;
  struct File;
  struct Storage;

  void AddLine(Lines& lines, std::string_view text, SourceLocation where);
  // Loads a file once per assembly: its index, or -1 with the reason in `error`.
  int LoadFile(const std::string& path, std::string& error);

  DialectOptions options_;
  FileReader& reader_;
  DialectMemory memory_;
  DialectSymbols symbols_;
  std::vector<Diagnostic> diagnostics_;
  std::unique_ptr<Storage> storage_;
  std::vector<SaveRequest> saves_;
  std::vector<std::string> displayed_;
  std::vector<std::string> fileNames_;
  std::deque<std::string> pieces_;  // the statements of lines split by AddLine
  std::unordered_map<std::string, int> fileIndex_;
  std::string mainFolder_;
  bool mainSaved_ = false;
  std::optional<std::int64_t> start_;
  std::optional<std::int64_t> firstOrigin_;
  int pass_ = 0;
};

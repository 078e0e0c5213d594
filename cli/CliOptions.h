#pragma once
// The command line of zxmirt-asm.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Dialect.h"
#include "SourceDecoding.h"

struct CliOptions {
  std::string source;                      // "-" reads standard input
  std::optional<SourceEncoding> encoding;  // none: found from the bytes
  bool pages = false;
  std::string binFile;
  std::string tapFile;
  std::string snaFile;
  std::string z80File;
  std::string lstFile;
  std::string symFile;
  bool model48K = false;
  Dialect dialect = Dialect::Classic;
  // The pasmo and sjasmplus dialects' own options.
  std::vector<std::string> includeFolders;
  std::vector<std::pair<std::string, std::string>> defines;  // NAME and its value's text
  bool autoLocals = false;
  bool noFakes = false;
  // The first of those options given, for the message when the dialect is classic.
  std::string dialectOption;
  bool warnings = true;  // the compile's findings on standard error
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  CliOptions options;
  std::string error;  // not empty: a usage error
};

// `args` without the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

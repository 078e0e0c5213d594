#pragma once
// The command line of zxmirt-asm.

#include <string>
#include <vector>

enum class SourceEncoding { Auto, Utf8, Cp1251 };

struct CliOptions {
  std::string source;  // "-" reads standard input
  SourceEncoding encoding = SourceEncoding::Auto;
  bool pages = false;
  std::string binFile;
  std::string tapFile;
  std::string snaFile;
  std::string z80File;
  bool model48K = false;
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  CliOptions options;
  std::string error;  // not empty: a usage error
};

// `args` without the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

#include "CliOptions.h"

#include <string_view>

namespace {

// Accepts "--name value" and "--name=value"; `i` moves past what was used.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
               std::string& value, std::string& error) {
  const std::string_view arg = args[i];
  if (arg.size() > name.size() && arg[name.size()] == '=') {
    value = std::string(arg.substr(name.size() + 1));
  } else if (i + 1 < args.size()) {
    value = args[++i];
  }
  if (value.empty()) {
    error = "option " + std::string(name) + " needs a value";
    return false;
  }
  return true;
}

bool NamesOption(std::string_view arg, std::string_view name) {
  return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name &&
                         arg[name.size()] == '=');
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  CliOptions& options = parsed.options;
  std::string& error = parsed.error;
  std::vector<std::string> sources;
  bool optionsEnded = false;

  for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      sources.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--pages") {
      options.pages = true;
    } else if (NamesOption(arg, "--encoding")) {
      if (!TakeValue(args, i, "--encoding", value, error)) break;
      if (value == "auto") {
        options.encoding = SourceEncoding::Auto;
      } else if (value == "utf8" || value == "utf-8") {
        options.encoding = SourceEncoding::Utf8;
      } else if (value == "cp1251") {
        options.encoding = SourceEncoding::Cp1251;
      } else {
        error = "unknown encoding '" + value + "' (auto, utf8 or cp1251)";
      }
    } else if (NamesOption(arg, "--model")) {
      if (!TakeValue(args, i, "--model", value, error)) break;
      if (value == "48") {
        options.model48K = true;
      } else if (value == "128") {
        options.model48K = false;
      } else {
        error = "unknown model '" + value + "' (48 or 128)";
      }
    } else if (NamesOption(arg, "--bin")) {
      TakeValue(args, i, "--bin", options.binFile, error);
    } else if (NamesOption(arg, "--tap")) {
      TakeValue(args, i, "--tap", options.tapFile, error);
    } else if (NamesOption(arg, "--sna")) {
      TakeValue(args, i, "--sna", options.snaFile, error);
    } else if (NamesOption(arg, "--z80")) {
      TakeValue(args, i, "--z80", options.z80File, error);
    } else {
      error = "unknown option '" + arg + "'";
    }
  }

  if (error.empty() && !options.help && !options.version) {
    if (sources.empty()) {
      error = "no source file given";
    } else if (sources.size() > 1) {
      error = "more than one source file given ('" + sources[0] + "', '" + sources[1] + "')";
    } else {
      options.source = sources[0];
    }
  }
  return parsed;
}

std::string UsageText() {
  return "Usage: zxmirt-asm [options] SOURCE\n"
         "Assembles a ZX-Mirt Z80 source into the eight memory pages and prints the\n"
         "message log, as the workbench shows it after Compile.\n"
         "\n"
         "  SOURCE               a source text file, or - for standard input\n"
         "  --encoding ENCODING  auto (default), utf8 or cp1251; auto reads a UTF-8\n"
         "                       byte-order mark or valid UTF-8 with non-ASCII bytes as\n"
         "                       UTF-8, anything else as Windows-1251\n"
         "  --pages              after the log, print PAGE <n> <hex> for every page with code\n"
         "  --bin FILE           write page 2 as raw code\n"
         "  --tap FILE           write a tape image with a BASIC loader\n"
         "  --sna FILE           write a snapshot\n"
         "  --z80 FILE           write the same snapshot as a .z80 file (version 3), which\n"
         "                       emulators open as the model it was written for\n"
         "  --model 48|128       the model of --sna and --z80 (default 128)\n"
         "  --help               print this help\n"
         "  --version            print the version\n"
         "\n"
         "Exit status: 0 the compile succeeded, 1 it failed (the log says why),\n"
         "2 a usage error or a file that cannot be read or written.\n";
}

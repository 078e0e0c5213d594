/*
 * Turns the argument list into CliOptions plus one error text, stopping at the first error. Each
 * argument is a source, a flag, or an option whose value TakeValue reads after '=' or from the
 * next argument. A source is a plain word, "-" for standard input, an empty argument, or anything
 * after "--". After the loop the options are checked as a whole: dialect-only options need a
 * dialect other than classic, and exactly one source is needed unless --help or --version was
 * given.
 */
#include "CliOptions.h"

#include <array>
#include <string_view>
#include <utility>

#include "CliTexts.h"

namespace {

// Accepts "--name value" and "--name=value"; `i` moves past what was used. `value` changes only
// when a value was given, so an option repeated without one is refused, not left as before.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
               std::string& value, std::string& error) {
  const std::string_view arg = args[i];
  std::string given;
  // "--name=value" applies when the character right after the name is '='; "--name=" gives an
  // empty value and is refused below.
  if (arg.size() > name.size() && arg[name.size()] == '=') {
    given = arg.substr(name.size() + 1);
  } else if (i + 1 < args.size()) {
    // Otherwise the next argument is the value, whatever it looks like, and i moves onto it:
    // "--bin --tap" takes "--tap" as the path. At the end of the list nothing is given.
    given = args[++i];
  }
  if (given.empty()) {
    error = CliMessage(CliText::OptionNeedsValue, {name});
    return false;
  }
  value = std::move(given);
  return true;
}

// True for the option alone or followed by '=', so "--encoding=x" names --encoding but
// "--encodings" does not.
bool NamesOption(std::string_view arg, std::string_view name) {
  return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name &&
                         arg[name.size()] == '=');
}

// The options that name a file to write, and where each keeps its path.
struct FileOption {
  std::string_view name;
  // A pointer to the CliOptions member, so one branch of ParseOptions fills all six paths.
  std::string CliOptions::*path;
};
constexpr std::array<FileOption, 6> FileOptions = {{
    {"--bin", &CliOptions::binFile},
    {"--tap", &CliOptions::tapFile},
    {"--sna", &CliOptions::snaFile},
    {"--z80", &CliOptions::z80File},
    {"--lst", &CliOptions::lstFile},
    {"--sym", &CliOptions::symFile},
}};

const FileOption* FileOptionNamedBy(std::string_view arg) {
  for (const FileOption& option : FileOptions) {
    if (NamesOption(arg, option.name)) return &option;
  }
  return nullptr;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  CliOptions& options = parsed.options;
  std::string& error = parsed.error;
  std::vector<std::string> sources;
  bool optionsEnded = false;

  // The loop stops at the first error, so later arguments are never looked at.
  for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    // A lone "-" and an empty argument count as sources, as does every argument after "--".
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
    } else if (arg == "--no-warnings") {
      options.warnings = false;
    } else if (NamesOption(arg, "--encoding")) {
      if (!TakeValue(args, i, "--encoding", value, error)) break;
      // "auto" clears any encoding an earlier --encoding set, so the last --encoding decides.
      if (value == "auto") {
        options.encoding.reset();
      } else if (value == "utf8" || value == "utf-8") {
        options.encoding = SourceEncoding::Utf8;
      } else if (value == "cp1251") {
        options.encoding = SourceEncoding::Cp1251;
      } else {
        error = CliMessage(CliText::UnknownEncoding, {value});
      }
    } else if (NamesOption(arg, "--model")) {
      if (!TakeValue(args, i, "--model", value, error)) break;
      if (value == "48") {
        options.model48K = true;
      } else if (value == "128") {
        options.model48K = false;
      } else {
        error = CliMessage(CliText::UnknownModel, {value});
      }
    } else if (NamesOption(arg, "--dialect")) {
      if (!TakeValue(args, i, "--dialect", value, error)) break;
      const auto dialect = DialectByName(value);
      if (!dialect) {
        error = CliMessage(CliText::UnknownDialect, {value});
      } else {
        options.dialect = *dialect;
      }
    } else if (arg.rfind("-I", 0) == 0 || NamesOption(arg, "--inc")) {
      // Only the first dialect-only option is kept, to be named if the dialect stays classic.
      if (options.dialectOption.empty()) options.dialectOption = "-I";
      // arg[1] tells -I from --inc: after "-I" any further text is the folder itself.
      if (arg.size() > 2 && arg[1] == 'I') {
        options.includeFolders.push_back(arg.substr(2));
      } else if (!TakeValue(args, i, arg[1] == 'I' ? "-I" : "--inc", value, error)) {
        break;
      } else {
        options.includeFolders.push_back(value);
      }
    } else if (arg.rfind("-D", 0) == 0) {
      if (options.dialectOption.empty()) options.dialectOption = "-D";
      if (arg.size() > 2) {
        value = arg.substr(2);
      } else if (!TakeValue(args, i, "-D", value, error)) {
        break;
      }
      // The split is at the first '=': "-DX=a=b" defines X as "a=b", "-DX" defines X as "1", and
      // "-D=5" has no name and is refused.
      const std::size_t equals = value.find('=');
      if (equals == 0) {
        error = CliMessage(CliText::OptionNeedsValue, {"-D"});
      } else if (equals == std::string::npos) {
        options.defines.push_back({value, "1"});
      } else {
        options.defines.push_back({value.substr(0, equals), value.substr(equals + 1)});
      }
    } else if (arg == "--alocal" || arg == "--nofakes" || arg == "--dirbol") {
      if (options.dialectOption.empty()) options.dialectOption = arg;
      // --dirbol: directives in the first column are read as directives already.
      if (arg == "--alocal") options.autoLocals = true;
      if (arg == "--nofakes") options.noFakes = true;
    } else if (const FileOption* file = FileOptionNamedBy(arg)) {
      // The path goes straight into its member; a missing value sets error, which ends the loop.
      TakeValue(args, i, file->name, options.*(file->path), error);
    } else {
      error = CliMessage(CliText::UnknownOption, {arg});
    }
  }

  // The check comes after the loop, so --dialect may stand before or after the options that need
  // it.
  if (error.empty() && options.dialect == Dialect::Classic && !options.dialectOption.empty()) {
    error = CliMessage(CliText::NeedsDialect, {options.dialectOption});
  }
  if (error.empty() && !options.help && !options.version) {
    if (sources.empty()) {
      error = CliMessage(CliText::NoSource);
    } else if (sources.size() > 1) {
      error = CliMessage(CliText::TwoSources, {sources[0], sources[1]});
    } else {
      options.source = sources[0];
    }
  }
  return parsed;
}

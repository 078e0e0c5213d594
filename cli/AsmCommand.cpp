#include "AsmCommand.h"

#include <utility>

#include "Classifiers.h"
#include "CliOptions.h"
#include "Cp1251.h"
#include "ImageFiles.h"
#include "MIRTCompiler.h"
#include "SourceInput.h"

namespace {

constexpr int ExitCompiled = 0;
constexpr int ExitCompileFailed = 1;
constexpr int ExitUsage = 2;

// Prints each log line as it comes, as the workbench's log fills during Compile.
class StreamLog : public MessageLog {
 public:
  explicit StreamLog(std::ostream& out) : out_(out) {}
  void Clear() override {}
  void Append(std::string_view line) override { out_ << Utf8FromCp1251(line) << '\n'; }

 private:
  std::ostream& out_;
};

void PrintPages(const Compiler& compiler, std::ostream& out) {
  for (int page = 0; page < PageCount; ++page) {
    const int size = compiler.pageSize(page);
    if (size == 0) continue;
    std::string hex;
    hex.reserve(2 * static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) AppendHexBytes(hex, compiler.pageByte(page, i), 1);
    out << "PAGE " << page << ' ' << hex << '\n';
  }
}

}  // namespace

int RunAsmCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& errors) {
  const ParsedOptions parsed = ParseOptions(args);
  const CliOptions& options = parsed.options;
  if (!parsed.error.empty()) {
    errors << "zxmirt-asm: " << parsed.error << "\nTry 'zxmirt-asm --help'.\n";
    return ExitUsage;
  }
  if (options.help) {
    out << UsageText();
    return ExitCompiled;
  }
  if (options.version) {
    out << "zxmirt-asm " << ZXMIRT_VERSION << '\n';
    return ExitCompiled;
  }

  std::string bytes;
  const std::string readError = ReadSourceBytes(options.source, bytes);
  if (!readError.empty()) {
    const std::string name = options.source == "-" ? "standard input" : "'" + options.source + "'";
    errors << "zxmirt-asm: cannot read " << name << ": " << readError << '\n';
    return ExitUsage;
  }
  DecodeSourceInPlace(bytes, options.encoding);
  const SourceLines source(std::move(bytes));

  MIRTCompiler compiler;
  StreamLog log(out);
  const bool compiled = compiler.Compile(source, log);
  if (options.pages) PrintPages(compiler, out);
  if (!compiled) return ExitCompileFailed;
  return WriteImageFiles(options, compiler, errors);
}

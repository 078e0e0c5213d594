#include "AsmCommand.h"

#include <utility>

#include "Classifiers.h"
#include "CliOptions.h"
#include "CliTexts.h"
#include "CompileFindings.h"
#include "Cp1251.h"
#include "FailureLine.h"
#include "ImageFiles.h"
#include "MIRTCompiler.h"
#include "SourceDecoding.h"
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

// The encoding the source is read in. A file meant as UTF-8 that is not is read all the same,
// and the reader is told where it stops being UTF-8 and what became of the rest.
SourceEncoding ChooseEncoding(const std::string& bytes, const CliOptions& options,
                              std::string_view name, std::ostream& errors) {
  if (!options.encoding) {
    const SourceEncoding detected = DetectSourceEncoding(bytes);
    if (detected == SourceEncoding::Cp1251AfterBom) {
      errors << ErrorLine(CliText::NotUtf8AfterBom,
                          {name, std::to_string(FirstInvalidUtf8(bytes))});
    }
    return detected;
  }
  if (options.encoding == SourceEncoding::Utf8) {
    const std::size_t invalid = FirstInvalidUtf8(bytes);
    if (invalid != bytes.npos) {
      errors << ErrorLine(CliText::NotUtf8, {name, std::to_string(invalid)});
    }
  }
  return *options.encoding;
}

}  // namespace

int RunAsmCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& errors) {
  const ParsedOptions parsed = ParseOptions(args);
  const CliOptions& options = parsed.options;
  if (!parsed.error.empty()) {
    errors << ErrorLine(CliText::UsageError, {parsed.error});
    return ExitUsage;
  }
  if (options.help) {
    out << CliMessage(CliText::Usage);
    return ExitCompiled;
  }
  if (options.version) {
    out << CliMessage(CliText::Version, {ZXMIRT_VERSION});
    return ExitCompiled;
  }

  const std::string name = options.source == "-" ? CliMessage(CliText::StandardInput)
                                                 : CliMessage(CliText::FileName, {options.source});
  std::string bytes;
  const std::string readError = ReadSourceBytes(options.source, bytes);
  if (!readError.empty()) {
    errors << ErrorLine(CliText::CannotRead, {name, readError});
    return ExitUsage;
  }
  const SourceEncoding encoding = ChooseEncoding(bytes, options, name, errors);
  // The listing quotes each line as the file holds it, so it keeps the bytes before decoding.
  const SourceLines quoted(options.lstFile.empty() ? std::string()
                                                   : std::string(TextWithoutMark(bytes, encoding)));
  DecodeToCp1251(bytes, encoding);
  const SourceLines source(std::move(bytes));

  MIRTCompiler compiler;
  StreamLog log(out);
  const bool compiled = compiler.Compile(source, log);
  if (options.pages) PrintPages(compiler, out);
  if (options.warnings) {
    for (const Finding& finding : FindCompileFindings(compiler, source)) {
      errors << FindingLine(options.source, finding);
    }
  }
  if (!compiled) {
    errors << FailureLine(options.source, compiler);
    return ExitCompileFailed;
  }
  return WriteImageFiles(options, compiler, quoted, encoding, errors);
}

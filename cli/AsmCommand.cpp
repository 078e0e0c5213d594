/*
 * Runs the command-line assembler from its arguments to an exit status. It parses the options,
 * reads the source, chooses its encoding and decodes it to CP1251, then hands the lines either to
 * the classic compiler or, for any other dialect, to RunDialect. Both paths stream the compiler's
 * log to standard output through StreamLog and print the pages on request. Diagnostics, findings
 * and files follow only after Compile returns. A failed read ends with 2, a failed compile with 1,
 * and help or version with 0.
 */
#include "AsmCommand.h"

#include <optional>
#include <utility>

#include "Classifiers.h"
#include "CliOptions.h"
#include "CliTexts.h"
#include "CompileFindings.h"
#include "Cp1251.h"
#include "DialectCompiler.h"
#include "DialectFiles.h"
#include "DialectHint.h"
#include "FailureLine.h"
#include "ImageFiles.h"
#include "ListingFiles.h"
#include "ListingQuote.h"
#include "MIRTCompiler.h"
#include "SourceDecoding.h"
#include "SourceInput.h"

namespace {

// Exit statuses: 0 for a successful compile and for --help and --version, 1 when the source failed
// to assemble, and 2 for a usage error, an unreadable source or a failed SAVE file.
constexpr int ExitCompiled = 0;
constexpr int ExitCompileFailed = 1;
constexpr int ExitUsage = 2;

// Prints each log line as it comes, as the workbench's log fills during Compile.
class StreamLog : public MessageLog {
 public:
  explicit StreamLog(std::ostream& out) : out_(out) {}
  // Lines already printed cannot be withdrawn, so clearing does nothing.
  void Clear() override {}
  // Log lines are CP1251, like the decoded source, so each is turned into UTF-8 before it is
  // written.
  void Append(std::string_view line) override { out_ << Utf8FromCp1251(line) << '\n'; }

 private:
  std::ostream& out_;
};

void PrintPages(const Compiler& compiler, std::ostream& out) {
  for (int page = 0; page < PageCount; ++page) {
    const int size = compiler.pageSize(page);
    // Pages the compile left empty print nothing; every other page is one line with its number and
    // two hex characters per byte, which the reserve makes room for.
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
  // With no --encoding the bytes themselves decide. A source detected as CP1251 after a byte-order
  // mark is reported with the position where UTF-8 first fails, and is still read.
  if (!options.encoding) {
    const SourceEncoding detected = DetectSourceEncoding(bytes);
    if (detected == SourceEncoding::Cp1251AfterBom) {
      errors << ErrorLine(CliText::NotUtf8AfterBom,
                          {name, std::to_string(FirstInvalidUtf8(bytes))});
    }
    return detected;
  }
  // A forced UTF-8 that is not valid is only reported, at its first bad byte; the source is still
  // decoded as UTF-8.
  if (options.encoding == SourceEncoding::Utf8) {
    const std::size_t invalid = FirstInvalidUtf8(bytes);
    if (invalid != bytes.npos) {
      errors << ErrorLine(CliText::NotUtf8, {name, std::to_string(invalid)});
    }
  }
  return *options.encoding;
}

DialectOptions DialectOptionsOf(const CliOptions& options) {
  DialectOptions dialect;
  dialect.dialect = options.dialect;
  dialect.includeFolders = options.includeFolders;
  dialect.defines = options.defines;
  dialect.autoLocals = options.autoLocals;
  // Fakes stay on unless --nofakes was given.
  dialect.fakes = !options.noFakes;
  dialect.directivesAtLineStart = options.directivesAtLineStart;
  return dialect;
}

// The note for a failed classic line that pasmo or sjasmplus assembles; nothing when neither does.
std::optional<Finding> DialectNote(const CliOptions& options, const SourceLines& source,
                                   std::int32_t line) {
  DiskFileReader reader;
  const std::string mainPath = options.source == "-" ? std::string() : options.source;
  // The failed line is tried against the other dialects; an empty result means no note.
  const std::vector<Dialect> dialects = DialectsAcceptingLine(source, line, reader, mainPath);
  if (dialects.empty()) return std::nullopt;
  const std::string_view first = DialectName(dialects.front());
  // One accepting dialect is named alone; otherwise the first and last of the list share one
  // DialectHintBoth message.
  const std::string named =
      dialects.size() == 1
          ? std::string(first)
          : CliMessage(CliText::DialectHintBoth, {first, DialectName(dialects.back())});
  // CLI texts are UTF-8 while a Finding carries CP1251 text, so the hint is converted.
  return Finding{line, FindingKind::Hint,
                 Cp1251FromUtf8(CliMessage(CliText::DialectHint, {named}))};
}

// A pasmo or sjasmplus source: the same log, pages and files, its messages on standard error
// with their file and line, and the files its SAVE directives ask for.
int RunDialect(const CliOptions& options, const SourceLines& source, std::ostream& out,
               std::ostream& errors) {
  DiskFileReader reader;
  const bool standardInput = options.source == "-";
  // For standard input the main path is empty, and failed-line messages name standard input
  // instead of a file.
  DialectCompiler compiler(
      DialectOptionsOf(options), reader, standardInput ? std::string() : options.source,
      standardInput ? CliMessage(CliText::StandardInputInFailedLine) : options.source);
  StreamLog log(out);
  const bool compiled = compiler.Compile(source, log);
  // Pages print even after a failed compile, and before any diagnostic.
  if (options.pages) PrintPages(compiler, out);
  int reported = 0;
  for (const Diagnostic& diagnostic : compiler.assembly().diagnostics()) {
    if (diagnostic.warning && !options.warnings) continue;
    // Warnings are dropped under --no-warnings. Errors are counted, and the first error past
    // MaxReportedErrors ends the loop, so warnings after it are not printed either.
    if (!diagnostic.warning && ++reported > MaxReportedErrors) break;
    // The place comes from the compiler in CP1251 and is converted like the text.
    errors << CliMessage(CliText::DiagnosticLine, {Utf8FromCp1251(compiler.Place(diagnostic.where)),
                                                   diagnostic.warning ? "warning" : "error",
                                                   Utf8FromCp1251(diagnostic.text)});
  }
  // A failed compile writes no files; its errors were printed above.
  if (!compiled) return ExitCompileFailed;
  // The listing and symbol texts are handed over as callables rather than built here. Any status
  // other than ExitCompiled is passed on unchanged.
  const int written = WriteImageFiles(
      options, compiler, [&] { return BuildDialectListing(compiler); },
      [&] { return BuildDialectSymbols(compiler); }, errors);
  if (written != ExitCompiled) return written;
  // Files asked for by SAVE directives come after the image files. Each outcome's warnings are
  // printed, and the first outcome with an error ends the run with ExitUsage, leaving later
  // outcomes unreported.
  for (const SaveOutcome& outcome : WriteSaveDirectives(compiler)) {
    for (const std::string& warning : outcome.warnings) {
      errors << ErrorLine(CliText::ImageWarning, {outcome.path, warning});
    }
    if (!outcome.error.empty()) {
      errors << ErrorLine(CliText::SaveFailed, {outcome.path, outcome.error});
      return ExitUsage;
    }
  }
  return ExitCompiled;
}

}  // namespace

int RunAsmCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& errors) {
  const ParsedOptions parsed = ParseOptions(args);
  const CliOptions& options = parsed.options;
  // A usage error wins over --help and --version, which count only after a clean parse.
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

  // The name that read and encoding messages use for the source.
  const std::string name = options.source == "-" ? CliMessage(CliText::StandardInput)
                                                 : CliMessage(CliText::FileName, {options.source});
  std::string bytes;
  const std::string readError = ReadSourceBytes(options.source, bytes);
  if (!readError.empty()) {
    errors << ErrorLine(CliText::CannotRead, {name, readError});
    return ExitUsage;
  }
  const SourceEncoding encoding = ChooseEncoding(bytes, options, name, errors);
  // Decoding replaces the bytes, which a listing may quote.
  std::string fileBytes =
      options.lstFile.empty() || ListingQuotesCompiledText(encoding) ? std::string() : bytes;
  DecodeToCp1251(bytes, encoding);
  const SourceLines source(std::move(bytes));
  // Any dialect other than classic leaves here; the rest is the classic path.
  if (options.dialect != Dialect::Classic) return RunDialect(options, source, out, errors);

  MIRTCompiler compiler;
  StreamLog log(out);
  const bool compiled = compiler.Compile(source, log);
  if (options.pages) PrintPages(compiler, out);
  // Under --no-warnings the classic path prints neither findings nor the dialect note; the failure
  // line below is printed either way.
  if (options.warnings) {
    for (const Finding& finding : FindCompileFindings(compiler, source)) {
      errors << FindingLine(options.source, finding);
    }
    if (!compiled) {
      // The note concerns the line the compiler stopped at, so it is sought only after a failure.
      if (const std::optional<Finding> note = DialectNote(options, source, compiler.failedLine())) {
        errors << FindingLine(options.source, *note);
      }
    }
  }
  if (!compiled) {
    errors << FailureLine(options.source, compiler);
    return ExitCompileFailed;
  }
  // The decoded source, the kept original bytes and the encoding go to the image writer, whose
  // status is the command's.
  return WriteImageFiles(options, compiler, source, std::move(fileBytes), encoding, errors);
}

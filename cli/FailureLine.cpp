/*
 * Turns a failed compile or a finding into one UTF-8 line of the form SOURCE:LINE: kind: TEXT,
 * converting the compiler's Windows-1251 log text on the way.
 */
#include "FailureLine.h"

#include "CliTexts.h"
#include "CompileFindings.h"
#include "Cp1251.h"
#include "MIRTCompiler.h"
#include "Messages.h"

namespace {

// What the failing line logged, each message without its "Строка N: ", joined with "; ".
std::string FailureMessage(const Compiler& compiler) {
  // Pass 2's closing line only says that the line failed.
  const std::string closing = LineMessageText(compiler.failedLine(), Message::LineError);
  // For a log of "Строка 5: A", "Строка 5: B" and the closing line, the message is "A; B".
  std::string message;
  for (const std::string& line : compiler.failureMessages()) {
    if (line == closing) continue;
    if (!message.empty()) message += "; ";
    message += Utf8FromCp1251(MessageOfLogLine(line));
  }
  // When the closing line was all that was logged, the generic line-error text stands in, so the
  // line never ends in an empty message.
  return message.empty() ? Utf8FromCp1251(MessageText(Message::LineError)) : message;
}

std::string SourceName(std::string_view source) {
  // Editors get "<stdin>" rather than a dash as the file name.
  return source == "-" ? CliMessage(CliText::StandardInputInFailedLine) : std::string(source);
}

}  // namespace

std::string FailureLine(std::string_view source, const Compiler& compiler) {
  return CliMessage(CliText::FailedLine, {SourceName(source), std::to_string(compiler.failedLine()),
                                          FailureMessage(compiler)});
}

std::string FindingLine(std::string_view source, const Finding& finding) {
  return CliMessage(
      finding.kind == FindingKind::Warning ? CliText::WarningLine : CliText::NoteLine,
      {SourceName(source), std::to_string(finding.line), Utf8FromCp1251(finding.text)});
}

/*
 * Asks each peer in turn, pasmo then sjasmplus, whether it assembles one line of the main source.
 * VerdictOn runs a full DialectAssembler pass over the whole text in the chosen dialect, then
 * looks only at listing records and diagnostics located at file 0 and the given line.
 * DialectsAcceptingLine collects the peers that accept the line, and drops every peer as soon as
 * one of them only warns.
 */
#include "DialectHint.h"

#include <algorithm>

#include "DialectAssembler.h"

namespace {

enum class LineVerdict { Refused, Warned, Accepted };

// Refused when no unexpanded listing record sits on the line; otherwise any error on the line
// refuses it, and warnings alone turn Accepted into Warned.
LineVerdict VerdictOn(Dialect dialect, const SourceText& source, int line, FileReader& reader,
                      const std::string& mainPath) {
  DialectOptions options;
  options.dialect = dialect;
  DialectAssembler assembler(options, reader);
  assembler.Assemble(source, mainPath, mainPath);
  const auto onLine = [line](const SourceLocation& where) {
    return where.file == 0 && where.line == line;
  };
  // A line skipped by a false IF, or never reached, is not one the peer accepted.
  const auto& records = assembler.listing();
  if (std::none_of(records.begin(), records.end(),
                   [&](const ListingRecord& r) { return !r.expanded && onLine(r.where); })) {
    return LineVerdict::Refused;
  }
  LineVerdict verdict = LineVerdict::Accepted;
  for (const Diagnostic& diagnostic : assembler.diagnostics()) {
    if (!onLine(diagnostic.where)) continue;
    if (!diagnostic.warning) return LineVerdict::Refused;
    verdict = LineVerdict::Warned;
  }
  return verdict;
}

}  // namespace

std::vector<Dialect> DialectsAcceptingLine(const SourceText& source, int line, FileReader& reader,
                                           const std::string& mainPath) {
  std::vector<Dialect> accepting;
  // `line` counts from 1 while LineView counts from 0; a line out of range or longer than
  // MaxHintLineLength returns empty before any pass is run.
  if (line < 1 || line > source.LineCount() ||
      source.LineView(line - 1).size() > MaxHintLineLength) {
    return accepting;
  }
  for (const Dialect dialect : {Dialect::Pasmo, Dialect::Sjasmplus}) {
    switch (VerdictOn(dialect, source, line, reader, mainPath)) {
      case LineVerdict::Accepted:
        accepting.push_back(dialect);
        break;
      case LineVerdict::Warned:
        // sjasmplus warns where pasmo silently cuts a value to fit: no peer is a fix then.
        return {};
      case LineVerdict::Refused:
        break;
    }
  }
  return accepting;
}

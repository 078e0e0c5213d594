/*
 * Maps the error lines of a compile's log back to a file and a line. The constructor rebuilds each
 * reported error's log text in order, paired with its place, and both PlaceOf and FirstErrorIn
 * search that list.
 */
#include "LogLinePlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Cp1251.h"
#include "DialectCompiler.h"

bool IsSameFile(const QString& first, const QString& second) {
  if (first.isEmpty() || second.isEmpty()) return first.isEmpty() && second.isEmpty();
  const QString firstReal = QFileInfo(first).canonicalFilePath();
  // canonicalFilePath is empty for a missing file, so missing files are compared by their cleaned
  // absolute paths instead.
  if (!firstReal.isEmpty() && firstReal == QFileInfo(second).canonicalFilePath()) return true;
  return QDir::cleanPath(QFileInfo(first).absoluteFilePath()) ==
         QDir::cleanPath(QFileInfo(second).absoluteFilePath());
}

LogLinePlaces::LogLinePlaces(const DialectCompiler& compiler, const QString& mainPath) {
  const auto& names = compiler.assembly().fileNames();
  int reported = 0;
  // The same errors, in the same order, as the compile's log shows.
  for (const Diagnostic& diagnostic : compiler.assembly().diagnostics()) {
    if (diagnostic.warning) continue;
    if (++reported > MaxReportedErrors) break;
    const SourceLocation& where = diagnostic.where;
    // Places with no line, or with a file index outside the compile's names, are skipped but still
    // count towards the limit.
    if (where.line <= 0 || where.file < 0 || static_cast<std::size_t>(where.file) >= names.size()) {
      continue;
    }
    QString file = mainPath;
    // Index 0 is the compiled text itself and takes mainPath; other indexes are decoded from the
    // compile's file names.
    if (where.file > 0) {
      file = QDir::cleanPath(
          QFileInfo(QFile::decodeName(names[static_cast<std::size_t>(where.file)].c_str()))
              .absoluteFilePath());
    }
    // The text is rebuilt as Place plus message and converted from CP1251, since PlaceOf finds a
    // line only by exact equality.
    const std::string line = compiler.Place(where) + diagnostic.text;
    lines_.emplace_back(QString::fromStdString(Utf8FromCp1251(line)), LogPlace{file, where.line});
  }
}

std::optional<LogPlace> LogLinePlaces::PlaceOf(const QString& logLine) const {
  for (const auto& [text, place] : lines_) {
    if (text == logLine) return place;
  }
  return std::nullopt;
}

LogLinePlaces::FileError LogLinePlaces::FirstErrorIn(const QString& file) const {
  FileError error;
  for (const auto& [text, place] : lines_) {
    if (!IsSameFile(place.file, file)) continue;
    if (error.line == 0) error.line = place.line;
    // Errors on other lines of the file are skipped; every message on the first error line is
    // joined with newlines.
    if (place.line != error.line) continue;
    if (!error.messages.isEmpty()) error.messages += QLatin1Char('\n');
    error.messages += text;
  }
  return error;
}

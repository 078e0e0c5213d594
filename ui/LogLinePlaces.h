#pragma once
// Where the error lines of a pasmo or sjasmplus compile's log point: the file, included or the
// main one, and the line. The log is looked up by its lines' exact text, never re-parsed.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

class DialectCompiler;

struct LogPlace {
  QString file;  // an absolute path; empty for a main text never saved
  int line = 0;  // from 1
};

// Whether two of the window's paths name one file ("" only matches "").
bool IsSameFile(const QString& first, const QString& second);

class LogLinePlaces {
 public:
  LogLinePlaces() = default;
  // `mainPath` is the compiled text's file, "" when it has none.
  LogLinePlaces(const DialectCompiler& compiler, const QString& mainPath);

  std::optional<LogPlace> PlaceOf(const QString& logLine) const;

  struct FileError {
    int line = 0;  // 0: no error in the file
    QString messages;
  };
  // The first line of `file` with an error, and every log line about it.
  FileError FirstErrorIn(const QString& file) const;

 private:
  std::vector<std::pair<QString, LogPlace>> lines_;
};

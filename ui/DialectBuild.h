#pragma once
// One pasmo or sjasmplus compile of the editor's text: the compiler whose results the save
// commands and Run read, the files it read from disk, and where its log's errors point.

#include <QString>

#include "AssemblerSettings.h"
#include "DialectCompiler.h"
#include "IncludedFiles.h"
#include "LogLinePlaces.h"

class DialectBuild {
 public:
  // `mainPath` is the editor's file, "" for a text never saved; `mainName` names it in the log.
  DialectBuild(const AssemblerSettings& settings, const QString& mainPath, const QString& mainName);
  DialectBuild(const DialectBuild&) = delete;
  DialectBuild& operator=(const DialectBuild&) = delete;

  bool Compile(const SourceText& source, MessageLog& log);

  const DialectCompiler& compiler() const { return compiler_; }
  const IncludedFiles& filesRead() const { return files_; }
  const LogLinePlaces& places() const { return places_; }

 private:
  QString mainPath_;
  IncludedFiles files_;
  RecordingFileReader reader_;
  DialectCompiler compiler_;
  LogLinePlaces places_;
};

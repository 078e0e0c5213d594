#pragma once
// Whether what the assembler object holds is the code of the editor's text as it stands, so
// that the commands that write or run that code can warn before they use stale code. The code
// is current at the start (an empty editor, no code) and after a successful Compile, until the
// next change of the text or of a file the compile read from disk (a pasmo or sjasmplus text's
// INCLUDEs and INCBINs); a failed Compile leaves no code worth having. A text never compiled
// is told apart, since no compile is there to have been changed since.

#include <QObject>

#include "IncludedFiles.h"

class QPlainTextEdit;

enum class StaleCode {
  None,           // the code belongs to the text
  NotCompiled,    // the text changed since the start, and no Compile ran yet
  CompileFailed,  // the last Compile failed
  SourceChanged,  // the text changed since the last successful Compile
};

class StaleCodeWatch : public QObject {
  Q_OBJECT

 public:
  // A child of `editor`, whose changes it follows.
  explicit StaleCodeWatch(QPlainTextEdit& editor);

  void Compiled(bool succeeded, IncludedFiles filesRead = {});
  StaleCode Reason() const;

 private:
  StaleCode reason_ = StaleCode::None;
  IncludedFiles filesRead_;
  bool compiled_ = false;
};

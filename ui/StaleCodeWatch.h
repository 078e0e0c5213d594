#pragma once
// Whether what the assembler object holds is the code of the editor's text as it stands, so
// that the commands that write or run that code can warn before they use stale code. The code
// is current at the start (an empty editor, no code) and after a successful Compile, for as long
// as the text is the one compiled (an edit that undo takes back leaves it current) and no file
// the compile read from disk (a pasmo or sjasmplus text's INCLUDEs and INCBINs) changed. A failed
// Compile leaves no code worth having. A text never compiled is told apart, since no compile is
// there to have been changed since.

#include <QObject>
#include <QString>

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
  // A child of `editor`, whose text it compares.
  explicit StaleCodeWatch(QPlainTextEdit& editor);

  // The editor's text as it stands is the one compiled, from these files besides it.
  void Compiled(bool succeeded, IncludedFiles filesRead = {});
  StaleCode Reason() const;

 private:
  QPlainTextEdit& editor_;
  // The text the code belongs to: the one at the start, or of the last successful Compile.
  QString codeText_;
  IncludedFiles filesRead_;
  bool compiled_ = false;
  bool failed_ = false;
  // No change since codeText_ was taken, so the texts need no comparing.
  bool unchanged_ = true;
};

#pragma once
// Whether what the assembler object holds is the code of the editor's text as it stands, so
// that the commands that write or run that code can warn before they use stale code. The code
// is current at the start (an empty editor, no code) and after a successful Compile, until the
// next change of the text; a failed Compile leaves no code worth having. A text never compiled
// is told apart, since no compile is there to have been changed since.

#include <QObject>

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

  void Compiled(bool succeeded);
  StaleCode Reason() const { return reason_; }

 private:
  StaleCode reason_ = StaleCode::None;
  bool compiled_ = false;
};

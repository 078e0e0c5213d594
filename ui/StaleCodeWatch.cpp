#include "StaleCodeWatch.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <utility>

namespace {

// Every character as the document holds it, so that no change is read as none.
QString TextOf(const QPlainTextEdit& editor) { return editor.document()->toRawText(); }

}  // namespace

StaleCodeWatch::StaleCodeWatch(QPlainTextEdit& editor)
    : QObject(&editor), editor_(editor), codeText_(TextOf(editor)) {
  connect(&editor, &QPlainTextEdit::textChanged, this, [this] { unchanged_ = false; });
}

void StaleCodeWatch::Compiled(bool succeeded, IncludedFiles filesRead) {
  compiled_ = true;
  // A failed compile stays the reason: no edit makes its empty code any better.
  failed_ = !succeeded;
  if (succeeded) {
    codeText_ = TextOf(editor_);
    unchanged_ = true;
  }
  filesRead_ = std::move(filesRead);
}

StaleCode StaleCodeWatch::Reason() const {
  if (failed_) return StaleCode::CompileFailed;
  if (unchanged_ || TextOf(editor_) == codeText_) {
    return filesRead_.ChangedOnDisk() ? StaleCode::SourceChanged : StaleCode::None;
  }
  return compiled_ ? StaleCode::SourceChanged : StaleCode::NotCompiled;
}

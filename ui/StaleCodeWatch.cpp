#include "StaleCodeWatch.h"

#include <QPlainTextEdit>
#include <utility>

StaleCodeWatch::StaleCodeWatch(QPlainTextEdit& editor) : QObject(&editor) {
  connect(&editor, &QPlainTextEdit::textChanged, this, [this] {
    // A failed compile stays the reason: no edit makes its empty code any better.
    if (reason_ == StaleCode::None) {
      reason_ = compiled_ ? StaleCode::SourceChanged : StaleCode::NotCompiled;
    }
  });
}

void StaleCodeWatch::Compiled(bool succeeded, IncludedFiles filesRead) {
  compiled_ = true;
  reason_ = succeeded ? StaleCode::None : StaleCode::CompileFailed;
  filesRead_ = std::move(filesRead);
}

StaleCode StaleCodeWatch::Reason() const {
  if (reason_ == StaleCode::None && filesRead_.ChangedOnDisk()) return StaleCode::SourceChanged;
  return reason_;
}

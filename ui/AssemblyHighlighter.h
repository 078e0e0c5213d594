#pragma once
// Colours the editor's source as the assembler reads it: every line goes through the core's
// ClassifySourceLine, or ClassifyDialectLine for a pasmo or sjasmplus source. Only colours and an
// underline change, never the font, so every line keeps its height and the gutter stays level with
// it. The colours are chosen anew for the editor's own background whenever its palette changes
// (the options window sets it); labels take the editor's font colour.

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>
#include <string>
#include <vector>

#include "Dialect.h"
#include "SourceClasses.h"

class QPlainTextEdit;

class AssemblyHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  // Highlights `editor`'s text from the start; a child of `editor`.
  explicit AssemblyHighlighter(QPlainTextEdit& editor);
  ~AssemblyHighlighter() override;

  void SetEnabled(bool enabled);
  bool IsEnabled() const { return document() != nullptr; }
  // The language the text is read in; the classic one at first.
  void SetDialect(Dialect dialect);

  // How a class is drawn on the editor's present colours.
  const QTextCharFormat& FormatOf(SourceClass kind) const {
    return formats_[static_cast<std::size_t>(kind)];
  }

 protected:
  void highlightBlock(const QString& text) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ChooseColours();

  QPlainTextEdit& editor_;
  Dialect dialect_ = Dialect::Classic;
  std::array<QTextCharFormat, static_cast<std::size_t>(SourceClass::Rejected) + 1> formats_;
  // Kept between lines, so highlighting a line allocates nothing of its own.
  std::string line_;
  std::vector<SourceSpan> spans_;
};

#pragma once
// Colours the editor's source as the assembler reads it: every line goes through the core's
// ClassifySourceLine, or ClassifyDialectLine for a pasmo or sjasmplus source. Only colours and an
// underline change, never the font, so every line keeps its height and the gutter stays level with
// it. The colours are chosen anew for the editor's own background whenever its palette changes
// (the options window sets it); labels take the editor's font colour.
//
// A large text is not coloured all at once: the lines in view (and a few around them) are, before
// they are painted, and the rest in short slices whenever the event loop is idle, so that opening
// a file or typing never waits for lines nobody looks at. An edit recolours its own lines at once.

#include <QObject>
#include <QPointer>
#include <QTextCharFormat>
#include <QTimer>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Dialect.h"
#include "SourceClasses.h"

class QPlainTextEdit;
class QTextBlock;
class QTextDocument;

class AssemblyHighlighter : public QObject {
  Q_OBJECT

 public:
  // Highlights `editor`'s text from the start; a child of `editor`.
  explicit AssemblyHighlighter(QPlainTextEdit& editor);
  ~AssemblyHighlighter() override;

  void SetEnabled(bool enabled);
  bool IsEnabled() const { return document_ != nullptr; }
  // The language the text is read in; the classic one at first.
  void SetDialect(Dialect dialect);

  // How a class is drawn on the editor's present colours.
  const QTextCharFormat& FormatOf(SourceClass kind) const {
    return formats_[static_cast<std::size_t>(kind)];
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ChooseColours();
  // Every line's colours are out of date: the ones in view are redone now, the rest when idle.
  void StartOver();
  void ContentsChange(int from, int removed, int added);
  // Colours the lines in view and around them that are not yet.
  void ColourShown();
  // One idle slice of the lines not yet coloured.
  void ColourSlice();
  // The first and last block numbers in view, with a margin each way.
  std::pair<int, int> ShownBlocks() const;
  // Whether `block` has this pass's colours read on from `inBlockComment`.
  bool IsCurrent(const QTextBlock& block, bool inBlockComment) const;
  // Whether the line before `block` ends inside a block comment, as far as it is coloured.
  bool StartsInBlockComment(const QTextBlock& block) const;
  // Colours `block`; returns whether a block comment runs on past its end.
  bool ColourBlock(const QTextBlock& block, bool inBlockComment);
  // ColourBlock, unless this pass has coloured the block already from the same start.
  bool ColourIfStale(const QTextBlock& block, bool inBlockComment);
  // `block`'s formats changed; LayOutRecoloured tells the editor of all such blocks at once.
  void Recoloured(const QTextBlock& block);
  void LayOutRecoloured();

  QPlainTextEdit& editor_;
  // The editor's document while highlighting is on; gone with the editor.
  QPointer<QTextDocument> document_;
  Dialect dialect_ = Dialect::Classic;
  std::array<QTextCharFormat, static_cast<std::size_t>(SourceClass::Rejected) + 1> formats_;
  // Each block's user state holds the pass it was coloured in, and whether a block comment ran
  // into it and on past it; a new pass leaves every line out of date at once.
  int pass_ = 0;
  // Every block before this one is coloured in this pass; while `pending_`, the idle slices go on
  // from here.
  int scanFrom_ = 0;
  bool pending_ = false;
  int blockCount_ = 0;
  // The span of text whose formats changed since LayOutRecoloured; empty when the end is 0.
  int recolouredBegin_ = 0;
  int recolouredEnd_ = 0;
  QTimer idle_;
  // Kept between lines, so highlighting a line allocates nothing of its own.
  std::string line_;
  std::vector<SourceSpan> spans_;
};

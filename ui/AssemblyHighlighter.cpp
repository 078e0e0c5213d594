#include "AssemblyHighlighter.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "Cp1251.h"
#include "DialectSourceClasses.h"
#include "ReadableColours.h"

namespace {

// The colours as drawn on a white page; on another background each keeps its hue and moves its
// lightness until it reads. Labels have none of their own: like the names in operands and the
// punctuation, they are drawn in the editor's font colour, the one the options window sets.
constexpr std::pair<SourceClass, QRgb> PageColours[] = {
    {SourceClass::Mnemonic, 0x0033B3}, {SourceClass::Directive, 0x871094},
    {SourceClass::Register, 0x00737A}, {SourceClass::Number, 0xAD1457},
    {SourceClass::String, 0x067D17},   {SourceClass::Comment, 0x6E6E6E},
    {SourceClass::Rejected, 0xD00000},
};

// Lines coloured beyond the view each way, so that a line or two of scrolling finds them done.
constexpr int ShownMargin = 16;
// An edit of more lines than this (a paste, a file loaded) leaves those out of view to the idle
// slices.
constexpr int LinesColouredAtOnce = 256;
// How long one idle slice may keep a keystroke waiting.
constexpr qint64 SliceMilliseconds = 4;
// The block state's bits below the pass number.
constexpr int RunsOutOfComment = 1;
constexpr int RunsIntoComment = 2;
constexpr int PassShift = 2;
constexpr int PassLimit = 1 << 28;

}  // namespace

AssemblyHighlighter::AssemblyHighlighter(QPlainTextEdit& editor)
    : QObject(&editor), editor_(editor) {
  ChooseColours();
  idle_.setInterval(0);
  connect(&idle_, &QTimer::timeout, this, &AssemblyHighlighter::ColourSlice);
  editor_.installEventFilter(this);
  editor_.viewport()->installEventFilter(this);
  // Scrolling, jumps and the editor's own updates: the lines coming into view are coloured
  // before they are painted.
  connect(editor_.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ColourShown(); });
  connect(&editor_, &QPlainTextEdit::updateRequest, this, [this] { ColourShown(); });
  SetEnabled(true);
}

// Taking the colours away is no edit either. When the editor itself goes, its document has gone
// before its children, and nothing is left to take away.
AssemblyHighlighter::~AssemblyHighlighter() { SetEnabled(false); }

void AssemblyHighlighter::SetEnabled(bool enabled) {
  if (enabled == IsEnabled()) return;
  if (enabled) {
    document_ = editor_.document();
    connect(document_, &QTextDocument::contentsChange, this, &AssemblyHighlighter::ContentsChange);
    StartOver();
    return;
  }
  idle_.stop();
  pending_ = false;
  disconnect(document_, nullptr, this, nullptr);
  // Formats live beside the text, not in it: clearing them is no edit, and each block is laid
  // out again when next painted.
  for (QTextBlock block = document_->firstBlock(); block.isValid(); block = block.next()) {
    // Never coloured: it may have no layout yet, and needs none.
    if (block.userState() < 0) continue;
    block.setUserState(-1);
    QTextLayout* layout = block.layout();
    if (layout->formats().isEmpty()) continue;
    layout->clearFormats();
    Recoloured(block);
  }
  LayOutRecoloured();
  document_ = nullptr;
}

void AssemblyHighlighter::SetDialect(Dialect dialect) {
  if (dialect == dialect_) return;
  dialect_ = dialect;
  if (IsEnabled()) StartOver();
}

void AssemblyHighlighter::ChooseColours() {
  const QColor background = editor_.palette().color(QPalette::Base);
  formats_[static_cast<std::size_t>(SourceClass::Label)].setForeground(
      editor_.palette().color(QPalette::Text));
  for (const auto& [kind, rgb] : PageColours) {
    QTextCharFormat& format = formats_[static_cast<std::size_t>(kind)];
    format.setForeground(ReadableOn(QColor::fromRgb(rgb), background));
  }
  QTextCharFormat& rejected = formats_[static_cast<std::size_t>(SourceClass::Rejected)];
  rejected.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  rejected.setUnderlineColor(rejected.foreground().color());
}

bool AssemblyHighlighter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &editor_ && event->type() == QEvent::PaletteChange) {
    ChooseColours();
    if (IsEnabled()) StartOver();
  } else if ((event->type() == QEvent::Paint || event->type() == QEvent::Resize) &&
             watched == editor_.viewport()) {
    // The paint is the last word before any line is drawn, whatever brought it into view.
    ColourShown();
  }
  return QObject::eventFilter(watched, event);
}

void AssemblyHighlighter::StartOver() {
  pass_ = (pass_ + 1) % PassLimit;
  scanFrom_ = 0;
  blockCount_ = document_->blockCount();
  pending_ = true;
  ColourShown();
  idle_.start();
}

void AssemblyHighlighter::ContentsChange(int from, int /*removed*/, int added) {
  const int oldCount = std::exchange(blockCount_, document_->blockCount());
  const QTextBlock first = document_->findBlock(from);
  if (!first.isValid()) return;
  QTextBlock last = document_->findBlock(from + added);
  if (!last.isValid()) last = document_->lastBlock();
  const int firstNumber = first.blockNumber();
  const int lastNumber = last.blockNumber();
  if (lastNumber - firstNumber >= LinesColouredAtOnce) {
    StartOver();
    return;
  }
  // The lines after the edit moved; those before scanFrom_ that it left alone are still done.
  const bool doneBefore = !pending_ || scanFrom_ >= firstNumber;
  if (pending_ && scanFrom_ > firstNumber) {
    scanFrom_ = std::max(firstNumber, scanFrom_ + blockCount_ - oldCount);
  }
  // As QSyntaxHighlighter does: the edited lines, then on while a block comment's end moved, but
  // within the view; the rest of such a run is left to the idle slices.
  const int runLimit =
      dialect_ == Dialect::Classic ? lastNumber : std::max(lastNumber, ShownBlocks().second);
  bool inComment = StartsInBlockComment(first);
  QTextBlock block = first;
  bool settled = true;
  for (;;) {
    inComment = ColourBlock(block, inComment);
    const QTextBlock next = block.next();
    if (!next.isValid()) break;
    const int number = block.blockNumber();
    if (number >= lastNumber && (dialect_ == Dialect::Classic || IsCurrent(next, inComment))) {
      break;
    }
    if (number >= runLimit) {
      settled = false;
      break;
    }
    block = next;
  }
  const int end = block.blockNumber() + 1;
  // Within the change: the document lays these lines out with the edited ones.
  LayOutRecoloured();
  if (!settled) {
    if (doneBefore) scanFrom_ = end;
    pending_ = true;
    idle_.start();
  } else if (pending_ && doneBefore) {
    scanFrom_ = std::max(scanFrom_, end);
  }
}

std::pair<int, int> AssemblyHighlighter::ShownBlocks() const {
  // The block at the view's top left corner: the first one shown.
  const QTextBlock top = editor_.cursorForPosition(QPoint(0, 0)).block();
  const int first = top.isValid() ? top.blockNumber() : 0;
  // No line is lower than the font's height, so this many blocks at most fit in the view.
  const qreal lineHeight = std::max<qreal>(1, QFontMetricsF(document_->defaultFont()).height());
  const int lines = static_cast<int>(editor_.viewport()->height() / lineHeight) + 1;
  return {std::max(0, first - ShownMargin),
          std::min(document_->blockCount() - 1, first + lines + ShownMargin)};
}

void AssemblyHighlighter::ColourShown() {
  if (!pending_ || !IsEnabled()) return;
  auto [begin, end] = ShownBlocks();
  // A block comment may run into view from any line above it, so the dialects read on from the
  // last line known done.
  if (dialect_ != Dialect::Classic) begin = std::min(begin, scanFrom_);
  QTextBlock block = document_->findBlockByNumber(begin);
  bool inComment = StartsInBlockComment(block);
  for (int number = begin; block.isValid() && number <= end; ++number, block = block.next()) {
    inComment = ColourIfStale(block, inComment);
    if (number == scanFrom_) ++scanFrom_;
  }
  if (scanFrom_ >= document_->blockCount()) {
    pending_ = false;
    idle_.stop();
  }
  // Before a paint, this asks for one more, which finds everything in view done.
  LayOutRecoloured();
}

void AssemblyHighlighter::ColourSlice() {
  if (!pending_ || !IsEnabled()) {
    idle_.stop();
    return;
  }
  QElapsedTimer clock;
  clock.start();
  QTextBlock block = document_->findBlockByNumber(scanFrom_);
  bool inComment = StartsInBlockComment(block);
  for (; block.isValid(); block = block.next(), ++scanFrom_) {
    inComment = ColourIfStale(block, inComment);
    // The clock is read every few dozen lines only: reading it costs more than a done line.
    if ((scanFrom_ & 31) == 31 && clock.elapsed() >= SliceMilliseconds) {
      block = block.next();
      ++scanFrom_;
      break;
    }
  }
  if (!block.isValid()) {
    pending_ = false;
    idle_.stop();
  }
  LayOutRecoloured();
}

bool AssemblyHighlighter::IsCurrent(const QTextBlock& block, bool inBlockComment) const {
  const int state = block.userState();
  return state >= 0 && state >> PassShift == pass_ &&
         ((state & RunsIntoComment) != 0) == inBlockComment;
}

bool AssemblyHighlighter::StartsInBlockComment(const QTextBlock& block) const {
  const QTextBlock before = block.previous();
  if (!before.isValid()) return false;
  const int state = before.userState();
  return state >= 0 && state >> PassShift == pass_ && (state & RunsOutOfComment) != 0;
}

bool AssemblyHighlighter::ColourIfStale(const QTextBlock& block, bool inBlockComment) {
  if (IsCurrent(block, inBlockComment)) return (block.userState() & RunsOutOfComment) != 0;
  return ColourBlock(block, inBlockComment);
}

bool AssemblyHighlighter::ColourBlock(const QTextBlock& block, bool inBlockComment) {
  const QString text = block.text();
  // One byte per character, so the core's positions are the editor's columns (a character
  // outside the BMP takes two).
  line_.resize(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    line_[static_cast<std::size_t>(i)] = Cp1251FromCodePoint(text[i].unicode());
  }
  const bool startsInComment = inBlockComment;
  if (dialect_ == Dialect::Classic) {
    ClassifySourceLine(line_, spans_);
  } else {
    ClassifyDialectLine(dialect_, line_, inBlockComment, spans_);
  }
  QTextLayout* layout = block.layout();
  // An input method's text being composed keeps its own underline.
  QList<QTextLayout::FormatRange> ranges;
  const int preeditStart = layout->preeditAreaPosition();
  const int preeditLength = static_cast<int>(layout->preeditAreaText().size());
  if (preeditLength != 0) {
    for (const QTextLayout::FormatRange& range : layout->formats()) {
      if (range.start >= preeditStart && range.start + range.length <= preeditStart + preeditLength)
        ranges << range;
    }
  }
  for (const SourceSpan& span : spans_) {
    ranges << QTextLayout::FormatRange{static_cast<int>(span.begin), static_cast<int>(span.length),
                                       FormatOf(span.kind)};
  }
  if (ranges != layout->formats()) {
    layout->setFormats(ranges);
    Recoloured(block);
  }
  QTextBlock(block).setUserState(pass_ << PassShift | (startsInComment ? RunsIntoComment : 0) |
                                 (inBlockComment ? RunsOutOfComment : 0));
  return inBlockComment;
}

void AssemblyHighlighter::Recoloured(const QTextBlock& block) {
  const int end = block.position() + block.length();
  if (recolouredEnd_ == 0) recolouredBegin_ = block.position();
  recolouredBegin_ = std::min(recolouredBegin_, block.position());
  recolouredEnd_ = std::max(recolouredEnd_, end);
}

void AssemblyHighlighter::LayOutRecoloured() {
  if (recolouredEnd_ == 0) return;
  // QTextLayout::setFormats notes the block as changed in its document without telling the
  // document's layout; until that is done, every later edit would be reported as reaching over
  // those lines too. One call for all of them lays them out again and repaints the view.
  // The layout's repaint request comes back here at once: nothing is left to tell then.
  const int begin = std::exchange(recolouredBegin_, 0);
  document_->markContentsDirty(begin, std::exchange(recolouredEnd_, 0) - begin);
}

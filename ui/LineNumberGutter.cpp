#include "LineNumberGutter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "EditorSeams.h"

LineNumberGutter::LineNumberGutter(QPlainTextEdit& editor, QWidget* parent)
    : QPlainTextEdit(parent), editor_(editor) {
  setObjectName(QStringLiteral("Memo3"));
  setReadOnly(true);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setFocusPolicy(Qt::NoFocus);
  setUndoRedoEnabled(false);
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the gutter scroll as far as the editor can, even when the editor's own horizontal
  // scroll bar leaves it fewer visible lines.
  setCenterOnScroll(true);
  setFont(editor.font());
  document()->setDefaultTextOption(QTextOption(Qt::AlignRight));
  QPalette colours = palette();
  colours.setColor(QPalette::Base, QColor(0xE3, 0xE3, 0xE3));  // 3D light
  setPalette(colours);
  FitNumbers();

  // The editor's scroll bar reports every scroll but the one that follows the caret (Qt 6.4
  // moves the bar silently then). That one shows only as a repaint request that scrolled (dy),
  // and such requests never come while the editor is off screen.
  connect(&editor_, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
    if (dy != 0) AlignGutterScroll();
  });
  connect(editor_.verticalScrollBar(), &QScrollBar::valueChanged, this,
          &LineNumberGutter::AlignGutterScroll);
}

void LineNumberGutter::UpdateGutter() {
  const int count = EditorLineCount(editor_);
  if (gutterLineCount_ < count) {
    QString numbers;
    numbers.reserve((count - gutterLineCount_) * 8);
    for (int k = gutterLineCount_ + 1; k <= count; ++k) {
      numbers += QString::number(k);
      numbers += QStringLiteral(" \n");
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(numbers);
  } else if (gutterLineCount_ > count) {
    // Every number line ends with a line end, so line `count` starts where the surplus begins.
    QTextCursor cursor(document());
    cursor.setPosition(document()->findBlockByNumber(count).position());
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
  const bool otherDigits =
      QString::number(count).size() != QString::number(gutterLineCount_).size();
  gutterLineCount_ = count;
  if (otherDigits) FitNumbers();
  AlignGutterScroll();
}

void LineNumberGutter::AlignGutterScroll() {
  // With lines that never wrap, a scroll position is the index of the first visible line.
  verticalScrollBar()->setValue(editor_.verticalScrollBar()->value());
}

int LineNumberGutter::NumbersWidth() const {
  const QFontMetricsF metrics(font());
  qreal digit = 0;
  for (char c = '0'; c <= '9'; ++c) {
    digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(c)));
  }
  const int digits = static_cast<int>(QString::number(std::max(gutterLineCount_, 1)).size());
  const qreal text = digits * digit + metrics.horizontalAdvance(QLatin1Char(' '));
  // The document's margin on both sides, the frame, and the caret's column at the right.
  return static_cast<int>(std::ceil(text + 2 * document()->documentMargin())) + 2 * frameWidth() +
         cursorWidth();
}

void LineNumberGutter::FitNumbers() {
  // The splitter widens the gutter to its minimum; a width the user dragged larger stays.
  setMinimumWidth(NumbersWidth());
}

void LineNumberGutter::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitNumbers();
}

void LineNumberGutter::wheelEvent(QWheelEvent* event) {
  // The gutter has no scrolling of its own: the wheel over it scrolls the editor.
  QCoreApplication::sendEvent(editor_.viewport(), event);
}

void LineNumberGutter::TintNumber(int line, const QColor& colour) {
  if (!document()->findBlockByNumber(line - 1).isValid()) return ClearTint();
  tintedLine_ = line;
  tint_ = colour;
  ShowTints();
}

void LineNumberGutter::ClearTint() {
  tintedLine_ = 0;
  ShowTints();
}

void LineNumberGutter::TintWarningNumbers(const QList<int>& lines, const QColor& colour) {
  warningLines_ = lines;
  warningTint_ = colour;
  ShowTints();
}

void LineNumberGutter::ShowTints() {
  QList<QTextEdit::ExtraSelection> tints;
  const auto add = [this, &tints](int line, const QColor& colour) {
    const QTextBlock block = document()->findBlockByNumber(line - 1);
    if (!block.isValid()) return;
    QTextEdit::ExtraSelection tint;
    tint.cursor = QTextCursor(block);
    tint.format.setBackground(colour);
    tint.format.setProperty(QTextFormat::FullWidthSelection, true);
    tints.append(tint);
  };
  for (const int line : warningLines_) add(line, warningTint_);
  // Last, so that it is painted over a warning's tint on the same line.
  if (tintedLine_ != 0) add(tintedLine_, tint_);
  setExtraSelections(tints);
}

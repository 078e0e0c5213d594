/*
 * Keeps at most one error mark. Mark clears any earlier mark, ignores a line outside 1 to the
 * block count, then stores the line and messages and calls Tint, which adds a full-width extra
 * selection tagged with MarkProperty and tints the gutter's number. Clear removes only the tagged
 * selection, so others stay. The event filter re-tints on a palette change and answers tooltips
 * over either viewport with the stored messages.
 */
#include "ErrorLineMark.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolTip>

#include "LineNumberGutter.h"
#include "LineTint.h"

namespace {

// Tells the mark's own selection apart from any other the editor shows.
constexpr int MarkProperty = QTextFormat::UserProperty + 0x4D4B;

const QColor ErrorTint(0xFF, 0x00, 0x00);

}  // namespace

ErrorLineMark::ErrorLineMark(QPlainTextEdit& editor, LineNumberGutter& gutter)
    : QObject(&editor), editor_(editor), gutter_(gutter) {
  // Every text change, including undo, clears the mark.
  connect(&editor_, &QPlainTextEdit::textChanged, this, &ErrorLineMark::Clear);
  editor_.installEventFilter(this);
  editor_.viewport()->installEventFilter(this);
  gutter_.viewport()->installEventFilter(this);
}

void ErrorLineMark::Mark(int line, const QString& messages) {
  Clear();
  if (line < 1 || line > editor_.document()->blockCount()) return;
  line_ = line;
  messages_ = messages;
  Tint();
}

void ErrorLineMark::Clear() {
  if (line_ == 0) return;
  line_ = 0;
  messages_.clear();
  editor_.setExtraSelections(SelectionsWithout(editor_, MarkProperty));
  gutter_.ClearTint();
}

void ErrorLineMark::Tint() {
  QTextEdit::ExtraSelection tint;
  tint.cursor = QTextCursor(editor_.document()->findBlockByNumber(line_ - 1));
  tint.format.setBackground(TintBehindText(editor_, ErrorTint));
  tint.format.setProperty(QTextFormat::FullWidthSelection, true);
  tint.format.setProperty(MarkProperty, true);
  // Dropping the earlier tagged selection first means a re-tint after a palette change replaces
  // the tint instead of stacking a second one.
  QList<QTextEdit::ExtraSelection> selections = SelectionsWithout(editor_, MarkProperty);
  selections.append(tint);
  editor_.setExtraSelections(selections);
  gutter_.TintNumber(line_, TintBehindText(gutter_, ErrorTint));
}

QString ErrorLineMark::ToolTipAt(const QPlainTextEdit& view, const QPoint& position) const {
  if (line_ == 0) return {};
  const QTextBlock block = view.cursorForPosition(position).block();
  if (block.blockNumber() != line_ - 1) return {};
  // Below the last line the nearest block is the last one; only its own height counts.
  const QRect place = view.cursorRect(QTextCursor(block));
  if (position.y() < place.top() || position.y() > place.bottom()) return {};
  return messages_;
}

bool ErrorLineMark::eventFilter(QObject* watched, QEvent* event) {
  // The tint is computed from the palette, so a palette change must recompute it.
  if (watched == &editor_ && event->type() == QEvent::PaletteChange && line_ != 0) {
    Tint();
  } else if (event->type() == QEvent::ToolTip &&
             (watched == editor_.viewport() || watched == gutter_.viewport())) {
    const QPlainTextEdit& view = watched == editor_.viewport() ? editor_ : gutter_;
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipAt(view, help->pos());
    if (!text.isEmpty()) {
      QToolTip::showText(help->globalPos(), text, static_cast<QWidget*>(watched));
      // Returning true keeps the widget from handling the tooltip event itself.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

/*
 * Tints the lines a compile warned about, in the editor as extra selections and in the gutter's
 * numbers, and shows each warning's text as a tooltip over either widget. Mark filters and stores
 * the warnings in `warnings_`, and Tint paints from that map. Every text change clears them, and a
 * palette change repaints them. The event filter, installed on the editor and both viewports,
 * answers tooltips through ToolTipAt.
 */
#include "WarningLineMarks.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolTip>

#include "LineNumberGutter.h"
#include "LineTint.h"

namespace {

// Tells the marks' own selections apart from any other the editor shows.
constexpr int MarkProperty = QTextFormat::UserProperty + 0x574E;

// The base colour, passed through TintBehindText for the editor and for the gutter separately.
const QColor WarningTint(0xFF, 0xB0, 0x00);

}  // namespace

WarningLineMarks::WarningLineMarks(QPlainTextEdit& editor, LineNumberGutter& gutter)
    : QObject(&editor), editor_(editor), gutter_(gutter) {
  // Every change of the text removes the marks, with no check of which lines changed.
  connect(&editor_, &QPlainTextEdit::textChanged, this, &WarningLineMarks::Clear);
  // The editor itself receives palette changes; the viewports receive tooltip events.
  editor_.installEventFilter(this);
  editor_.viewport()->installEventFilter(this);
  gutter_.viewport()->installEventFilter(this);
}

void WarningLineMarks::Mark(const QMap<int, QString>& warnings) {
  Clear();
  const int lines = editor_.document()->blockCount();
  for (auto it = warnings.begin(); it != warnings.end(); ++it) {
    if (it.key() >= 1 && it.key() <= lines) warnings_.insert(it.key(), it.value());
  }
  if (!warnings_.isEmpty()) Tint();
}

void WarningLineMarks::Clear() {
  // With no marks there is nothing to take away, so typing does not rebuild the selections each
  // time.
  if (warnings_.isEmpty()) return;
  warnings_.clear();
  // Keeps every other selection, such as an error tint, and removes only those carrying
  // MarkProperty.
  editor_.setExtraSelections(SelectionsWithout(editor_, MarkProperty));
  gutter_.TintWarningNumbers({}, QColor());
}

void WarningLineMarks::Tint() {
  QList<QTextEdit::ExtraSelection> tints;
  for (auto it = warnings_.begin(); it != warnings_.end(); ++it) {
    QTextEdit::ExtraSelection tint;
    // Warnings count lines from 1 and blocks from 0.
    tint.cursor = QTextCursor(editor_.document()->findBlockByNumber(it.key() - 1));
    tint.format.setBackground(TintBehindText(editor_, WarningTint));
    tint.format.setProperty(QTextFormat::FullWidthSelection, true);
    tint.format.setProperty(MarkProperty, true);
    tints.append(tint);
  }
  // First, so that an error tint on the same line is painted over them.
  editor_.setExtraSelections(tints + SelectionsWithout(editor_, MarkProperty));
  // The gutter gets the marked line numbers and its own tint.
  gutter_.TintWarningNumbers(warnings_.keys(), TintBehindText(gutter_, WarningTint));
}

QString WarningLineMarks::ToolTipAt(const QPlainTextEdit& view, const QPoint& position) const {
  if (warnings_.isEmpty()) return {};
  const QTextBlock block = view.cursorForPosition(position).block();
  const auto found = warnings_.find(block.blockNumber() + 1);
  if (found == warnings_.end()) return {};
  // Below the last line the nearest block is the last one; only its own height counts.
  const QRect place = view.cursorRect(QTextCursor(block));
  // For example, a point below the last line maps to the last block but falls under its rectangle,
  // so it gets no tooltip.
  if (position.y() < place.top() || position.y() > place.bottom()) return {};
  return found.value();
}

bool WarningLineMarks::eventFilter(QObject* watched, QEvent* event) {
  // The tint depends on the editor's palette, so it is rebuilt when the palette changes.
  if (watched == &editor_ && event->type() == QEvent::PaletteChange && !warnings_.isEmpty()) {
    Tint();
  } else if (event->type() == QEvent::ToolTip &&
             (watched == editor_.viewport() || watched == gutter_.viewport())) {
    const QPlainTextEdit& view = watched == editor_.viewport() ? editor_ : gutter_;
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipAt(view, help->pos());
    if (!text.isEmpty()) {
      QToolTip::showText(help->globalPos(), text, static_cast<QWidget*>(watched));
      // Consumed so the default tooltip handling does not replace the warning; anywhere else the
      // event goes on.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

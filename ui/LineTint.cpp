/*
 * Helpers for line marks: a tint adjusted to the widget's palette, and the editor's extra
 * selections with one mark's entries removed.
 */
#include "LineTint.h"

#include <QPlainTextEdit>

#include "ReadableColours.h"

QColor TintBehindText(const QWidget& widget, const QColor& tint) {
  return TintedBehind(widget.palette().color(QPalette::Base), tint,
                      widget.palette().color(QPalette::Text));
}

QList<QTextEdit::ExtraSelection> SelectionsWithout(const QPlainTextEdit& editor, int markProperty) {
  QList<QTextEdit::ExtraSelection> selections = editor.extraSelections();
  // Marks are told apart by a format property they set, not by position.
  selections.removeIf([markProperty](const QTextEdit::ExtraSelection& selection) {
    return selection.format.hasProperty(markProperty);
  });
  return selections;
}

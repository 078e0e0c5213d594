#pragma once
// What the line marks (the failing line's, the warnings') share: a tint that reads on the
// widget's own background, and the editor's extra selections less a mark's own.

#include <QColor>
#include <QList>
#include <QTextEdit>

class QPlainTextEdit;
class QWidget;

// `tint` laid behind the widget's text so that the text still reads.
QColor TintBehindText(const QWidget& widget, const QColor& tint);

// The editor's extra selections without those whose format has `markProperty`.
QList<QTextEdit::ExtraSelection> SelectionsWithout(const QPlainTextEdit& editor, int markProperty);

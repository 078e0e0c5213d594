#pragma once
// The lines a Compile warns about: each tinted amber in the editor and in the gutter, with the
// warning's text as a tooltip over either. Like the error mark, the next edit of the text takes
// them away, and the caret is never moved for them.

#include <QMap>
#include <QObject>
#include <QString>

class LineNumberGutter;
class QPlainTextEdit;
class QPoint;

class WarningLineMarks : public QObject {
  Q_OBJECT

 public:
  // Both must outlive the marks, which are a child of `editor`.
  WarningLineMarks(QPlainTextEdit& editor, LineNumberGutter& gutter);

  // Line (from 1) -> its text; lines the editor does not have are not marked.
  void Mark(const QMap<int, QString>& warnings);
  void Clear();
  const QMap<int, QString>& markedLines() const { return warnings_; }

  // The tooltip at a point of the editor's or the gutter's viewport: the text over a marked
  // line, nothing elsewhere.
  QString ToolTipAt(const QPlainTextEdit& view, const QPoint& position) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Tint();

  QPlainTextEdit& editor_;
  LineNumberGutter& gutter_;
  QMap<int, QString> warnings_;
};

#pragma once
// The line a failed Compile stopped at: tinted in the editor, its number tinted in the gutter,
// and the log's messages about it shown as a tooltip over either. The next edit of the text
// takes the mark away; the caret is never moved for it.

#include <QObject>
#include <QString>

class LineNumberGutter;
class QPlainTextEdit;
class QPoint;

class ErrorLineMark : public QObject {
  Q_OBJECT

 public:
  // Both must outlive the mark, which is a child of `editor`.
  ErrorLineMark(QPlainTextEdit& editor, LineNumberGutter& gutter);

  // `line` counts from 1; a line the editor does not have is not marked.
  void Mark(int line, const QString& messages);
  void Clear();
  // 0 when no line is marked.
  int markedLine() const { return line_; }

  // The tooltip at a point of the editor's or the gutter's viewport: the messages over the
  // marked line, nothing elsewhere.
  QString ToolTipAt(const QPlainTextEdit& view, const QPoint& position) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Tint();

  QPlainTextEdit& editor_;
  LineNumberGutter& gutter_;
  int line_ = 0;
  QString messages_;
};

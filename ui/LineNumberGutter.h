#pragma once
// The line-number gutter Memo3: a read-only memo beside the editor whose line k holds the number
// k and a space. It follows the editor by itself, through the editor's own signals: numbers are
// added or removed only by the difference to the editor's line count, and its first visible
// line is kept equal to the editor's. It is never narrower than its largest number needs.

#include <QPlainTextEdit>

class LineNumberGutter : public QPlainTextEdit {
  Q_OBJECT

 public:
  // `editor` must outlive the gutter; the gutter takes its font.
  explicit LineNumberGutter(QPlainTextEdit& editor, QWidget* parent = nullptr);

  // Brings the numbers up to the editor's line count, then aligns the scroll position.
  void UpdateGutter();
  // Scrolls the gutter so that its first visible line is the editor's.
  void AlignGutterScroll();
  // The numbered lines the gutter holds.
  int gutterLineCount() const { return gutterLineCount_; }

  // Paints the number of line `line` (from 1) on `colour` across the gutter's width; one line
  // at a time.
  void TintNumber(int line, const QColor& colour);
  void ClearTint();
  // The line whose number is tinted; 0 when none is.
  int tintedLine() const { return tintedLine_; }
  // Paints the numbers of `lines` (from 1) on `colour`, below the tint of TintNumber; replaces
  // the lines given before. An empty list takes them away.
  void TintWarningNumbers(const QList<int>& lines, const QColor& colour);
  const QList<int>& warningLines() const { return warningLines_; }

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The narrowest width that shows every digit of the largest number and its space.
  int NumbersWidth() const;
  void FitNumbers();

  QPlainTextEdit& editor_;
  int gutterLineCount_ = 0;
  void ShowTints();

  int tintedLine_ = 0;
  QColor tint_;
  QList<int> warningLines_;
  QColor warningTint_;
};

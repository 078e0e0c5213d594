#pragma once
// The search bar under the editor: the text to find, whether letter case counts, and a status
// that says when the search went on from the top or found nothing. Escape closes it and gives
// the keyboard back to the editor.

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

class FindBar : public QWidget {
  Q_OBJECT

 public:
  // `editor` must outlive the bar.
  explicit FindBar(QPlainTextEdit& editor, QWidget* parent = nullptr);

  // Shows the bar ready for typing, holding the editor's selection when that is one line.
  void OpenSearch();
  // Selects the next match after the editor's selection, going on from the top after the end;
  // with nothing to look for, opens the bar instead.
  void FindNext();

  QLineEdit* textField() const { return text_; }
  QCheckBox* matchCaseBox() const { return matchCase_; }
  QLabel* statusLabel() const { return status_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CloseSearch();

  QPlainTextEdit& editor_;
  QLineEdit* text_;
  QCheckBox* matchCase_;
  QToolButton* next_;
  QToolButton* close_;
  QLabel* status_;
};

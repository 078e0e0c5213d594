#pragma once
// The options window: the editor's font size and colours, and the model Save SNA writes for.
// It stores nothing of its own: sizes and colours live on the editor and the gutter, the model
// in the radio buttons, so the window must live as long as the main window.

#include <QDialog>
#include <QPalette>

class DialogSeam;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TForm3 : public QDialog {
  Q_OBJECT

 public:
  // `editor` takes sizes and colours, `gutter` only sizes; both must outlive this window.
  TForm3(DialogSeam& dialogs, QWidget& editor, QWidget& gutter, QWidget* parent = nullptr);

  // The model for Save SNA, read at the moment of saving.
  bool Is48KModel() const;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QLabel* Label1;
  QListWidget* ListBox1;
  QPushButton* Button2;
  QPushButton* Button3;
  QWidget* TabSheet2;
  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QPushButton* Button1;

 signals:
  // The editor and the gutter have a new font size (the gutter levels itself).
  void EditorFontChanged();

 public slots:
  void ListBox1Click();
  void Button2Click();
  void Button3Click();
  void Button1Click();

 private:
  void AskEditorColour(QPalette::ColorRole role);

  DialogSeam& dialogs_;
  QWidget& editor_;
  QWidget& gutter_;
};

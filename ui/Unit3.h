#pragma once
// The options window: the editor's font size and colours, the model Save SNA writes for, the
// emulator Run starts, and the assembler's dialect with its include folders and defines. Sizes and
// colours live on the editor and the gutter, the model in the radio buttons, so the window must
// live as long as the main window. Every choice is also kept between runs (WorkbenchSettings) and
// applied again when the window is created.

#include <QDialog>
#include <QPalette>

#include "EmulatorRun.h"
#include "WorkbenchSettings.h"

class DialogSeam;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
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
  // The emulator and its extra arguments, read at the moment of running.
  EmulatorSettings Emulator() const;
  // The dialect and its options, read at the moment of compiling.
  AssemblerSettings Assembler() const;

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
  QWidget* TabSheet3;
  QLabel* Label2;
  QLineEdit* Edit1;
  QLabel* Label3;
  QLineEdit* Edit2;
  QWidget* TabSheet4;
  QLabel* Label4;
  QComboBox* ComboBox1;
  QLabel* Label5;
  QLineEdit* Edit3;
  QLabel* Label6;
  QLineEdit* Edit4;
  QCheckBox* CheckBox1;
  QPushButton* Button1;

 signals:
  // The editor and the gutter have a new font size (the gutter levels itself).
  void EditorFontChanged();
  // Another dialect was chosen (the highlighting follows it).
  void DialectChanged();

 public slots:
  void ListBox1Click();
  void Button2Click();
  void Button3Click();
  void Button1Click();
  void EmulatorEdited();
  void ModelChosen();
  void AssemblerEdited();

 private:
  void AskEditorColour(QPalette::ColorRole role);
  void ApplyFontSize(int points);
  void ApplyEditorColour(QPalette::ColorRole role, const QColor& colour);
  void ApplyKeptOptions();
  void CreateAssemblerTab();

  DialogSeam& dialogs_;
  QWidget& editor_;
  QWidget& gutter_;
  // The choices made so far, as they are kept.
  EditorOptions kept_;
};

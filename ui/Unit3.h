#pragma once
// The options window: the editor's font size and colours, the model Save SNA writes for, the
// emulator Run starts, and the assembler's dialect with its include folders and defines. It
// touches no other window: it reports the editor's choices (EditorOptionsChosen), and the main
// window applies them to its own editor and gutter. Every choice is also kept between runs
// (WorkbenchSettings) and chosen again when the window is created.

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
  // `editorPalette`: the editor's colours before any is chosen, where the colour dialogs start.
  TForm3(DialogSeam& dialogs, const QPalette& editorPalette, QWidget* parent = nullptr);

  // The editor's look as chosen so far, including the choices kept from the last run.
  const EditorOptions& ChosenEditorOptions() const { return kept_; }

  // The model for Save SNA, read at the moment of saving.
  bool Is48KModel() const;
  // The emulator and its extra arguments, read at the moment of running.
  EmulatorSettings Emulator() const;
  // The dialect and its options, read at the moment of compiling.
  AssemblerSettings Assembler() const;

  // Components under their designer names, which are also their objectNames.
  QTabWidget* PageControl1() const { return PageControl1_; }
  QWidget* TabSheet1() const { return TabSheet1_; }
  QLabel* Label1() const { return Label1_; }
  QListWidget* ListBox1() const { return ListBox1_; }
  QPushButton* Button2() const { return Button2_; }
  QPushButton* Button3() const { return Button3_; }
  QWidget* TabSheet2() const { return TabSheet2_; }
  QGroupBox* GroupBox1() const { return GroupBox1_; }
  QRadioButton* RadioButton1() const { return RadioButton1_; }
  QRadioButton* RadioButton2() const { return RadioButton2_; }
  QWidget* TabSheet3() const { return TabSheet3_; }
  QLabel* Label2() const { return Label2_; }
  QLineEdit* Edit1() const { return Edit1_; }
  QLabel* Label3() const { return Label3_; }
  QLineEdit* Edit2() const { return Edit2_; }
  QWidget* TabSheet4() const { return TabSheet4_; }
  QLabel* Label4() const { return Label4_; }
  QComboBox* ComboBox1() const { return ComboBox1_; }
  QLabel* Label5() const { return Label5_; }
  QLineEdit* Edit3() const { return Edit3_; }
  QLabel* Label6() const { return Label6_; }
  QLineEdit* Edit4() const { return Edit4_; }
  QCheckBox* CheckBox1() const { return CheckBox1_; }
  QPushButton* Button1() const { return Button1_; }

 signals:
  // A font size or a colour was chosen; `options` holds every choice so far.
  void EditorOptionsChosen(const EditorOptions& options);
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
  void ChooseKeptOptions();
  void CreateAssemblerTab();

  DialogSeam& dialogs_;
  const QPalette editorPalette_;
  // The choices made so far, as they are kept.
  EditorOptions kept_;

  QTabWidget* PageControl1_;
  QWidget* TabSheet1_;
  QLabel* Label1_;
  QListWidget* ListBox1_;
  QPushButton* Button2_;
  QPushButton* Button3_;
  QWidget* TabSheet2_;
  QGroupBox* GroupBox1_;
  QRadioButton* RadioButton1_;
  QRadioButton* RadioButton2_;
  QWidget* TabSheet3_;
  QLabel* Label2_;
  QLineEdit* Edit1_;
  QLabel* Label3_;
  QLineEdit* Edit2_;
  QWidget* TabSheet4_;
  QLabel* Label4_;
  QComboBox* ComboBox1_;
  QLabel* Label5_;
  QLineEdit* Edit3_;
  QLabel* Label6_;
  QLineEdit* Edit4_;
  QCheckBox* CheckBox1_;
  QPushButton* Button1_;
};

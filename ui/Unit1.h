#pragma once
// The workbench's main window: source editor with its line-number gutter, message log, menus,
// toolbar, the source file commands and the commands that run the assembler and the writers.
//
// The sprite converter (TForm2) and the options window (TForm3):
// - CreateSecondaryWindows(), run at the end of the constructor, creates Form2 and then Form3,
//   hidden, with this window as their parent; they work on Memo2 (and Memo3) and show their
//   own dialogs through Dialogs().
// - Tools > Sprite editor and ToolButton8 run ShowSpriteEditor(); View > Options runs
//   ShowOptions(). Each only shows its window modally through Dialogs().ExecuteModal().
// - Save SNA asks SnapshotModel48K(), the one place that reads the options window's
//   "48k model" radio button (RadioButton1) at the moment of saving.

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>

#include "DialogSeam.h"
#include "LineNumberGutter.h"
#include "SourceFile.h"

class MIRTCompiler;
class QAction;
class QDialog;
class QFileDialog;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QToolBar;
class TForm2;
class TForm3;
struct OutputImage;

// The one assembler object of the workbench; every compile and save command uses it.
MIRTCompiler& AssemblerObject();

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Without a seam the real Qt dialogs are shown.
  explicit TForm1(DialogSeam* dialogs = nullptr, QWidget* parent = nullptr);
  ~TForm1() override;

  DialogSeam& Dialogs() const { return *dialogs_; }

  void UpdateCaption();
  void NewSource();
  void OpenSource();
  // Both return true when the text reached the file.
  bool SaveSource();
  bool SaveSourceAs();
  void ClearEditor();
  void Compile();
  void SaveCode();
  void SaveTAP();
  void SaveSNA();
  bool SnapshotModel48K() const;
  void ShowSpriteEditor();
  void ShowOptions();

  void FindLabel();
  // Caret to the start of editor line `line` (counted from 1), scrolled into view.
  void GoToLine(int line);

  // Menu and toolbar handlers.
  void ToolButton1Click();
  void New1Click();
  void ToolButton3Click();
  void Load1Click();
  void ToolButton2Click();
  void Save1Click();
  void s1Click();
  void Findlabel1Click();
  void Toolbar2Click();
  void Options1Click();
  void ToolButton5Click();
  void Compile1Click();
  void ToolButton6Click();
  void Savebytes1Click();
  void ToolButton9Click();
  void SaveTAP1Click();
  void ToolButton10Click();
  void SaveSNA1Click();
  void ToolButton8Click();
  void Spriteeditor1Click();
  // Editor events.
  void Memo2Change();

  // Workbench state.
  QString fileName;
  bool modified = false;
  QString findText;
  // How the source file was read, so Save writes it back the same way.
  SourceEncoding sourceEncoding = SourceEncoding::Cp1251;
  // The fixed first part of the caption.
  static const QString windowTitleBase;

  QToolBar* ToolBar1;
  QSplitter* Splitter1;
  QSplitter* Splitter2;
  QPlainTextEdit* Memo1;  // message log
  QPlainTextEdit* Memo2;  // source editor
  LineNumberGutter* Memo3;
  QList<QIcon> ImageList1;

  QMenu* File1;
  QMenu* Edit1;
  QMenu* View1;
  QMenu* Compiler1;
  QMenu* Tools1;
  QAction* New1;
  QAction* Load1;
  QAction* Save1;
  QAction* s1;
  QAction* Findlabel1;
  QAction* Toolbar2;
  QAction* Options1;
  QAction* Compile1;
  QAction* Savebytes1;
  QAction* SaveTAP1;
  QAction* SaveSNA1;
  QAction* Spriteeditor1;

  QAction* ToolButton1;
  QAction* ToolButton2;
  QAction* ToolButton3;
  QAction* ToolButton5;
  QAction* ToolButton6;
  QAction* ToolButton8;
  QAction* ToolButton9;
  QAction* ToolButton10;

  QFileDialog* OpenDialog1;
  QFileDialog* SaveDialog1;
  QFileDialog* SaveDialog2;
  QFileDialog* SaveDialog3;
  QFileDialog* SaveDialog4;

  TForm2* Form2 = nullptr;
  TForm3* Form3 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  QMenu* createPopupMenu() override;

 private:
  void CreateEditors();
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateDialogs();
  void CreateSecondaryWindows();
  QFileDialog* CreateFileDialog(const char* name, const QString& filter, const QString& extension,
                                bool save);

  // True when unsaved edits may go: nothing unsaved, saved now, or discarded by the user.
  bool ConfirmDiscardChanges();
  bool LoadSource(const QString& path);
  bool WriteSource(const QString& path);
  void SaveOutput(QFileDialog& dialog, const std::function<OutputImage()>& build);
  bool Memo2KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void Memo1DblClick(const QPoint& position);

  DialogSeam* dialogs_;
};

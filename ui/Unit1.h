#pragma once
// The workbench's main window: source editor with its line-number gutter, message log, menus,
// toolbar, the source file commands and the commands that run the assembler and the writers.
//
// The sprite converter (TForm2) and the options window (TForm3):
// - CreateSecondaryWindows(), run at the end of the constructor, creates Form2 and then Form3,
//   hidden, with this window as their parent; the sprite converter adds its lines to Memo2,
//   and both show their own dialogs through the same dialog seam.
// - Tools > Sprite editor and ToolButton8 run ShowSpriteEditor(); View > Options runs
//   ShowOptions(). Each only shows its window modally through DialogSeam::ExecuteModal().
// - Save SNA, Save Z80 and Run ask SnapshotModel48K(), the one place that reads the options
//   window's "48k model" radio button (RadioButton1) at the moment of saving or running.
// - The options window touches neither editor nor gutter: it reports the chosen font size and
//   colours, and ApplyEditorOptions() puts them on the editor and the gutter.
//
// Run (F9) compiles as Compile does and, when the compile succeeds, starts the emulator on a
// .z80 of that model through the window's own launcher (EmulatorRun), with the emulator
// settings of the options window. The launcher ends with the window, and with it the emulator
// and its temporary folder.
//
// Beyond the designed window: menu mnemonics and keys, the Edit commands (on the editor, or on
// the read-only log when it has the keyboard), the search bar (FindBar), Go to line,
// File > Recent files, files opened from the command line or dropped on the window, and the
// window's geometry and splitters kept between runs (WorkbenchSettings).
//
// Assembly-aware editing: the editor is coloured as the assembler reads it (View >
// Highlighting, kept between runs); a failed Compile or Run marks the line it stopped at
// (ErrorLineMark), and the lines it warns about are tinted amber (WarningLineMarks, View >
// Warnings, kept between runs); the commands that save code ask first when that code is not the
// editor's text as it stands (StaleCodeWatch); and unsaved text has a recovery copy
// (RecoveryStore), offered back once, when the window is made, after a workbench that ended without
// saving or discarding it.

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "AssemblerSettings.h"
#include "CompileFindings.h"
#include "DialogSeam.h"
#include "EmulatorRun.h"
#include "LineNumberGutter.h"
#include "OutputImages.h"
#include "SourceDecoding.h"
#include "SourceFile.h"
#include "WorkbenchSettings.h"

class AssemblyHighlighter;
class DialectBuild;
struct LogPlace;
class ErrorLineMark;
class FindBar;
class MIRTCompiler;
class QFileDialog;
class QPlainTextEdit;
class QSplitter;
class QToolBar;
class RecoveryStore;
class StaleCodeWatch;
class TForm2;
class TForm3;
class WarningLineMarks;

// The one assembler object of the workbench; every compile and save command uses it.
MIRTCompiler& AssemblerObject();

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Without a seam the real Qt dialogs are shown; without a launcher the window makes one that
  // looks for the emulator on PATH and for the ROMs in EmulatorRun::DefaultRomFolder.
  // `startFile`, the command line's, is opened before the recovery copies are offered; one that
  // does not exist yet names the empty text, and Save creates it.
  explicit TForm1(DialogSeam* dialogs = nullptr, QWidget* parent = nullptr,
                  std::unique_ptr<EmulatorRun> emulator = nullptr,
                  const QString& startFile = QString());
  ~TForm1() override;

  // Full path of the source file the editor belongs to; empty when the text has no file.
  const QString& fileName() const { return fileName_; }
  // The editor's text changed since the last New, Open, Save or Save as.
  bool isModified() const { return modified_; }
  // Shown in the caption at once.
  void setModified(bool modified);
  // The text last confirmed in the Find label prompt.
  const QString& findText() const { return findText_; }

  // Components under their designer names, which are also their objectNames. The menu items
  // and toolbar buttons (QActions) are found by objectName.
  QPlainTextEdit* Memo1() const { return Memo1_; }  // message log
  QPlainTextEdit* Memo2() const { return Memo2_; }  // source editor
  LineNumberGutter* Memo3() const { return Memo3_; }
  QToolBar* ToolBar1() const { return ToolBar1_; }
  QSplitter* Splitter1() const { return Splitter1_; }
  QSplitter* Splitter2() const { return Splitter2_; }
  FindBar* SearchBar() const { return FindBar_; }
  const QList<QIcon>& ImageList1() const { return ImageList1_; }
  TForm2* Form2() const { return Form2_; }
  TForm3* Form3() const { return Form3_; }
  AssemblyHighlighter* Highlighter() const { return Highlighter_; }
  ErrorLineMark* ErrorMark() const { return ErrorMark_; }
  WarningLineMarks* WarningMarks() const { return WarningMarks_; }
  RecoveryStore* Recovery() const { return recovery_.get(); }

  void NewSource();
  void OpenSource();
  // Open's steps for a file chosen elsewhere (command line, drop, recent files): the
  // unsaved-changes prompt, then the file, or "Файл не найден" when it is not there.
  void OpenSourceFile(const QString& path);
  // Both return true when the text reached the file.
  bool SaveSource();
  bool SaveSourceAs();
  void ClearEditor();
  // True when the assembler reports success. A pasmo or sjasmplus text's SAVE directives write
  // their files after a successful Compile (Run never writes them).
  bool Compile();
  void SaveCode();
  void SaveTAP();
  void SaveSNA();
  void SaveZ80();
  // The listing and the symbol file of the last successful Compile.
  void SaveListing();
  void SaveSymbols();
  void Run();
  bool SnapshotModel48K() const;
  // What the save commands and Run write: the last pasmo or sjasmplus compile's results, else
  // AssemblerObject()'s.
  const Compiler& CompiledCode() const;
  void ShowSpriteEditor();
  void ShowOptions();
  void FindLabel();
  // SIGTERM or SIGHUP (EndSignals): ends the workbench as a close answered "keep the recovery
  // copy", with no question, also while a dialog is open.
  void EndBySignal();
  // Caret to the start of editor line `line` (counted from 1), scrolled into view.
  void GoToLine(int line);
  // Asks for a line number, then goes there with the keyboard in the editor.
  void AskGoToLine();

 public slots:
  // Menu and toolbar handlers, each named after its item or button with "Click".
  void ToolButton1Click();
  void New1Click();
  void ToolButton3Click();
  void Load1Click();
  void ToolButton2Click();
  void Save1Click();
  void s1Click();
  void Findlabel1Click();
  void Toolbar2Click();
  void Highlighting1Click();
  void Warnings1Click();
  void Options1Click();
  void ToolButton5Click();
  void Compile1Click();
  void ToolButton6Click();
  void Savebytes1Click();
  void ToolButton9Click();
  void SaveTAP1Click();
  void ToolButton10Click();
  void SaveSNA1Click();
  void ToolButton11Click();
  void SaveZ801Click();
  void SaveListing1Click();
  void SaveSymbols1Click();
  void ToolButton12Click();
  void Run1Click();
  void ToolButton8Click();
  void Spriteeditor1Click();
  void Quit1Click();
  void Undo1Click();
  void Redo1Click();
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void Selectall1Click();
  void Gotoline1Click();
  void Findtext1Click();
  void Findnext1Click();
  void MenuKeyClick();

 public:
  // Editor events.
  void Memo2Change();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  QMenu* createPopupMenu() override;

 private:
  void CreateEditors();
  void CreateEditingAids();
  void CreateCommands();
  void CreateDialogs();
  void CreateSecondaryWindows();
  // The options window's font size and colours, on the editor and (the size) the gutter.
  void ApplyEditorOptions(const EditorOptions& options);
  void RestoreWindowLayout();
  void KeepWindowLayout();
  void UpdateRecentMenu();
  // The text the Edit commands work on: the log when it has the keyboard, else the editor.
  QPlainTextEdit* EditTarget() const;

  void UpdateCaption();
  // Asks about each recovery copy left by a workbench that is gone, newest first, until one is
  // restored.
  void OfferRecoveryCopies();
  void RestoreText(const QString& fileName, const QString& text);
  // A message box or an error box under the window's title.
  void ShowMessage(const QString& text);
  void ShowError(const QString& text);
  // True when unsaved edits may go: nothing unsaved, saved now, or discarded by the user.
  bool ConfirmDiscardChanges();
  void OpenStartFile(const QString& path);
  // The steps of Open after its dialog; an empty path is a cancelled dialog.
  void OpenChosenFile(const QString& path);
  bool LoadSource(const QString& path);
  bool WriteSource(const QString& path);
  void SaveOutput(QFileDialog& dialog, const std::function<OutputImage()>& build);
  // True when the code is the editor's text as it stands, or the user goes on all the same.
  bool ConfirmStaleCode();
  // Compile without the files of SAVE directives: what Run does.
  bool Build();
  bool CompileSource();
  bool CompileDialect(const AssemblerSettings& settings);
  void WriteSaveDirectiveFiles();
  void MarkFailedLine();
  // The tint on the first failed line of the file shown, when a pasmo or sjasmplus compile
  // failed there.
  void MarkErrorInShownFile();
  // The sentence for the error tint when pasmo or sjasmplus accepts the classic failed line.
  QString DialectHint(const SourceText& source) const;
  // The file and line a log line names, opened after the unsaved-changes prompt.
  void ShowLogPlace(const LogPlace& place);
  void MarkWarnings();
  // `holdsEveryCharacter`: Windows-1251 holds every character of the compiled text.
  void KeepListingFiles(const SourceLines& source, bool holdsEveryCharacter);
  // Builds an image and shows what its writer says, as every save does; empty when the image
  // was refused or could not be built.
  std::optional<OutputImage> BuildOutput(const std::function<OutputImage()>& build);
  void EmulatorFailed(const QStringList& logLines);
  bool Memo2KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void Memo1DblClick(const QPoint& position);

  // Workbench state.
  QString fileName_;
  bool modified_ = false;
  bool endingBySignal_ = false;
  QString findText_;
  // How the source file was read, so Save writes it back the same way.
  SourceEncoding sourceEncoding_ = SourceEncoding::Cp1251;
  // Made by each successful Compile: a failed one leaves the pages empty, but not these.
  OutputImage listingFile_;
  OutputImage symbolFile_;

  DialogSeam* dialogs_;

  QToolBar* ToolBar1_;
  QSplitter* Splitter1_;
  QSplitter* Splitter2_;
  QPlainTextEdit* Memo1_;
  QPlainTextEdit* Memo2_;
  LineNumberGutter* Memo3_;
  FindBar* FindBar_;
  AssemblyHighlighter* Highlighter_ = nullptr;
  ErrorLineMark* ErrorMark_ = nullptr;
  WarningLineMarks* WarningMarks_ = nullptr;
  // What the last Compile found, while View > Warnings is on (CompileFindings.h).
  std::vector<Finding> findings_;
  QString dialectHint_;
  // The last compile's when it was a pasmo or sjasmplus one.
  std::unique_ptr<DialectBuild> dialectBuild_;
  StaleCodeWatch* CodeWatch_ = nullptr;
  QMenu* Recentfiles1_ = nullptr;
  QList<QIcon> ImageList1_;
  QFileDialog* OpenDialog1_;
  QFileDialog* SaveDialog1_;
  QFileDialog* SaveDialog2_;
  QFileDialog* SaveDialog3_;
  QFileDialog* SaveDialog4_;
  QFileDialog* SaveDialog5_;
  QFileDialog* SaveDialog6_;
  QFileDialog* SaveDialog7_;
  std::unique_ptr<EmulatorRun> emulator_;
  std::unique_ptr<RecoveryStore> recovery_;
  TForm2* Form2_ = nullptr;
  TForm3* Form3_ = nullptr;
};

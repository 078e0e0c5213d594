#include "Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>
#include <string>
#include <utility>

#include "AssemblyHighlighter.h"
#include "BevelledSplitter.h"
#include "Cp1251.h"
#include "DialectBuild.h"
#include "DialectFiles.h"
#include "DialectHint.h"
#include "EditorSeams.h"
#include "EndSignals.h"
#include "ErrorLineMark.h"
#include "FileChooser.h"
#include "FileDropFilter.h"
#include "FindBar.h"
#include "ListingFiles.h"
#include "ListingQuote.h"
#include "MIRTCompiler.h"
#include "Messages.h"
#include "OutputImages.h"
#include "RecentFiles.h"
#include "RecoveryStore.h"
#include "SnapshotMachine.h"
#include "SourceDecoding.h"
#include "StaleCodeWatch.h"
#include "UiTexts.h"
#include "Unit2.h"
#include "Unit3.h"
#include "WarningLineMarks.h"
#include "WorkbenchSettings.h"

MIRTCompiler& AssemblerObject() {
  // Built on first use rather than at load time, so it never depends on the order in which
  // the core's own statics start.
  static MIRTCompiler compiler;
  return compiler;
}

namespace {

using Click = void (TForm1::*)();

struct MenuItem {
  const char* menu;            // the objectName of the menu it stands in
  const char* name = nullptr;  // none: a separator
  UiText text = UiText::New;
  char mnemonic = 0;       // underlined: the first word that starts with it, else the
                           // first place it occurs
  const char* keys = "";   // its shortcut keys, alternatives separated by "; "
  Click click = nullptr;   // none: a submenu, filled elsewhere
  bool checkMark = false;  // checkable, and checked at start
};

struct ToolButton {
  const char* name;
  UiText hint;
  int image;  // index in ImageList1
  Click click;
  int gapBefore = 0;  // pixels of space to its left
};

struct Menu {
  const char* name;
  UiText text;
  char mnemonic;
};

// The main menu's top items, left to right.
constexpr Menu Menus[] = {
    {"File1", UiText::FileMenu, 'F'},   {"Edit1", UiText::EditMenu, 'E'},
    {"View1", UiText::ViewMenu, 'V'},   {"Compiler1", UiText::CompilerMenu, 'C'},
    {"Tools1", UiText::ToolsMenu, 'T'},
};

// Their items, top to bottom.
const MenuItem MenuItems[] = {
    {"File1", "New1", UiText::New, 'N', "Ctrl+N", &TForm1::New1Click},
    {"File1", "Load1", UiText::Open, 'O', "Ctrl+O", &TForm1::Load1Click},
    {"File1", "Save1", UiText::Save, 'S', "Ctrl+S", &TForm1::Save1Click},
    {"File1", "s1", UiText::SaveAs, 'a', "Ctrl+Shift+S", &TForm1::s1Click},
    {"File1"},
    {"File1", "Recentfiles1", UiText::RecentFiles, 'R'},
    {"File1"},
    {"File1", "Quit1", UiText::Quit, 'Q', "Ctrl+Q", &TForm1::Quit1Click},
    {"Edit1", "Undo1", UiText::Undo, 'U', "Ctrl+Z", &TForm1::Undo1Click},
    {"Edit1", "Redo1", UiText::Redo, 'R', "Ctrl+Y; Ctrl+Shift+Z", &TForm1::Redo1Click},
    {"Edit1"},
    {"Edit1", "Cut1", UiText::Cut, 't', "Ctrl+X", &TForm1::Cut1Click},
    {"Edit1", "Copy1", UiText::Copy, 'C', "Ctrl+C", &TForm1::Copy1Click},
    {"Edit1", "Paste1", UiText::Paste, 'P', "Ctrl+V", &TForm1::Paste1Click},
    {"Edit1", "Selectall1", UiText::SelectAll, 'a', "Ctrl+A", &TForm1::Selectall1Click},
    {"Edit1"},
    {"Edit1", "Findlabel1", UiText::FindLabel, 'l', "Ctrl+F", &TForm1::Findlabel1Click},
    {"Edit1", "Findtext1", UiText::FindText, 'F', "Ctrl+Shift+F", &TForm1::Findtext1Click},
    {"Edit1", "Findnext1", UiText::FindNext, 'n', "F3", &TForm1::Findnext1Click},
    {"Edit1", "Gotoline1", UiText::GoToLine, 'G', "Ctrl+G", &TForm1::Gotoline1Click},
    {"View1", "Toolbar2", UiText::Toolbar, 'T', "", &TForm1::Toolbar2Click, true},
    {"View1", "Options1", UiText::Options, 'O', "", &TForm1::Options1Click},
    {"View1"},
    {"View1", "Highlighting1", UiText::Highlighting, 'H', "", &TForm1::Highlighting1Click, true},
    {"View1", "Warnings1", UiText::Warnings, 'W', "", &TForm1::Warnings1Click, true},
    {"Compiler1", "Compile1", UiText::Compile, 'C', "Ctrl+F9", &TForm1::Compile1Click},
    {"Compiler1", "Savebytes1", UiText::SaveCode, 'd', "", &TForm1::Savebytes1Click},
    {"Compiler1", "SaveTAP1", UiText::SaveTAP, 'T', "", &TForm1::SaveTAP1Click},
    {"Compiler1", "SaveSNA1", UiText::SaveSNA, 'S', "", &TForm1::SaveSNA1Click},
    {"Compiler1", "SaveZ801", UiText::SaveZ80, 'Z', "", &TForm1::SaveZ801Click},
    {"Compiler1", "SaveListing1", UiText::SaveListing, 'l', "", &TForm1::SaveListing1Click},
    {"Compiler1", "SaveSymbols1", UiText::SaveSymbols, 'y', "", &TForm1::SaveSymbols1Click},
    {"Compiler1", "Run1", UiText::Run, 'R', "F9", &TForm1::Run1Click},
    {"Tools1", "Spriteeditor1", UiText::SpriteEditor, 'S', "", &TForm1::Spriteeditor1Click},
};

// The toolbar, left to right.
const ToolButton ToolButtons[] = {
    {"ToolButton1", UiText::New, 0, &TForm1::ToolButton1Click},
    {"ToolButton3", UiText::Open, 2, &TForm1::ToolButton3Click},
    {"ToolButton2", UiText::Save, 1, &TForm1::ToolButton2Click},
    {"ToolButton5", UiText::Compile, 3, &TForm1::ToolButton5Click, 9},
    {"ToolButton6", UiText::SaveCode, 4, &TForm1::ToolButton6Click},
    {"ToolButton9", UiText::SaveTAP, 6, &TForm1::ToolButton9Click},
    {"ToolButton10", UiText::SaveSNA, 7, &TForm1::ToolButton10Click},
    {"ToolButton11", UiText::SaveZ80, 8, &TForm1::ToolButton11Click},
    {"ToolButton12", UiText::Run, 9, &TForm1::ToolButton12Click},
    {"ToolButton8", UiText::SpriteEditor, 5, &TForm1::ToolButton8Click, 8},
};

// What the save commands ask when the code is not the editor's text as it stands.
constexpr std::pair<StaleCode, UiText> StaleCodeQuestions[] = {
    {StaleCode::NotCompiled, UiText::NotCompiledYet},
    {StaleCode::CompileFailed, UiText::LastCompileFailed},
    {StaleCode::SourceChanged, UiText::ChangedSinceCompile},
};

// ImageList1 in image order.
constexpr const char* Pictures[] = {"new",    "save",    "open",    "compile", "savecode",
                                    "sprite", "savetap", "savesna", "savez80", "run"};

// The editor's text with '\n' between lines; unlike toPlainText() it keeps no-break spaces.
QString EditorText(const QPlainTextEdit& editor) {
  QString text;
  for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next()) {
    if (block != editor.document()->firstBlock()) text += QLatin1Char('\n');
    text += block.text();
  }
  return text;
}

QFont EditorFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                    QStringLiteral("DejaVu Sans Mono")});
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  // 13 pixels of character height on a 96 dots-per-inch screen.
  font.setPointSize(10);
  font.setBold(true);
  return font;
}

// The label a line starts with: everything before the first space or tab, upper-cased the way
// the assembler upper-cases labels.
std::string FirstWordUpperCp1251(const QString& line) {
  qsizetype end = 0;
  while (end < line.size() && line[end] != QLatin1Char(' ') && line[end] != QLatin1Char('\t')) {
    ++end;
  }
  std::string word = Cp1251FromUtf8(line.left(end).toStdString());
  UpperCaseCp1251(word);
  return word;
}

// The caption with "&" before its mnemonic, which Alt with that letter then chooses.
QString WithMnemonic(const QString& caption, char mnemonic) {
  const QChar letter = QLatin1Char(mnemonic);
  qsizetype at = -1;
  for (qsizetype i = 0; i < caption.size() && at < 0; ++i) {
    if (caption[i] == letter && (i == 0 || caption[i - 1] == QLatin1Char(' '))) at = i;
  }
  if (at < 0) at = caption.indexOf(letter);
  QString marked = caption;
  if (at >= 0) marked.insert(at, QLatin1Char('&'));
  return marked;
}

// A tab stands for eight characters of the editor's font, whatever its size.
void SetEightCharacterTabs(QPlainTextEdit& editor) {
  editor.setTabStopDistance(8 * QFontMetricsF(editor.font()).horizontalAdvance(QLatin1Char(' ')));
}

}  // namespace

TForm1::TForm1(DialogSeam* dialogs, QWidget* parent, std::unique_ptr<EmulatorRun> emulator,
               const QString& startFile)
    : QMainWindow(parent),
      emulator_(emulator != nullptr ? std::move(emulator) : std::make_unique<EmulatorRun>()) {
  static QtDialogs realDialogs;
  dialogs_ = dialogs != nullptr ? dialogs : &realDialogs;
  // The pictures live in a static library, whose resources register only when asked.
  static const bool iconsRegistered = [] {
    Q_INIT_RESOURCE(icons);
    return true;
  }();
  Q_UNUSED(iconsRegistered);

  setObjectName(QStringLiteral("Form1"));
  resize(682, 529);
  CreateEditors();
  CreateEditingAids();
  CreateCommands();
  findChild<QAction*>(QStringLiteral("Highlighting1"))->setChecked(Highlighter_->IsEnabled());
  findChild<QAction*>(QStringLiteral("Warnings1"))->setChecked(LoadWarnings());
  CreateDialogs();
  UpdateCaption();
  if (const QScreen* desktop = screen()) {
    move(desktop->availableGeometry().center() - rect().center());
  }
  RestoreWindowLayout();
  CreateSecondaryWindows();
  connect(emulator_.get(), &EmulatorRun::Failed, this, &TForm1::EmulatorFailed);
  // Before the questions below, which a signal may cut short.
  connect(&EndSignals::Instance(), &EndSignals::Received, this, &TForm1::EndBySignal);
  // The file first: a text restored next takes the place of a file just read, which loses
  // nothing, where opening the file after a restore would ask whether to throw that text away.
  if (!startFile.isEmpty()) OpenStartFile(startFile);
  OfferRecoveryCopies();
}

TForm1::~TForm1() {
  // The editor outlives this part of the window; nothing it still signals may reach it.
  Memo2_->disconnect(this);
}

void TForm1::CreateEditors() {
  Memo2_ = new QPlainTextEdit;
  Memo2_->setObjectName(QStringLiteral("Memo2"));
  Memo2_->setFrameShape(QFrame::NoFrame);
  Memo2_->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo2_->setTabChangesFocus(false);
  Memo2_->setFont(EditorFont());
  SetEightCharacterTabs(*Memo2_);
  Memo3_ = new LineNumberGutter(*Memo2_);

  // The log is written by the assembler alone; the user may select and copy from it.
  Memo1_ = new QPlainTextEdit;
  Memo1_->setObjectName(QStringLiteral("Memo1"));
  Memo1_->setFrameShape(QFrame::NoFrame);
  Memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1_->setReadOnly(true);
  Memo1_->setUndoRedoEnabled(false);
  Memo1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

  Splitter2_ = new QSplitter(Qt::Horizontal);
  Splitter2_->setObjectName(QStringLiteral("Splitter2"));
  Splitter2_->setHandleWidth(3);
  Splitter2_->setChildrenCollapsible(false);
  Splitter2_->addWidget(Memo3_);
  Splitter2_->addWidget(Memo2_);
  Splitter2_->setStretchFactor(0, 0);
  Splitter2_->setStretchFactor(1, 1);

  FindBar_ = new FindBar(*Memo2_);
  auto* editorArea = new QWidget;
  auto* editorColumn = new QVBoxLayout(editorArea);
  editorColumn->setContentsMargins(0, 0, 0, 0);
  editorColumn->setSpacing(0);
  editorColumn->addWidget(Splitter2_, 1);
  editorColumn->addWidget(FindBar_);

  Splitter1_ = new BevelledSplitter(Qt::Vertical);
  Splitter1_->setObjectName(QStringLiteral("Splitter1"));
  Splitter1_->setHandleWidth(9);
  Splitter1_->setOpaqueResize(true);
  Splitter1_->setChildrenCollapsible(false);
  Splitter1_->addWidget(editorArea);
  Splitter1_->addWidget(Memo1_);
  Splitter1_->setStretchFactor(0, 1);
  Splitter1_->setStretchFactor(1, 0);
  setCentralWidget(Splitter1_);
  Splitter2_->setSizes({73, width() - 73});
  Splitter1_->setSizes({height(), 71});

  connect(Memo2_, &QPlainTextEdit::textChanged, this, &TForm1::Memo2Change);
  Memo2_->installEventFilter(this);
  Memo1_->viewport()->installEventFilter(this);

  setAcceptDrops(true);
  auto* drops = new FileDropFilter(this);
  installEventFilter(drops);
  Memo2_->viewport()->installEventFilter(drops);
  connect(drops, &FileDropFilter::FileDropped, this, &TForm1::OpenSourceFile);
}

void TForm1::CreateEditingAids() {
  // First, since every change of the editor's text reaches it.
  recovery_ = std::make_unique<RecoveryStore>([this] {
    return RecoveryText{fileName_, EditorText(*Memo2_)};
  });
  Highlighter_ = new AssemblyHighlighter(*Memo2_);
  Highlighter_->SetEnabled(LoadHighlighting());
  ErrorMark_ = new ErrorLineMark(*Memo2_, *Memo3_);
  WarningMarks_ = new WarningLineMarks(*Memo2_, *Memo3_);
  CodeWatch_ = new StaleCodeWatch(*Memo2_);
}

void TForm1::CreateCommands() {
  for (const char* picture : Pictures) {
    ImageList1_.append(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(picture))));
  }

  for (const Menu& row : Menus) {
    menuBar()
        ->addMenu(WithMnemonic(UiTextOf(row.text), row.mnemonic))
        ->setObjectName(QLatin1String(row.name));
  }
  for (const MenuItem& row : MenuItems) {
    auto* menu = menuBar()->findChild<QMenu*>(QLatin1String(row.menu));
    if (row.name == nullptr) {
      menu->addSeparator();
      continue;
    }
    const QString caption = WithMnemonic(UiTextOf(row.text), row.mnemonic);
    if (row.click == nullptr) {
      menu->addMenu(caption)->setObjectName(QLatin1String(row.name));
      continue;
    }
    auto* item = new QAction(caption, this);
    item->setObjectName(QLatin1String(row.name));
    item->setCheckable(row.checkMark);
    item->setChecked(row.checkMark);
    item->setShortcuts(QKeySequence::listFromString(QLatin1String(row.keys)));
    menu->addAction(item);
    connect(item, &QAction::triggered, this, row.click);
  }
  // F10 opens the first menu, as in other desktop programs.
  auto* menuKey = new QAction(this);
  menuKey->setObjectName(QStringLiteral("MenuKey"));
  menuKey->setShortcut(QKeySequence(Qt::Key_F10));
  addAction(menuKey);
  connect(menuKey, &QAction::triggered, this, &TForm1::MenuKeyClick);

  Recentfiles1_ = menuBar()->findChild<QMenu*>(QStringLiteral("Recentfiles1"));
  // Another workbench may have changed the list since.
  connect(menuBar()->findChild<QMenu*>(QStringLiteral("File1")), &QMenu::aboutToShow, this,
          &TForm1::UpdateRecentMenu);
  UpdateRecentMenu();
  auto* undo = findChild<QAction*>(QStringLiteral("Undo1"));
  auto* redo = findChild<QAction*>(QStringLiteral("Redo1"));
  undo->setEnabled(false);
  redo->setEnabled(false);
  connect(Memo2_, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
  connect(Memo2_, &QPlainTextEdit::redoAvailable, redo, &QAction::setEnabled);

  ToolBar1_ = new QToolBar;
  ToolBar1_->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1_->setMovable(false);
  ToolBar1_->setFloatable(false);
  ToolBar1_->setIconSize(QSize(16, 16));
  ToolBar1_->setFixedHeight(33);
  addToolBar(Qt::TopToolBarArea, ToolBar1_);
  for (const ToolButton& row : ToolButtons) {
    if (row.gapBefore > 0) {
      auto* spacer = new QWidget;
      spacer->setFixedWidth(row.gapBefore);
      ToolBar1_->addWidget(spacer);
    }
    auto* item = new QAction(ImageList1_[row.image], UiTextOf(row.hint), this);
    item->setObjectName(QLatin1String(row.name));
    item->setToolTip(UiTextOf(row.hint));
    ToolBar1_->addAction(item);
    QWidget* button = ToolBar1_->widgetForAction(item);
    button->setObjectName(item->objectName());
    button->setFixedSize(24, 24);
    connect(item, &QAction::triggered, this, row.click);
  }
}

void TForm1::CreateDialogs() {
  OpenDialog1_ = CreateFileDialog(this, "OpenDialog1", UiTextOf(UiText::SourceOpenFilter),
                                  QString(), FileDialogMode::Open);
  SaveDialog2_ = CreateFileDialog(this, "SaveDialog2", UiTextOf(UiText::TextFileFilter),
                                  QStringLiteral("txt"), FileDialogMode::Save);
  SaveDialog1_ = CreateFileDialog(this, "SaveDialog1", UiTextOf(UiText::CodeFilter),
                                  QStringLiteral("bin"), FileDialogMode::Save);
  SaveDialog3_ = CreateFileDialog(this, "SaveDialog3", UiTextOf(UiText::TapFilter),
                                  QStringLiteral("tap"), FileDialogMode::Save);
  SaveDialog4_ = CreateFileDialog(this, "SaveDialog4", UiTextOf(UiText::SnaFilter),
                                  QStringLiteral("sna"), FileDialogMode::Save);
  SaveDialog5_ = CreateFileDialog(this, "SaveDialog5", UiTextOf(UiText::Z80Filter),
                                  QStringLiteral("z80"), FileDialogMode::Save);
  SaveDialog6_ = CreateFileDialog(this, "SaveDialog6", UiTextOf(UiText::ListingFilter),
                                  QStringLiteral("lst"), FileDialogMode::Save);
  SaveDialog7_ = CreateFileDialog(this, "SaveDialog7", UiTextOf(UiText::SymbolFilter),
                                  QStringLiteral("sym"), FileDialogMode::Save);
}

void TForm1::CreateSecondaryWindows() {
  Form2_ = new TForm2(*dialogs_, *Memo2_, this);
  Form3_ = new TForm3(*dialogs_, Memo2_->palette(), this);
  // The look kept from the last run, then each new choice.
  ApplyEditorOptions(Form3_->ChosenEditorOptions());
  connect(Form3_, &TForm3::EditorOptionsChosen, this, &TForm1::ApplyEditorOptions);
  Highlighter_->SetDialect(Form3_->Assembler().dialect);
  connect(Form3_, &TForm3::DialectChanged, this,
          [this] { Highlighter_->SetDialect(Form3_->Assembler().dialect); });
}

void TForm1::ApplyEditorOptions(const EditorOptions& options) {
  if (options.fontSize) {
    // The gutter takes the editor's size, so that its numbers stay level with the lines.
    for (QPlainTextEdit* memo : {Memo2_, static_cast<QPlainTextEdit*>(Memo3_)}) {
      QFont font = memo->font();
      font.setPointSize(*options.fontSize);
      memo->setFont(font);
    }
  }
  // Text editors paint their text in the Text role on the Base role; the gutter keeps its own.
  const std::pair<QPalette::ColorRole, std::optional<QColor>> colours[] = {
      {QPalette::Text, options.textColour}, {QPalette::Base, options.backgroundColour}};
  for (const auto& [role, colour] : colours) {
    if (!colour) continue;
    QPalette palette = Memo2_->palette();
    palette.setColor(QPalette::All, role, *colour);
    Memo2_->setPalette(palette);
  }
  SetEightCharacterTabs(*Memo2_);
}

void TForm1::RestoreWindowLayout() {
  const WindowLayout layout = LoadWindowLayout();
  if (!layout.geometry.isEmpty()) restoreGeometry(layout.geometry);
  if (!layout.editorSplitter.isEmpty()) Splitter2_->restoreState(layout.editorSplitter);
  if (!layout.logSplitter.isEmpty()) Splitter1_->restoreState(layout.logSplitter);
}

void TForm1::KeepWindowLayout() {
  SaveWindowLayout({saveGeometry(), Splitter2_->saveState(), Splitter1_->saveState()});
}

void TForm1::UpdateRecentMenu() {
  Recentfiles1_->clear();
  const QStringList files = RecentFiles::Items();
  for (qsizetype i = 0; i < files.size(); ++i) {
    QString name = QDir::toNativeSeparators(files[i]);
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString path = files[i];
    QAction* item = Recentfiles1_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
    connect(item, &QAction::triggered, this, [this, path] { OpenSourceFile(path); });
  }
  Recentfiles1_->menuAction()->setEnabled(!files.isEmpty());
}

// State and caption

void TForm1::setModified(bool modified) {
  modified_ = modified;
  // Saved, read from its file or dropped: nothing of it is left to recover.
  if (!modified_) recovery_->Forget();
  UpdateCaption();
}

void TForm1::UpdateCaption() {
  QString caption = UiTextOf(UiText::WindowTitle);
  if (!fileName_.isEmpty()) {
    caption += QLatin1Char('[') + QFileInfo(fileName_).fileName() + QLatin1Char(']');
  }
  if (modified_) caption += QLatin1Char('*');
  // Qt reads "[*]" as the modified-state placeholder; doubled, it stands for itself.
  caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  setWindowTitle(caption);
}

void TForm1::OfferRecoveryCopies() {
  for (const RecoveryCopy& copy : recovery_->ClaimLeftCopies()) {
    const QString file = copy.content.fileName.isEmpty()
                             ? UiTextOf(UiText::RecoveryNoFile)
                             : QDir::toNativeSeparators(copy.content.fileName);
    const QString written =
        copy.written.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    const bool restore = dialogs_->AskQuestion(this, UiTextOf(UiText::RecoveryTitle),
                                               UiTextOf(UiText::RecoveryOffer).arg(file, written),
                                               DialogSeam::TwoAnswers::YesOrNo);
    // A question cut short by SIGTERM was not answered: the copy waits for a later start.
    if (endingBySignal_) return;
    if (restore) {
      RestoreText(copy.content.fileName, copy.content.text);
      // The text has a copy of this workbench's own before the old one goes.
      recovery_->WriteDue();
      recovery_->Discard(copy);
      // The editor holds one text; the other copies are offered at a later start.
      return;
    }
    recovery_->Discard(copy);
  }
}

void TForm1::RestoreText(const QString& fileName, const QString& text) {
  Memo3_->hide();
  Memo2_->setPlainText(text);
  Memo3_->show();
  fileName_ = fileName;
  // Saved back the way its file is written, when the file is still there to tell.
  DecodedSource onDisk;
  const bool readable = !fileName.isEmpty() && ReadSourceFile(fileName, onDisk).isEmpty();
  sourceEncoding_ = readable ? onDisk.encoding : SourceEncoding::Cp1251;
  setModified(true);
}

void TForm1::ShowMessage(const QString& text) {
  dialogs_->ShowMessage(this, UiTextOf(UiText::WindowTitle), text);
}

void TForm1::ShowError(const QString& text) {
  dialogs_->ShowError(this, UiTextOf(UiText::WindowTitle), text);
}

// Source file commands

bool TForm1::ConfirmDiscardChanges() {
  if (!modified_) return true;
  const QString question =
      fileName_.isEmpty()
          ? UiTextOf(UiText::SaveChanges)
          : UiTextOf(UiText::SaveChangesToFile).arg(QFileInfo(fileName_).fileName());
  switch (dialogs_->AskSaveChanges(this, UiTextOf(UiText::WindowTitle), question)) {
    case DialogSeam::SaveAnswer::Save:
      return SaveSource();
    case DialogSeam::SaveAnswer::Discard:
      return true;
    case DialogSeam::SaveAnswer::Cancel:
      break;
  }
  return false;
}

void TForm1::ClearEditor() {
  Memo3_->hide();
  Memo2_->clear();
  Memo1_->clear();
  Memo3_->UpdateGutter();
  Memo3_->show();
}

void TForm1::NewSource() {
  if (!ConfirmDiscardChanges()) return;
  ClearEditor();
  fileName_.clear();
  sourceEncoding_ = SourceEncoding::Cp1251;
  setModified(false);
}

void TForm1::OpenSource() {
  if (!ConfirmDiscardChanges()) return;
  // Where the dialog last chose a file, else beside the source.
  FileProposal proposal;
  if (!fileName_.isEmpty()) proposal.fallbackFolder = QFileInfo(fileName_).absolutePath();
  OpenChosenFile(ChooseFile(*dialogs_, *OpenDialog1_, proposal));
}

void TForm1::OpenSourceFile(const QString& path) {
  if (!ConfirmDiscardChanges()) return;
  // As the dialog gives it, so that the file stays the same one whatever the working folder.
  OpenChosenFile(QFileInfo(path).absoluteFilePath());
}

void TForm1::OpenStartFile(const QString& path) {
  const QString file = QFileInfo(path).absoluteFilePath();
  if (QFileInfo::exists(file)) {
    OpenChosenFile(file);
    return;
  }
  // As in other editors: an empty text bound to the new name, which Save creates.
  fileName_ = file;
  UpdateCaption();
}

void TForm1::OpenChosenFile(const QString& path) {
  if (!path.isEmpty()) {
    if (QFileInfo::exists(path)) {
      if (!LoadSource(path)) return;
    } else {
      ShowMessage(UiTextOf(UiText::FileNotFound));
      RecentFiles::Remove(path);
      UpdateRecentMenu();
    }
  }
  Memo3_->UpdateGutter();
  Memo1_->clear();
}

bool TForm1::LoadSource(const QString& path) {
  // The whole file is read before the editor is touched, so a failed read changes nothing.
  DecodedSource source;
  Memo3_->hide();
  const QString error = ReadSourceFile(path, source);
  if (!error.isEmpty()) {
    Memo3_->show();
    ShowError(FileReadError(path, error));
    return false;
  }
  // Comparing line counts first spares building the editor's text for a different file.
  const bool sameText =
      Memo2_->document()->blockCount() == source.text.count(QLatin1Char('\n')) + 1 &&
      source.text == EditorText(*Memo2_);
  if (!sameText) Memo2_->setPlainText(source.text);
  Memo3_->show();
  fileName_ = path;
  sourceEncoding_ = source.encoding;
  setModified(false);
  if (source.encoding == SourceEncoding::Cp1251AfterBom) {
    dialogs_->ShowWarning(this, UiTextOf(UiText::WarningTitle), NotUtf8AfterBomWarning(path));
  }
  RecentFiles::Add(path);
  UpdateRecentMenu();
  MarkErrorInShownFile();
  return true;
}

bool TForm1::WriteSource(const QString& path) {
  SourceEncoding encoding = sourceEncoding_;
  const QString error = WriteSourceFile(path, EditorText(*Memo2_), encoding);
  if (!error.isEmpty()) {
    ShowError(FileWriteError(path, error));
    return false;
  }
  sourceEncoding_ = encoding;
  RecentFiles::Add(path);
  UpdateRecentMenu();
  return true;
}

bool TForm1::SaveSource() {
  if (fileName_.isEmpty()) return SaveSourceAs();
  if (!WriteSource(fileName_)) return false;
  setModified(false);
  return true;
}

bool TForm1::SaveSourceAs() {
  FileProposal proposal;
  if (!fileName_.isEmpty()) {
    const QFileInfo source(fileName_);
    proposal = {source.absolutePath(), source.fileName()};
  }
  const QString path = ChooseFile(*dialogs_, *SaveDialog2_, proposal);
  if (path.isEmpty() || !WriteSource(path)) return false;
  fileName_ = path;
  setModified(false);
  return true;
}

void TForm1::EndBySignal() {
  if (endingBySignal_) return;
  endingBySignal_ = true;
  // A close whose question is answered "keep the recovery copy": the copy holds the text as it
  // stands, and the next start offers it.
  if (modified_ && !Memo2_->document()->isEmpty()) {
    recovery_->TextChanged();
    recovery_->WriteDue();
  }
  if (isVisible()) KeepWindowLayout();
  // Leaves every event loop, a dialog's too, so that no question waits for an answer; a loop
  // that has not started yet ends as soon as it does. The window's end ends the emulator.
  QCoreApplication::exit(0);
  QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (endingBySignal_) {
    event->accept();
    return;
  }
  if (ConfirmDiscardChanges()) {
    // Only a layout the user has seen is worth keeping.
    if (isVisible()) KeepWindowLayout();
    // Saved or discarded: a closed window leaves no copy behind, only a crash does.
    recovery_->Forget();
    event->accept();
  } else {
    event->ignore();
  }
}

QMenu* TForm1::createPopupMenu() {
  // View > Toolbar is the one switch for the toolbar, so its check mark never goes stale.
  return nullptr;
}

// Assembler and writers

bool TForm1::Compile() {
  const bool succeeded = Build();
  if (succeeded && dialectBuild_) WriteSaveDirectiveFiles();
  return succeeded;
}

bool TForm1::Build() {
  ErrorMark_->Clear();
  WarningMarks_->Clear();
  findings_.clear();
  dialectHint_.clear();
  const bool succeeded = CompileSource();
  CodeWatch_->Compiled(succeeded, dialectBuild_ ? dialectBuild_->filesRead() : IncludedFiles());
  if (!succeeded) MarkFailedLine();
  MarkWarnings();
  return succeeded;
}

const Compiler& TForm1::CompiledCode() const {
  if (dialectBuild_) return dialectBuild_->compiler();
  return AssemblerObject();
}

bool TForm1::CompileSource() {
  const AssemblerSettings assembler = Form3_->Assembler();
  if (assembler.dialect != Dialect::Classic) return CompileDialect(assembler);
  dialectBuild_.reset();
  std::string text = EditorSourceText(*Memo2_);
  // Only a character Windows-1251 cannot hold becomes this byte; without one, the assembler's
  // text is the Windows-1251 file that Save writes.
  const bool holdsEveryCharacter = text.find(UnmappableCp1251) == std::string::npos;
  const SourceLines source(std::move(text));
  MemoLog log(*Memo1_);
  try {
    const bool compiled = AssemblerObject().Compile(source, log);
    if (findChild<QAction*>(QStringLiteral("Warnings1"))->isChecked()) {
      findings_ = FindCompileFindings(AssemblerObject(), source);
      if (!compiled) dialectHint_ = DialectHint(source);
    }
    if (!compiled) return false;
    KeepListingFiles(source, holdsEveryCharacter);
    return true;
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  }
  return false;
}

bool TForm1::CompileDialect(const AssemblerSettings& settings) {
  const SourceLines source(EditorSourceText(*Memo2_));
  MemoLog log(*Memo1_);
  const QString name =
      fileName_.isEmpty() ? UiTextOf(UiText::UnsavedSourceName) : QFileInfo(fileName_).fileName();
  dialectBuild_ = std::make_unique<DialectBuild>(settings, fileName_, name);
  try {
    if (!dialectBuild_->Compile(source, log)) return false;
    listingFile_ = BuildDialectListing(dialectBuild_->compiler());
    symbolFile_ = BuildDialectSymbols(dialectBuild_->compiler());
    return true;
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  }
  return false;
}

void TForm1::WriteSaveDirectiveFiles() {
  std::vector<SaveOutcome> outcomes;
  try {
    outcomes = WriteSaveDirectives(dialectBuild_->compiler());
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  }
  for (const SaveOutcome& outcome : outcomes) {
    for (const std::string& warning : outcome.warnings) {
      ShowMessage(QString::fromStdString(warning));
    }
    if (!outcome.error.empty()) {
      ShowError(FileWriteError(QFile::decodeName(outcome.path.c_str()),
                               QString::fromStdString(outcome.error)));
    }
  }
}

QString TForm1::DialectHint(const SourceText& source) const {
  DiskFileReader reader;
  const std::vector<Dialect> dialects = DialectsAcceptingLine(
      source, AssemblerObject().failedLine(), reader, QFile::encodeName(fileName_).toStdString());
  QStringList names;
  for (const Dialect dialect : dialects) {
    const std::string_view name = DialectName(dialect);
    names << QString::fromUtf8(name.data(), qsizetype(name.size()));
  }
  if (names.isEmpty()) return QString();
  const QString named =
      names.size() == 1 ? names.first() : UiTextOf(UiText::DialectHintBoth).arg(names[0], names[1]);
  return UiTextOf(UiText::DialectHint).arg(named);
}

void TForm1::MarkErrorInShownFile() {
  if (!dialectBuild_) return;
  const LogLinePlaces::FileError error = dialectBuild_->places().FirstErrorIn(fileName_);
  if (error.line > 0) ErrorMark_->Mark(error.line, error.messages);
}

void TForm1::MarkFailedLine() {
  if (dialectBuild_) {
    MarkErrorInShownFile();
    return;
  }
  QStringList messages;
  for (const std::string& line : AssemblerObject().failureMessages()) {
    messages << QString::fromStdString(Utf8FromCp1251(line));
  }
  // What the findings say about the failed line joins the log's messages.
  for (const Finding& finding : findings_) {
    if (finding.line == AssemblerObject().failedLine()) {
      messages << QString::fromStdString(Utf8FromCp1251(finding.text));
    }
  }
  if (!dialectHint_.isEmpty()) messages << dialectHint_;
  ErrorMark_->Mark(AssemblerObject().failedLine(), messages.join(QLatin1Char('\n')));
}

void TForm1::MarkWarnings() {
  QMap<int, QString> warnings;
  for (const Finding& finding : findings_) {
    if (finding.kind != FindingKind::Warning || finding.line == ErrorMark_->markedLine()) continue;
    QString& text = warnings[finding.line];
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += QString::fromStdString(Utf8FromCp1251(finding.text));
  }
  WarningMarks_->Mark(warnings);
}

void TForm1::KeepListingFiles(const SourceLines& source, bool holdsEveryCharacter) {
  // The listing quotes the lines as Save would write them, so that a source file gives the
  // same listing here as with zxmirt-asm.
  SourceEncoding encoding = sourceEncoding_;
  std::string file;
  // Save would write a character Windows-1251 cannot hold in UTF-8, which changes the encoding.
  if (!holdsEveryCharacter || !ListingQuotesCompiledText(encoding)) {
    file = EncodeSource(EditorText(*Memo2_).toStdString(), encoding);
  }
  listingFile_ = BuildSourceListing(AssemblerObject(), source, encoding, std::move(file));
  symbolFile_ = BuildSymbols(AssemblerObject(), encoding);
}

std::optional<OutputImage> TForm1::BuildOutput(const std::function<OutputImage()>& build) {
  OutputImage image;
  try {
    image = build();
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
    return std::nullopt;
  }
  for (const std::string& warning : image.warnings) {
    ShowMessage(QString::fromStdString(warning));
  }
  if (!image.error.empty()) {
    ShowError(QString::fromStdString(image.error));
    return std::nullopt;
  }
  return image;
}

bool TForm1::ConfirmStaleCode() {
  for (const auto& [reason, question] : StaleCodeQuestions) {
    if (reason != CodeWatch_->Reason()) continue;
    switch (dialogs_->AskStaleCode(this, UiTextOf(UiText::WarningTitle), UiTextOf(question))) {
      case DialogSeam::StaleAnswer::Save:
        return true;
      case DialogSeam::StaleAnswer::CompileAndSave:
        // A failed compile saves nothing; its log and its marked line say why.
        return Compile();
      case DialogSeam::StaleAnswer::Cancel:
        break;
    }
    return false;
  }
  return true;
}

void TForm1::SaveOutput(QFileDialog& dialog, const std::function<OutputImage()>& build) {
  if (!ConfirmStaleCode()) return;
  // The source's name with the image's extension, beside the source.
  FileProposal proposal;
  if (!fileName_.isEmpty()) {
    const QFileInfo source(fileName_);
    proposal = {source.absolutePath(),
                source.completeBaseName() + QLatin1Char('.') + dialog.defaultSuffix()};
  }
  const QString path = ChooseFile(*dialogs_, dialog, proposal);
  if (path.isEmpty()) return;
  const std::optional<OutputImage> image = BuildOutput(build);
  if (!image) return;
  const std::string reason =
      WriteFileAtomically(QFile::encodeName(path).toStdString(), image->bytes);
  if (!reason.empty()) {
    ShowError(FileWriteError(path, QString::fromStdString(reason)));
  }
}

void TForm1::SaveCode() {
  SaveOutput(*SaveDialog1_, [this] { return BuildCode(CompiledCode()); });
}

void TForm1::SaveTAP() {
  SaveOutput(*SaveDialog3_, [this] { return BuildTAP(CompiledCode()); });
}

void TForm1::SaveSNA() {
  // The model is read after the dialog, at the moment of saving.
  SaveOutput(*SaveDialog4_, [this] { return BuildSNA(CompiledCode(), SnapshotModel48K()); });
}

void TForm1::SaveZ80() {
  SaveOutput(*SaveDialog5_, [this] { return BuildZ80(CompiledCode(), SnapshotModel48K()); });
}

void TForm1::SaveListing() {
  SaveOutput(*SaveDialog6_, [this] { return listingFile_; });
}

void TForm1::SaveSymbols() {
  SaveOutput(*SaveDialog7_, [this] { return symbolFile_; });
}

bool TForm1::SnapshotModel48K() const { return Form3_->Is48KModel(); }

void TForm1::Run() {
  if (!Build()) return;
  // Read once: the snapshot and the emulator's machine must agree; a DEVICE decides for both.
  const bool model48K = ::SnapshotModel48K(CompiledCode(), SnapshotModel48K());
  const std::optional<OutputImage> image =
      BuildOutput([this, model48K] { return BuildZ80(CompiledCode(), model48K); });
  if (!image) return;
  const QString message = emulator_->Start(image->bytes, model48K, Form3_->Emulator());
  if (!message.isEmpty()) {
    ShowError(message);
    return;
  }
  Memo1_->appendPlainText(UiTextOf(UiText::EmulatorStarting)
                              .arg(QFileInfo(emulator_->Program()).fileName(),
                                   model48K ? QStringLiteral("48K") : QStringLiteral("128K")));
}

void TForm1::EmulatorFailed(const QStringList& logLines) {
  for (const QString& line : logLines) Memo1_->appendPlainText(line);
}

void TForm1::ShowSpriteEditor() { dialogs_->ExecuteModal(*Form2_); }

void TForm1::ShowOptions() { dialogs_->ExecuteModal(*Form3_); }

// Editor aids

void TForm1::FindLabel() {
  const std::optional<QString> answer =
      dialogs_->AskText(this, UiTextOf(UiText::FindLabelTitle), QString(), findText_);
  if (!answer) return;
  findText_ = *answer;
  std::string key = Cp1251FromUtf8(findText_.toStdString());
  UpperCaseCp1251(key);
  if (!key.empty()) {
    int line = 0;
    for (QTextBlock block = Memo2_->document()->firstBlock(); block.isValid();
         block = block.next(), ++line) {
      if (FirstWordUpperCp1251(block.text()).starts_with(key)) {
        QTextCursor cursor(block);
        Memo2_->setTextCursor(cursor);
        Memo2_->verticalScrollBar()->setValue(line);
        return;
      }
    }
  }
  ShowMessage(UiTextOf(UiText::LabelNotFound));
}

void TForm1::GoToLine(int line) {
  const QTextBlock block = Memo2_->document()->findBlockByNumber(line - 1);
  if (!block.isValid()) return;
  Memo2_->setTextCursor(QTextCursor(block));
  Memo2_->ensureCursorVisible();
}

void TForm1::AskGoToLine() {
  const int last = Memo2_->document()->blockCount();
  const std::optional<int> line = dialogs_->AskNumber(
      this, UiTextOf(UiText::GoToLineTitle), UiTextOf(UiText::GoToLinePrompt).arg(last),
      Memo2_->textCursor().blockNumber() + 1, 1, last);
  if (!line) return;
  GoToLine(*line);
  Memo2_->setFocus();
}

bool TForm1::Memo2KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  // Recognised by key, not by the character typed, whatever other modifiers are held, and Qt
  // reports the Latin key while Ctrl is held on other keyboard layouts. Ctrl+Shift alone makes
  // them the keys of Save as and Find text. In an active window the menu's shortcuts take those
  // and Ctrl+S and Ctrl+F before they reach the editor, so each press runs its command once.
  const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
  if (!held.testFlag(Qt::ControlModifier) || held == (Qt::ControlModifier | Qt::ShiftModifier)) {
    return false;
  }
  if (key == Qt::Key_S) {
    SaveSource();
    return true;
  }
  if (key == Qt::Key_F) {
    FindLabel();
    return true;
  }
  return false;
}

void TForm1::Memo1DblClick(const QPoint& position) {
  const QString line = Memo1_->cursorForPosition(position).block().text();
  if (dialectBuild_) {
    if (const std::optional<LogPlace> place = dialectBuild_->places().PlaceOf(line)) {
      ShowLogPlace(*place);
    }
    return;
  }
  if (const std::optional<std::int32_t> number =
          LineNumberOfLogLine(Cp1251FromUtf8(line.toStdString()))) {
    GoToLine(*number);
    Memo2_->setFocus();
  }
}

void TForm1::ShowLogPlace(const LogPlace& place) {
  if (!IsSameFile(place.file, fileName_)) {
    // The log stays, so that the next error line can be followed too.
    if (place.file.isEmpty() || !ConfirmDiscardChanges() || !LoadSource(place.file)) return;
    Memo3_->UpdateGutter();
  }
  GoToLine(place.line);
  Memo2_->setFocus();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo2_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    return Memo2KeyDown(key->key(), key->modifiers());
  }
  if (watched == Memo1_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    Memo1DblClick(static_cast<QMouseEvent*>(event)->position().toPoint());
    return false;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::Memo2Change() {
  Memo3_->UpdateGutter();
  setModified(true);
  // An empty editor holds nothing worth recovering.
  if (Memo2_->document()->isEmpty()) {
    recovery_->Forget();
  } else {
    recovery_->TextChanged();
  }
}

// Handlers

void TForm1::ToolButton1Click() { NewSource(); }

void TForm1::New1Click() {
  if (ConfirmDiscardChanges()) ClearEditor();
}

void TForm1::ToolButton3Click() { OpenSource(); }
void TForm1::Load1Click() { OpenSource(); }
void TForm1::ToolButton2Click() { SaveSource(); }
void TForm1::Save1Click() { SaveSource(); }
void TForm1::s1Click() { SaveSourceAs(); }
void TForm1::Findlabel1Click() { FindLabel(); }

void TForm1::Toolbar2Click() {
  // The action has already inverted its own check mark.
  ToolBar1_->setHidden(!ToolBar1_->isHidden());
}

void TForm1::Highlighting1Click() {
  const bool on = !Highlighter_->IsEnabled();
  Highlighter_->SetEnabled(on);
  SaveHighlighting(on);
}

void TForm1::Warnings1Click() {
  // The action has already inverted its own check mark; a switch shows at the next Compile.
  const bool on = findChild<QAction*>(QStringLiteral("Warnings1"))->isChecked();
  SaveWarnings(on);
  if (!on) WarningMarks_->Clear();
}

void TForm1::Options1Click() { ShowOptions(); }
void TForm1::ToolButton5Click() { Compile(); }
void TForm1::Compile1Click() { Compile(); }
void TForm1::ToolButton6Click() { SaveCode(); }
void TForm1::Savebytes1Click() { SaveCode(); }
void TForm1::ToolButton9Click() { SaveTAP(); }
void TForm1::SaveTAP1Click() { SaveTAP(); }
void TForm1::ToolButton10Click() { SaveSNA(); }
void TForm1::SaveSNA1Click() { SaveSNA(); }
void TForm1::ToolButton11Click() { SaveZ80(); }
void TForm1::SaveZ801Click() { SaveZ80(); }
void TForm1::SaveListing1Click() { SaveListing(); }
void TForm1::SaveSymbols1Click() { SaveSymbols(); }
void TForm1::ToolButton12Click() { Run(); }
void TForm1::Run1Click() { Run(); }
void TForm1::ToolButton8Click() { ShowSpriteEditor(); }
void TForm1::Spriteeditor1Click() { ShowSpriteEditor(); }
void TForm1::Quit1Click() { close(); }

QPlainTextEdit* TForm1::EditTarget() const { return Memo1_->hasFocus() ? Memo1_ : Memo2_; }

// On the read-only log, which keeps no undo, only Copy and Select all do anything.
void TForm1::Undo1Click() { EditTarget()->undo(); }
void TForm1::Redo1Click() { EditTarget()->redo(); }
void TForm1::Cut1Click() { EditTarget()->cut(); }
void TForm1::Copy1Click() { EditTarget()->copy(); }
void TForm1::Paste1Click() { EditTarget()->paste(); }
void TForm1::Selectall1Click() { EditTarget()->selectAll(); }
void TForm1::Gotoline1Click() { AskGoToLine(); }
void TForm1::Findtext1Click() { FindBar_->OpenSearch(); }
void TForm1::Findnext1Click() { FindBar_->FindNext(); }

void TForm1::MenuKeyClick() { menuBar()->setActiveAction(menuBar()->actions().value(0)); }

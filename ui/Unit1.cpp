#include "Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <exception>
#include <string>

#include "Cp1251.h"
#include "EditorSeams.h"
#include "MIRTCompiler.h"
#include "OutputImages.h"
#include "SourceDecoding.h"
#include "Unit2.h"
#include "Unit3.h"

MIRTCompiler& AssemblerObject() {
  // Built on first use rather than at load time, so it never depends on the order in which
  // the core's own statics start.
  static MIRTCompiler compiler;
  return compiler;
}

const QString TForm1::windowTitleBase = QStringLiteral("ZX-Mirt");

namespace {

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
  for (char& c : word) c = UpperCaseCp1251(c);
  return word;
}

// A tab stands for eight characters of the editor's font, whatever its size.
void SetEightCharacterTabs(QPlainTextEdit& editor) {
  editor.setTabStopDistance(8 * QFontMetricsF(editor.font()).horizontalAdvance(QLatin1Char(' ')));
}

}  // namespace

TForm1::TForm1(DialogSeam* dialogs, QWidget* parent) : QMainWindow(parent) {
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
  CreateActions();
  CreateMenus();
  CreateToolBar();
  CreateDialogs();
  UpdateCaption();
  if (const QScreen* desktop = screen()) {
    move(desktop->availableGeometry().center() - rect().center());
  }
  CreateSecondaryWindows();
}

TForm1::~TForm1() = default;

void TForm1::CreateEditors() {
  const QFont font = EditorFont();

  Memo3 = new QPlainTextEdit;
  Memo3->setObjectName(QStringLiteral("Memo3"));
  Memo3->setReadOnly(true);
  Memo3->setTextInteractionFlags(Qt::NoTextInteraction);
  Memo3->setFocusPolicy(Qt::NoFocus);
  Memo3->setUndoRedoEnabled(false);
  Memo3->setFrameShape(QFrame::NoFrame);
  Memo3->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the gutter scroll as far as the editor can, even when the editor's own horizontal
  // scroll bar leaves it fewer visible lines.
  Memo3->setCenterOnScroll(true);
  Memo3->setFont(font);
  Memo3->document()->setDefaultTextOption(QTextOption(Qt::AlignRight));
  QPalette gutterColours = Memo3->palette();
  gutterColours.setColor(QPalette::Base, QColor(0xE3, 0xE3, 0xE3));  // 3D light
  Memo3->setPalette(gutterColours);

  Memo2 = new QPlainTextEdit;
  Memo2->setObjectName(QStringLiteral("Memo2"));
  Memo2->setFrameShape(QFrame::NoFrame);
  Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo2->setTabChangesFocus(false);
  Memo2->setFont(font);
  SetEightCharacterTabs(*Memo2);

  Memo1 = new QPlainTextEdit;
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  Splitter2 = new QSplitter(Qt::Horizontal);
  Splitter2->setObjectName(QStringLiteral("Splitter2"));
  Splitter2->setHandleWidth(3);
  Splitter2->setChildrenCollapsible(false);
  Splitter2->addWidget(Memo3);
  Splitter2->addWidget(Memo2);
  Splitter2->setStretchFactor(0, 0);
  Splitter2->setStretchFactor(1, 1);

  Splitter1 = new QSplitter(Qt::Vertical);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(9);
  Splitter1->setOpaqueResize(true);
  Splitter1->setChildrenCollapsible(false);
  Splitter1->setStyleSheet(
      QStringLiteral("QSplitter#Splitter1::handle { background-color: silver;"
                     " border-top: 1px solid white; border-bottom: 1px solid gray; }"));
  Splitter1->addWidget(Splitter2);
  Splitter1->addWidget(Memo1);
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 0);
  setCentralWidget(Splitter1);
  Splitter2->setSizes({73, width() - 73});
  Splitter1->setSizes({height(), 71});

  // The gutter follows the editor's first visible line through the scroll signals of both.
  // The editor scrolls itself to follow the caret with its scroll bar's signals blocked; that
  // scroll is reported only by updateRequest.
  connect(Memo2, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
    if (dy != 0) AlignGutterScroll();
  });
  connect(Memo2->verticalScrollBar(), &QScrollBar::valueChanged, this, &TForm1::AlignGutterScroll);
  connect(Memo2->verticalScrollBar(), &QScrollBar::rangeChanged, this, &TForm1::AlignGutterScroll);
  connect(Memo3->verticalScrollBar(), &QScrollBar::valueChanged, this, &TForm1::AlignGutterScroll);
  connect(Memo3->verticalScrollBar(), &QScrollBar::rangeChanged, this, &TForm1::AlignGutterScroll);
  connect(Memo2, &QPlainTextEdit::textChanged, this, &TForm1::Memo2Change);
  Memo2->installEventFilter(this);
  Memo1->viewport()->installEventFilter(this);
  Memo3->viewport()->installEventFilter(this);
}

void TForm1::CreateActions() {
  for (const char* name :
       {"new", "save", "open", "compile", "savecode", "sprite", "savetap", "savesna"}) {
    ImageList1.append(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name))));
  }

  const auto action = [this](const char* name, const char* text) {
    auto* item = new QAction(QString::fromUtf8(text), this);
    item->setObjectName(QLatin1String(name));
    return item;
  };
  const auto button = [&](const char* name, const char* hint, int image) {
    QAction* item = action(name, hint);
    item->setToolTip(QString::fromUtf8(hint));
    item->setIcon(ImageList1[image]);
    return item;
  };

  New1 = action("New1", "New");
  Load1 = action("Load1", "Open");
  Save1 = action("Save1", "Save");
  s1 = action("s1", "Save as...");
  Findlabel1 = action("Findlabel1", "Find label");
  Toolbar2 = action("Toolbar2", "Toolbar");
  Toolbar2->setCheckable(true);
  Toolbar2->setChecked(true);
  Options1 = action("Options1", "Options");
  Compile1 = action("Compile1", "Compile");
  Savebytes1 = action("Savebytes1", "Save code");
  SaveTAP1 = action("SaveTAP1", "Save TAP");
  SaveSNA1 = action("SaveSNA1", "Save SNA");
  Spriteeditor1 = action("Spriteeditor1", "Sprite editor");

  ToolButton1 = button("ToolButton1", "New", 0);
  ToolButton2 = button("ToolButton2", "Save", 1);
  ToolButton3 = button("ToolButton3", "Open", 2);
  ToolButton5 = button("ToolButton5", "Compile", 3);
  ToolButton6 = button("ToolButton6", "Save code", 4);
  ToolButton8 = button("ToolButton8", "Sprite editor", 5);
  ToolButton9 = button("ToolButton9", "Save TAP", 6);
  ToolButton10 = button("ToolButton10", "Save SNA", 7);

  connect(ToolButton1, &QAction::triggered, this, &TForm1::ToolButton1Click);
  connect(New1, &QAction::triggered, this, &TForm1::New1Click);
  connect(ToolButton3, &QAction::triggered, this, &TForm1::ToolButton3Click);
  connect(Load1, &QAction::triggered, this, &TForm1::Load1Click);
  connect(ToolButton2, &QAction::triggered, this, &TForm1::ToolButton2Click);
  connect(Save1, &QAction::triggered, this, &TForm1::Save1Click);
  connect(s1, &QAction::triggered, this, &TForm1::s1Click);
  connect(Findlabel1, &QAction::triggered, this, &TForm1::Findlabel1Click);
  connect(Toolbar2, &QAction::triggered, this, &TForm1::Toolbar2Click);
  connect(Options1, &QAction::triggered, this, &TForm1::Options1Click);
  connect(ToolButton5, &QAction::triggered, this, &TForm1::ToolButton5Click);
  connect(Compile1, &QAction::triggered, this, &TForm1::Compile1Click);
  connect(ToolButton6, &QAction::triggered, this, &TForm1::ToolButton6Click);
  connect(Savebytes1, &QAction::triggered, this, &TForm1::Savebytes1Click);
  connect(ToolButton9, &QAction::triggered, this, &TForm1::ToolButton9Click);
  connect(SaveTAP1, &QAction::triggered, this, &TForm1::SaveTAP1Click);
  connect(ToolButton10, &QAction::triggered, this, &TForm1::ToolButton10Click);
  connect(SaveSNA1, &QAction::triggered, this, &TForm1::SaveSNA1Click);
  connect(ToolButton8, &QAction::triggered, this, &TForm1::ToolButton8Click);
  connect(Spriteeditor1, &QAction::triggered, this, &TForm1::Spriteeditor1Click);
}

void TForm1::CreateMenus() {
  const auto menu = [this](const char* name, const char* title) {
    QMenu* item = menuBar()->addMenu(QLatin1String(title));
    item->setObjectName(QLatin1String(name));
    return item;
  };
  File1 = menu("File1", "File");
  File1->addActions({New1, Load1, Save1, s1});
  Edit1 = menu("Edit1", "Edit");
  Edit1->addAction(Findlabel1);
  View1 = menu("View1", "View");
  View1->addActions({Toolbar2, Options1});
  Compiler1 = menu("Compiler1", "Compiler");
  Compiler1->addActions({Compile1, Savebytes1, SaveTAP1, SaveSNA1});
  Tools1 = menu("Tools1", "Tools");
  Tools1->addAction(Spriteeditor1);
}

void TForm1::CreateToolBar() {
  ToolBar1 = new QToolBar;
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setFixedHeight(33);
  addToolBar(Qt::TopToolBarArea, ToolBar1);

  const auto add = [this](QAction* item) {
    ToolBar1->addAction(item);
    QWidget* widget = ToolBar1->widgetForAction(item);
    widget->setObjectName(item->objectName());
    widget->setFixedSize(24, 24);
  };
  const auto gap = [this](int pixels) {
    auto* spacer = new QWidget;
    spacer->setFixedWidth(pixels);
    ToolBar1->addWidget(spacer);
  };
  add(ToolButton1);
  add(ToolButton3);
  add(ToolButton2);
  gap(9);
  add(ToolButton5);
  add(ToolButton6);
  add(ToolButton9);
  add(ToolButton10);
  gap(8);
  add(ToolButton8);
}

QFileDialog* TForm1::CreateFileDialog(const char* name, const QString& filter,
                                      const QString& extension, bool save) {
  auto* dialog = new QFileDialog(this);
  dialog->setObjectName(QLatin1String(name));
  dialog->setNameFilters(NameFiltersFromPairs(filter));
  dialog->setDefaultSuffix(extension);
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Open accepts any name so that a missing file reaches "Файл не найден"; Save replaces an
  // existing file without a question.
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, save);
  return dialog;
}

void TForm1::CreateDialogs() {
  OpenDialog1 = CreateFileDialog(
      "OpenDialog1", QStringLiteral("Текстовый файл|*.txt|Все файлы|*.*"), QString(), false);
  SaveDialog2 = CreateFileDialog("SaveDialog2", QStringLiteral("Текстовый файл|*.txt"),
                                 QStringLiteral("txt"), true);
  SaveDialog1 = CreateFileDialog("SaveDialog1", QStringLiteral("Машинный код (BIN)|*.bin"),
                                 QStringLiteral("bin"), true);
  SaveDialog3 = CreateFileDialog("SaveDialog3", QStringLiteral("TAP файл|*.tap"),
                                 QStringLiteral("tap"), true);
  SaveDialog4 = CreateFileDialog("SaveDialog4", QStringLiteral("Снапшот SNA|*.sna"),
                                 QStringLiteral("sna"), true);
}

void TForm1::CreateSecondaryWindows() {
  Form2 = new TForm2(*dialogs_, *Memo2, this);
  Form3 = new TForm3(*dialogs_, *Memo2, *Memo3, this);
  connect(Form3, &TForm3::EditorFontChanged, this, [this] {
    // A tab stays eight characters wide, and the gutter's lines stay as high as the editor's.
    SetEightCharacterTabs(*Memo2);
    AlignGutterScroll();
  });
}

// Caption

void TForm1::UpdateCaption() {
  QString caption = windowTitleBase;
  if (!fileName.isEmpty()) {
    caption += QLatin1Char('[') + QFileInfo(fileName).fileName() + QLatin1Char(']');
  }
  if (modified) caption += QLatin1Char('*');
  // Qt reads "[*]" as the modified-state placeholder; doubled, it stands for itself.
  caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  setWindowTitle(caption);
}

// Source file commands

bool TForm1::ConfirmDiscardChanges() {
  if (!modified) return true;
  const QString question =
      fileName.isEmpty()
          ? QStringLiteral("Сохранить изменения?")
          : QStringLiteral("Сохранить изменения в файле %1?").arg(QFileInfo(fileName).fileName());
  switch (dialogs_->AskSaveChanges(this, windowTitleBase, question)) {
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
  Memo3->hide();
  Memo2->clear();
  Memo1->clear();
  UpdateGutter();
  Memo3->show();
}

void TForm1::NewSource() {
  if (!ConfirmDiscardChanges()) return;
  ClearEditor();
  fileName.clear();
  modified = false;
  sourceEncoding = SourceEncoding::Cp1251;
  UpdateCaption();
}

void TForm1::OpenSource() {
  if (!ConfirmDiscardChanges()) return;
  const QString path = dialogs_->ExecuteFileDialog(*OpenDialog1);
  if (!path.isEmpty()) {
    if (QFileInfo::exists(path)) {
      if (!LoadSource(path)) return;
    } else {
      dialogs_->ShowMessage(this, windowTitleBase, QStringLiteral("Файл не найден"));
    }
  }
  UpdateGutter();
  Memo1->clear();
}

bool TForm1::LoadSource(const QString& path) {
  // The whole file is read before the editor is touched, so a failed read changes nothing.
  DecodedSource source;
  Memo3->hide();
  const QString error = ReadSourceFile(path, source);
  if (!error.isEmpty()) {
    Memo3->show();
    dialogs_->ShowError(this, windowTitleBase, FileReadError(path, error));
    return false;
  }
  // Comparing line counts first spares building the editor's text for a different file.
  const bool sameText =
      Memo2->document()->blockCount() == source.text.count(QLatin1Char('\n')) + 1 &&
      source.text == EditorText(*Memo2);
  if (!sameText) Memo2->setPlainText(source.text);
  Memo3->show();
  fileName = path;
  modified = false;
  sourceEncoding = source.encoding;
  UpdateCaption();
  if (source.encoding == SourceEncoding::Cp1251AfterBom) {
    dialogs_->ShowWarning(this, QStringLiteral("Внимание"), NotUtf8AfterBomWarning(path));
  }
  return true;
}

bool TForm1::WriteSource(const QString& path) {
  SourceEncoding encoding = sourceEncoding;
  const QString error = WriteSourceFile(path, EditorText(*Memo2), encoding);
  if (!error.isEmpty()) {
    dialogs_->ShowError(this, windowTitleBase, FileWriteError(path, error));
    return false;
  }
  sourceEncoding = encoding;
  return true;
}

bool TForm1::SaveSource() {
  if (fileName.isEmpty()) return SaveSourceAs();
  if (!WriteSource(fileName)) return false;
  modified = false;
  UpdateCaption();
  return true;
}

bool TForm1::SaveSourceAs() {
  const QString path = dialogs_->ExecuteFileDialog(*SaveDialog2);
  if (path.isEmpty() || !WriteSource(path)) return false;
  fileName = path;
  modified = false;
  UpdateCaption();
  return true;
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (ConfirmDiscardChanges()) {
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

void TForm1::Compile() {
  const SourceLines source(EditorSourceText(*Memo2));
  MemoLog log(*Memo1);
  try {
    AssemblerObject().Compile(source, log);
  } catch (const std::exception& error) {
    dialogs_->ShowError(this, windowTitleBase, QString::fromUtf8(error.what()));
  }
}

void TForm1::SaveOutput(QFileDialog& dialog, const std::function<OutputImage()>& build) {
  const QString path = dialogs_->ExecuteFileDialog(dialog);
  if (path.isEmpty()) return;
  OutputImage image;
  try {
    image = build();
  } catch (const std::exception& error) {
    dialogs_->ShowError(this, windowTitleBase, QString::fromUtf8(error.what()));
    return;
  }
  for (const std::string& warning : image.warnings) {
    dialogs_->ShowMessage(this, windowTitleBase, QString::fromStdString(warning));
  }
  if (!image.error.empty()) {
    dialogs_->ShowError(this, windowTitleBase, QString::fromStdString(image.error));
    return;
  }
  const std::string reason =
      WriteFileAtomically(QFile::encodeName(path).toStdString(), image.bytes);
  if (!reason.empty()) {
    dialogs_->ShowError(this, windowTitleBase,
                        FileWriteError(path, QString::fromStdString(reason)));
  }
}

void TForm1::SaveCode() {
  SaveOutput(*SaveDialog1, [] { return BuildCode(AssemblerObject()); });
}

void TForm1::SaveTAP() {
  SaveOutput(*SaveDialog3, [] { return BuildTAP(AssemblerObject()); });
}

void TForm1::SaveSNA() {
  // The model is read after the dialog, at the moment of saving.
  SaveOutput(*SaveDialog4, [this] { return BuildSNA(AssemblerObject(), SnapshotModel48K()); });
}

bool TForm1::SnapshotModel48K() const { return Form3->Is48KModel(); }

void TForm1::ShowSpriteEditor() { dialogs_->ExecuteModal(*Form2); }

void TForm1::ShowOptions() { dialogs_->ExecuteModal(*Form3); }

// Editor aids

void TForm1::UpdateGutter() {
  const int count = EditorLineCount(*Memo2);
  if (gutterLineCount < count) {
    QString numbers;
    numbers.reserve((count - gutterLineCount) * 8);
    for (int k = gutterLineCount + 1; k <= count; ++k) {
      numbers += QString::number(k);
      numbers += QStringLiteral(" \n");
    }
    QTextCursor cursor(Memo3->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(numbers);
  } else if (gutterLineCount > count) {
    // Every number line ends with a line end, so line `count` starts where the surplus begins.
    QTextCursor cursor(Memo3->document());
    cursor.setPosition(Memo3->document()->findBlockByNumber(count).position());
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
  gutterLineCount = count;
  AlignGutterScroll();
}

void TForm1::AlignGutterScroll() {
  // With lines that never wrap, a scroll position is the index of the first visible line.
  Memo3->verticalScrollBar()->setValue(Memo2->verticalScrollBar()->value());
}

void TForm1::FindLabel() {
  const std::optional<QString> answer =
      dialogs_->AskText(this, QStringLiteral("Найти метку"), QString(), findText);
  if (!answer) return;
  findText = *answer;
  std::string key = Cp1251FromUtf8(findText.toStdString());
  for (char& c : key) c = UpperCaseCp1251(c);
  if (!key.empty()) {
    int line = 0;
    for (QTextBlock block = Memo2->document()->firstBlock(); block.isValid();
         block = block.next(), ++line) {
      if (FirstWordUpperCp1251(block.text()).starts_with(key)) {
        QTextCursor cursor(block);
        Memo2->setTextCursor(cursor);
        Memo2->verticalScrollBar()->setValue(line);
        AlignGutterScroll();
        return;
      }
    }
  }
  dialogs_->ShowMessage(this, windowTitleBase, QStringLiteral("Метка не найдена"));
}

void TForm1::GoToLine(int line) {
  const QTextBlock block = Memo2->document()->findBlockByNumber(line - 1);
  if (!block.isValid()) return;
  Memo2->setTextCursor(QTextCursor(block));
  Memo2->ensureCursorVisible();
  AlignGutterScroll();
}

bool TForm1::Memo2KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  // Recognised by key, not by the character typed: Shift or Alt held as well still counts, and
  // Qt reports the Latin key while Ctrl is held on other keyboard layouts.
  if (!modifiers.testFlag(Qt::ControlModifier)) return false;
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
  static const QRegularExpression sourceLine(QStringLiteral("^Строка (\\d+):"));
  const QRegularExpressionMatch match =
      sourceLine.match(Memo1->cursorForPosition(position).block().text());
  if (match.hasMatch()) GoToLine(match.captured(1).toInt());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo2 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    return Memo2KeyDown(key->key(), key->modifiers());
  }
  if (watched == Memo1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    Memo1DblClick(static_cast<QMouseEvent*>(event)->position().toPoint());
    return false;
  }
  if (watched == Memo3->viewport() && event->type() == QEvent::Wheel) {
    // The gutter has no scrolling of its own: the wheel over it scrolls the editor.
    QCoreApplication::sendEvent(Memo2->viewport(), event);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::Memo2Change() {
  UpdateGutter();
  modified = true;
  UpdateCaption();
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
  ToolBar1->setHidden(!ToolBar1->isHidden());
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
void TForm1::ToolButton8Click() { ShowSpriteEditor(); }
void TForm1::Spriteeditor1Click() { ShowSpriteEditor(); }

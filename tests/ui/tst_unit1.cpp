// The main window: caption, source file commands, compile and the save commands (Run has
// tst_unit1_run).
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <memory>

#include "FileBytes.h"
#include "MIRTCompiler.h"
#include "OutputImages.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "Unit3.h"
#include "WindowTest.h"
#include "WorkbenchActions.h"

namespace {

// QVERIFY and QCOMPARE return from this helper on failure, so they mark the test failed but the
// caller keeps going; that return is also why the helper must return void.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// The editor's lines joined by '\n', no-break spaces kept.
QString EditorText(const QPlainTextEdit& editor) {
  // The document is walked block by block because QTextDocument::toPlainText turns no-break spaces
  // into plain ones. One block is one line: "A\nB\n" has the blocks "A", "B" and "", so the join
  // gives "A\nB\n" back, and an empty editor gives "".
  QStringList lines;
  for (QTextBlock b = editor.document()->firstBlock(); b.isValid(); b = b.next()) {
    lines << b.text();
  }
  return lines.join(QLatin1Char('\n'));
}

// Splitting an empty string yields one empty element, so an empty log is mapped to an empty list;
// the tests then compare whole lists or take last() of a log they know is not empty.
QStringList LogLines(const TForm1& form) {
  const QString text = form.Memo1()->toPlainText();
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// The caption as the menu shows it, without the mnemonic's marker.
QString Shown(const QString& caption) { return QString(caption).remove(QLatin1Char('&')); }

// Any action without an object name becomes "|"; in the toolbar check below, those are the
// separators.
QStringList ActionNames(const QList<QAction*>& actions) {
  QStringList names;
  for (const QAction* action : actions) {
    names << (action->objectName().isEmpty() ? QStringLiteral("|") : action->objectName());
  }
  return names;
}

// The commands that must offer to save unsaved changes, used as the data column of
// unsavedChangesAreOfferedForSaving.
enum class Command { ToolbarNew, MenuNew, Open, Close };

}  // namespace

// Q_DECLARE_METATYPE must stand outside any namespace, which is why it follows the namespace's
// end; QTest::addColumn and QFETCH need it for both column types.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(DialogSeam::SaveAnswer)

class TestUnit1 : public WindowTest {
  Q_OBJECT

 private:
  // A window showing `name`, freshly opened through Open, holding `bytes`.
  void OpenFile(TForm1& form, ScriptedDialogs& dialogs, const QString& name,
                const QByteArray& bytes) {
    // The file is written before Load1 fires and its path is queued in dialogs.files, so the Open
    // command's file dialog is answered with it. If the editor holds unsaved changes, a save
    // answer must be queued as well, as failedSavesKeepTheState does.
    WriteBytes(Path(name), bytes);
    dialogs.files << Path(name);
    Action(form, "Load1")->trigger();
  }
  // Compiles `source` and returns what Save code writes.
  QByteArray CompiledCode(const QString& source);

 private slots:
  // Memo2 is the editor, Memo1 the log and Memo3 the line-number gutter, as the later tests show.
  void freshWindowIsEmpty() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt"));
    QCOMPARE(form.Memo2()->toPlainText(), QString());
    QCOMPARE(form.Memo3()->toPlainText(), QString());
    QCOMPARE(form.Memo1()->toPlainText(), QString());
    // The gutter counts no line at all for an empty editor, though the document still has one
    // empty block.
    QCOMPARE(form.Memo3()->gutterLineCount(), 0);
    QVERIFY(form.Memo3()->isReadOnly());
    QVERIFY(!form.ToolBar1()->isHidden());
    QVERIFY(Action(form, "Toolbar2")->isChecked());
    // Building the window must not raise any dialog.
    QVERIFY(dialogs.shown.isEmpty());
  }

  void layoutKeepsItsSizesAcrossOpenAndNew() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // These are the designed sizes; the test needs the window exposed first, or the widgets would
    // not yet have their laid-out geometry.
    QCOMPARE(form.size(), QSize(682, 529));
    QCOMPARE(form.Memo3()->width(), 73);
    QCOMPARE(form.Memo1()->height(), 71);
    QCOMPARE(form.ToolBar1()->height(), 33);
    // The gutter is hidden while the text is replaced; it must come back as wide as before.
    OpenFile(form, dialogs, "a.txt", "NOP\r\n");
    Action(form, "ToolButton1")->trigger();
    // Layout changes are posted events, so they are processed before the gutter's width and
    // position are measured.
    QCoreApplication::processEvents();
    QCOMPARE(form.Memo3()->width(), 73);
    // The gutter's top must line up with the editor's top, in the form's coordinates.
    QCOMPARE(form.Memo3()->mapTo(&form, QPoint()).y(), form.Memo2()->mapTo(&form, QPoint()).y());
  }

  void menusAndToolbarCarryTheirNames() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    QStringList titles;
    QList<QStringList> items;
    for (QAction* top : form.menuBar()->actions()) {
      titles << Shown(top->text());
      QStringList texts;
      for (const QAction* item : top->menu()->actions()) {
        // A submenu is named by its menu; a separator shows as "|".
        const QString name =
            item->menu() != nullptr ? item->menu()->objectName() : item->objectName();
        texts << (item->isSeparator() ? QStringLiteral("|")
                                      : name + QLatin1Char('=') + Shown(item->text()));
      }
      items << texts;
    }
    // The designed items keep their places and captions; the others stand after them or
    // between separators.
    QCOMPARE(titles, (QStringList{"File", "Edit", "View", "Compiler", "Tools"}));
    // Each entry reads "objectName=caption" with mnemonic markers stripped; a moved or renamed
    // designed item breaks the comparison.
    QCOMPARE(items[0], (QStringList{"New1=New", "Load1=Open", "Save1=Save", "s1=Save as...", "|",
                                    "Recentfiles1=Recent files", "|", "Quit1=Quit"}));
    QCOMPARE(items[1], (QStringList{"Undo1=Undo", "Redo1=Redo", "|", "Cut1=Cut", "Copy1=Copy",
                                    "Paste1=Paste", "Selectall1=Select all", "|",
                                    "Findlabel1=Find label", "Findtext1=Find text...",
                                    "Findnext1=Find next", "Gotoline1=Go to line..."}));
    QCOMPARE(items[2], (QStringList{"Toolbar2=Toolbar", "Options1=Options", "|",
                                    "Highlighting1=Highlighting", "Warnings1=Warnings"}));
    QCOMPARE(items[3],
             (QStringList{"Compile1=Compile", "Savebytes1=Save code", "SaveTAP1=Save TAP",
                          "SaveSNA1=Save SNA", "SaveZ801=Save Z80", "SaveListing1=Save listing",
                          "SaveSymbols1=Save symbols", "Run1=Run"}));
    QCOMPARE(items[4], (QStringList{"Spriteeditor1=Sprite editor"}));

    // Left to right, with the two gaps shown as "|".
    QCOMPARE(ActionNames(form.ToolBar1()->actions()),
             (QStringList{"ToolButton1", "ToolButton3", "ToolButton2", "|", "ToolButton5",
                          "ToolButton6", "ToolButton9", "ToolButton10", "ToolButton11",
                          "ToolButton12", "|", "ToolButton8"}));
    // Each toolbar button's object name, tooltip and index into ImageList1.
    const QList<std::tuple<QString, QString, int>> buttons = {
        {"ToolButton1", "New", 0},       {"ToolButton2", "Save", 1},
        {"ToolButton3", "Open", 2},      {"ToolButton5", "Compile", 3},
        {"ToolButton6", "Save code", 4}, {"ToolButton8", "Sprite editor", 5},
        {"ToolButton9", "Save TAP", 6},  {"ToolButton10", "Save SNA", 7},
        {"ToolButton11", "Save Z80", 8}, {"ToolButton12", "Run", 9}};
    // Ten images, one for each listed button; the loop indexes them from 0 to 9.
    QCOMPARE(form.ImageList1().size(), 10);
    for (const auto& [name, hint, image] : buttons) {
      const auto* button = form.findChild<QToolButton*>(name);
      QVERIFY2(button != nullptr, qPrintable(name));
      QCOMPARE(button->toolTip(), hint);
      QVERIFY2(!form.ImageList1()[image].pixmap(16, 16).isNull(), qPrintable(name));
      // The cache key matches only if the button shows that very icon from the list, not just an
      // icon of the same name.
      QCOMPARE(button->icon().cacheKey(), form.ImageList1()[image].cacheKey());
    }
  }

  void fileDialogsCarryFilterAndExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("save");
    // Open has no default suffix and is the only dialog with more than one filter; every save
    // dialog has exactly one.
    QTest::newRow("open") << "OpenDialog1"
                          << QStringList{"Текстовый файл (*.txt)",
                                         "Исходный текст ассемблера (*.asm *.a80 *.s *.inc)",
                                         "Все файлы (*)"}
                          << "" << false;
    QTest::newRow("save as") << "SaveDialog2" << QStringList{"Текстовый файл (*.txt)"} << "txt"
                             << true;
    QTest::newRow("code") << "SaveDialog1" << QStringList{"Машинный код (BIN) (*.bin)"} << "bin"
                          << true;
    QTest::newRow("tap") << "SaveDialog3" << QStringList{"TAP файл (*.tap)"} << "tap" << true;
    QTest::newRow("sna") << "SaveDialog4" << QStringList{"Снапшот SNA (*.sna)"} << "sna" << true;
    QTest::newRow("z80") << "SaveDialog5" << QStringList{"Снапшот Z80 (*.z80)"} << "z80" << true;
    QTest::newRow("listing") << "SaveDialog6" << QStringList{"Листинг (*.lst)"} << "lst" << true;
    QTest::newRow("symbols") << "SaveDialog7" << QStringList{"Символы (*.sym)"} << "sym" << true;
  }
  void fileDialogsCarryFilterAndExtension() {
    QFETCH(QString, name);
    QFETCH(QStringList, filters);
    QFETCH(QString, extension);
    QFETCH(bool, save);
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    const auto* dialog = form.findChild<QFileDialog*>(name);
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->nameFilters(), filters);
    QCOMPARE(dialog->defaultSuffix(), extension);
    QCOMPARE(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // An existing file is replaced without a question; Open lets a missing name through.
    QCOMPARE(dialog->testOption(QFileDialog::DontConfirmOverwrite), save);
    QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
  }

  void caption_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("caption");
    QTest::newRow("no file") << "" << false << "ZX-Mirt";
    QTest::newRow("no file, changed") << "" << true << "ZX-Mirt*";
    QTest::newRow("file") << "src/demo.txt" << false << "ZX-Mirt[demo.txt]";
    QTest::newRow("file, changed") << "src/demo.txt" << true << "ZX-Mirt[demo.txt]*";
    // "[*]" is Qt's modified-state placeholder; a file named "*" must still show.
    QTest::newRow("file named *") << "src/*" << true << "ZX-Mirt[*]*";
  }
  void caption() {
    QFETCH(QString, file);
    QFETCH(bool, modified);
    QFETCH(QString, caption);
    // The "src/..." rows open a file inside a subfolder, which must exist before OpenFile writes
    // to it.
    QVERIFY(QDir(Folder()).mkpath("src"));
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    // winId() creates the native window, so windowHandle() below is not null; its title is the one
    // with Qt's "[*]" handling applied, whereas windowTitle() returns the raw string.
    form.winId();
    // Without a file, the caption is checked on the fresh window.
    if (!file.isEmpty()) OpenFile(form, dialogs, file, "NOP\r\n");
    // The modified flag is set directly, so the caption is tested apart from any typing.
    form.setModified(modified);
    QCOMPARE(form.windowHandle()->title(), caption);
  }

  void typingThenSaveAsksForAName() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    QTest::keyClicks(form.Memo2(), "A");
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt*"));
    dialogs.files << Path("name.txt");
    Action(form, "Save1")->trigger();
    // With no file name, Save becomes Save as: exactly one file dialog, SaveDialog2.
    QCOMPARE(dialogs.Kinds(), QStringList{"file"});
    QCOMPARE(dialogs.shown[0].name, QStringLiteral("SaveDialog2"));
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[name.txt]"));
    // The file gets no line end after the last line, because the editor has none.
    QCOMPARE(ReadBytes(Path("name.txt")), QByteArray("A"));

    // Save with a file name writes without asking.
    QTest::keyClick(form.Memo2(), Qt::Key_Return);
    // Return adds a line break, which marks the text modified again.
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[name.txt]*"));
    Action(form, "ToolButton2")->trigger();
    // Still one dialog in all: with a file name known, Save shows nothing.
    QCOMPARE(dialogs.shown.size(), 1);
    // The editor's '\n' is written as CR LF.
    QCOMPARE(ReadBytes(Path("name.txt")), QByteArray("A\r\n"));
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[name.txt]"));
  }

  void toolbarNewForgetsTheFile() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    OpenFile(form, dialogs, "demo.txt", "LD A,1\r\nRET\r\n");
    form.Memo1()->setPlainText("old log");
    Action(form, "ToolButton1")->trigger();
    // Editor, log and gutter are all cleared, and the caption loses the file name.
    QCOMPARE(form.Memo2()->toPlainText(), QString());
    QCOMPARE(form.Memo1()->toPlainText(), QString());
    QCOMPARE(form.Memo3()->toPlainText(), QString());
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt"));
    // The gutter is shown again after New.
    QVERIFY(!form.Memo3()->isHidden());

    // The file name was dropped, so Save asks for a name; no path is queued, so that dialog is
    // answered with nothing and cancelled.
    Action(form, "Save1")->trigger();
    QCOMPARE(dialogs.Kinds(), (QStringList{"file", "file"}));
    QCOMPARE(dialogs.shown[1].name, QStringLiteral("SaveDialog2"));
    // The cancelled Save as wrote nothing: demo.txt still holds what Open read.
    QCOMPARE(ReadBytes(Path("demo.txt")), QByteArray("LD A,1\r\nRET\r\n"));
  }

  void menuNewKeepsTheFile() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    OpenFile(form, dialogs, "demo.txt", "LD A,1\r\n");
    form.Memo1()->setPlainText("old log");
    Action(form, "New1")->trigger();
    QCOMPARE(form.Memo2()->toPlainText(), QString());
    QCOMPARE(form.Memo1()->toPlainText(), QString());
    QCOMPARE(form.Memo3()->gutterLineCount(), 0);
    // Menu New keeps the file name but marks the empty text as modified.
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[demo.txt]*"));

    Action(form, "Save1")->trigger();
    QCOMPARE(dialogs.Kinds(), QStringList{"file"});  // only the Open dialog
    // Save writes the empty text over demo.txt without asking for a name.
    QCOMPARE(ReadBytes(Path("demo.txt")), QByteArray());
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[demo.txt]"));
  }

  void openOutcomes_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("logEmptied");
    QTest::newRow("cancelled") << "" << QStringList{"file"} << true;
    QTest::newRow("missing") << "missing.txt" << QStringList{"file", "message"} << true;
    QTest::newRow("unreadable") << "folder" << QStringList{"file", "error"} << false;
  }
  void openOutcomes() {
    QFETCH(QString, answer);
    QFETCH(QStringList, shown);
    QFETCH(bool, logEmptied);
    QVERIFY(QDir(Folder()).mkpath("folder"));
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    // The editor is made modified with a file name, so Load1 first asks whether to save.
    OpenFile(form, dialogs, "keep.txt", "KEEP\r\n");
    QTest::keyClicks(form.Memo2(), "X");
    form.Memo1()->setPlainText("old log");
    // Clearing the record leaves only the dialogs of the Open command under test.
    dialogs.shown.clear();
    dialogs.saveAnswers << DialogSeam::SaveAnswer::Discard;
    // An empty QString answers the file dialog as cancelled; "folder" names a directory, which
    // exists but cannot be read as a file.
    dialogs.files << (answer.isEmpty() ? QString() : Path(answer));

    Action(form, "Load1")->trigger();
    // Every outcome starts with the save question, answered Discard.
    QCOMPARE(dialogs.Kinds(), QStringList{"save?"} + shown);
    // In each outcome the editor keeps its text: "Discard" throws nothing away while no new file
    // has been read.
    QCOMPARE(form.Memo2()->toPlainText(), QStringLiteral("XKEEP\n"));
    QCOMPARE(form.fileName(), Path("keep.txt"));
    QVERIFY(form.isModified());
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[keep.txt]*"));
    // The cancelled and the missing-file rows empty the log; the unreadable row leaves it as it
    // was.
    QCOMPARE(form.Memo1()->toPlainText(), logEmptied ? QString() : QStringLiteral("old log"));
    QVERIFY(!form.Memo3()->isHidden());
    QCOMPARE(form.Memo3()->toPlainText(), QStringLiteral("1 \n"));
    if (shown.last() == "message") {
      QCOMPARE(dialogs.shown.last().text, QStringLiteral("Файл не найден"));
    }
    if (shown.last() == "error") {
      // The system's reason follows the file's name.
      QVERIFY2(dialogs.shown.last().text.contains(QDir::toNativeSeparators(Path(answer))),
               qPrintable(dialogs.shown.last().text));
      // QList::value returns an empty string when the message has no second line, so that case
      // fails the check instead of indexing out of range.
      QVERIFY(dialogs.shown.last().text.split('\n').value(1).size() > 0);
    }
  }

  void openReplacesTextGutterAndCaption() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo1()->setPlainText("old log");
    // The last line has no line end, so the editor has three lines and no empty fourth.
    OpenFile(form, dialogs, "three.txt", "A\r\nB\r\nC");
    QCOMPARE(form.Memo2()->toPlainText(), QStringLiteral("A\nB\nC"));
    // The gutter shows each line's number followed by a space and a line break.
    QCOMPARE(form.Memo3()->toPlainText(), QStringLiteral("1 \n2 \n3 \n"));
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[three.txt]"));
    // A freshly opened file is not modified, and the log is emptied.
    QVERIFY(!form.isModified());
    QCOMPARE(form.Memo1()->toPlainText(), QString());
  }

  void reopeningTheSameTextLeavesTheEditorAlone() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    OpenFile(form, dialogs, "a.txt", "A\r\nB\r\n");
    form.Memo2()->moveCursor(QTextCursor::End);
    // The spy is made after the first open, so it counts only what the later opens do to the
    // editor.
    const QSignalSpy changes(form.Memo2(), &QPlainTextEdit::textChanged);
    // The same text with other line ends is the same editor text.
    OpenFile(form, dialogs, "b.txt", "A\nB\r");
    QCOMPARE(changes.count(), 0);
    // The caret stays where moveCursor left it: the end of "A\nB\n", which is four characters,
    // position 4.
    QCOMPARE(form.Memo2()->textCursor().position(), 4);
    // The caption still follows the newly opened file.
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[b.txt]"));
    OpenFile(form, dialogs, "c.txt", "A\r\nC\r\n");
    // A different text replaces the editor contents with a single textChanged.
    QCOMPARE(changes.count(), 1);
  }

  void sourceFilesSurviveOpenAndSave_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QByteArray>("saved");
    // The -1 length makes QByteArray read the literal up to its terminating zero.
    const QByteArray cp1251("\xCC\xC5\xD2\xCA\xC0\xA0 EQU 1 ; \xEC\xE5\xF2\xEA\xE0\r\n", -1);
    QTest::newRow("Windows-1251, no-break space")
        << cp1251 << QStringLiteral("МЕТКА\u00A0 EQU 1 ; метка\n") << cp1251;
    const QByteArray utf8 = QStringLiteral("МЕТКА EQU 1 ; ü\r\n").toUtf8();
    QTest::newRow("UTF-8") << utf8 << QStringLiteral("МЕТКА EQU 1 ; ü\n") << utf8;
    const QByteArray bom = "\xEF\xBB\xBF" + QByteArray("ORG 0\r\n");
    QTest::newRow("UTF-8 with mark") << bom << QStringLiteral("ORG 0\n") << bom;
    // "\n\r" is two line ends, LF then CR, hence the empty line between C and D, while "\r\n"
    // counts as one; every line end is saved as CR LF.
    QTest::newRow("bare CR and LF become CR LF")
        << QByteArray("A\rB\nC\n\rD") << QStringLiteral("A\nB\nC\n\nD")
        << QByteArray("A\r\nB\r\nC\r\n\r\nD");
    QTest::newRow("no line end after the last line")
        << QByteArray("A\r\nB") << QStringLiteral("A\nB") << QByteArray("A\r\nB");
    // The editor shows U+FFFD for the byte, yet saving writes the original byte back.
    QTest::newRow("byte with no character")
        << QByteArray("\x98\r\n") << QStringLiteral("\uFFFD\n") << QByteArray("\x98\r\n");
  }
  void sourceFilesSurviveOpenAndSave() {
    QFETCH(QByteArray, file);
    QFETCH(QString, editor);
    QFETCH(QByteArray, saved);
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    OpenFile(form, dialogs, "in.txt", file);
    QCOMPARE(EditorText(*form.Memo2()), editor);
    dialogs.files << Path("out.txt");
    // Save as (s1) both writes the new file and switches the caption to it.
    Action(form, "s1")->trigger();
    QCOMPARE(ReadBytes(Path("out.txt")), saved);
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[out.txt]"));
  }

  void editedFilesKeepTheirEncoding_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");  // after "Я" is typed at the start
    // A pure-ASCII file is taken as Windows-1251, so the typed letter is saved as a single byte.
    QTest::newRow("ASCII is Windows-1251") << QByteArray("NOP\r\n") << QByteArray("\xDFNOP\r\n");
    QTest::newRow("UTF-8") << QStringLiteral("; ё\r\n").toUtf8()
                           << QStringLiteral("Я; ё\r\n").toUtf8();
    QTest::newRow("UTF-8 with mark")
        << QByteArray("\xEF\xBB\xBFNOP")
        << QByteArray("\xEF\xBB\xBF") + QStringLiteral("ЯNOP").toUtf8();
    // Not UTF-8 after the mark: Windows-1251 after it, and the mark stays a mark.
    QTest::newRow("broken UTF-8 after a mark")
        << QByteArray("\xEF\xBB\xBF\xFF") << QByteArray("\xEF\xBB\xBF\xDF\xFF");
  }
  void editedFilesKeepTheirEncoding() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    OpenFile(form, dialogs, "enc.txt", file);
    // A new cursor starts at position 0, so the letter goes in front of the first line.
    QTextCursor(form.Memo2()->document()).insertText(QStringLiteral("Я"));
    // Save1 writes to enc.txt without a dialog, because the file name is known.
    Action(form, "Save1")->trigger();
    QCOMPARE(ReadBytes(Path("enc.txt")), saved);
  }

  // The file zxmirt-asm reads in its test case of the same name: both compile the same text
  // and log the same lines.
  void aMarkBeforeWindows1251IsReadAsWindows1251WithAWarning() {
    // ZXMIRT_SOURCE_DIR must expand to a string literal, since it is joined to the next literal at
    // compile time.
    const QString cases = QStringLiteral(ZXMIRT_SOURCE_DIR "/tests/cli/cases/");
    QFile fixture(cases + "bom_then_cp1251.asm");
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray file = fixture.readAll();
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    OpenFile(form, dialogs, "marked.asm", file);
    // The encoding warning is raised after the file dialog, while the file is read.
    QCOMPARE(dialogs.Kinds(), (QStringList{"file", "warning"}));
    QCOMPARE(dialogs.shown[1].name, QStringLiteral("Внимание"));
    QCOMPARE(dialogs.shown[1].text,
             QStringLiteral("Файл \"%1\" начинается с метки UTF-8, но не является текстом UTF-8.\n"
                            "Он прочитан в кодировке Windows-1251.")
                 .arg(QDir::toNativeSeparators(Path("marked.asm"))));
    QCOMPARE(EditorText(*form.Memo2()),
             QStringLiteral("метка EQU 5 ; пять\n ORG 32768\n LD A,МЕТКА\n DEFB метка+1\n"));

    Action(form, "Compile1")->trigger();
    QFile log(cases + "bom_then_cp1251.out");
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The expected output ends with a line break that the log's text does not have, hence the
    // added '\n'.
    QCOMPARE(form.Memo1()->toPlainText() + '\n', QString::fromUtf8(log.readAll()));

    // Saved unedited, the file keeps every byte, the mark included.
    Action(form, "Save1")->trigger();
    QCOMPARE(ReadBytes(Path("marked.asm")), file);
    // Saving raised no new dialog.
    QCOMPARE(dialogs.Kinds(), (QStringList{"file", "warning"}));
  }

  void textWindows1251CannotHoldIsSavedAsUtf8() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText(QStringLiteral("; Größe ★"));
    dialogs.files << Path("wide.txt");
    Action(form, "s1")->trigger();
    // QString::toUtf8 adds no byte-order mark, so the file is written as UTF-8 with no mark.
    QCOMPARE(ReadBytes(Path("wide.txt")), QStringLiteral("; Größe ★").toUtf8());
    // OpenFile writes the same bytes back to wide.txt before reading, which shows that UTF-8
    // without a mark is recognised on open.
    OpenFile(form, dialogs, "wide.txt", ReadBytes(Path("wide.txt")));
    QCOMPARE(form.Memo2()->toPlainText(), QStringLiteral("; Größe ★"));
  }

  void failedSavesKeepTheState() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    OpenFile(form, dialogs, "demo.txt", "OLD\r\n");
    QTest::keyClicks(form.Memo2(), "X");
    dialogs.shown.clear();

    // Save as into a folder that does not exist.
    dialogs.files << Path("no/such/folder/x.txt");
    Action(form, "s1")->trigger();
    QCOMPARE(dialogs.Kinds(), (QStringList{"file", "error"}));
    QVERIFY(dialogs.shown[1].text.contains("x.txt"));
    // A failed Save as keeps the old file name, the modified flag and the caption.
    QCOMPARE(form.fileName(), Path("demo.txt"));
    QVERIFY(form.isModified());
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[demo.txt]*"));

    // Save to a file whose folder has gone.
    QDir(Folder()).mkpath("gone");
    // The editor is modified with "X", so the Open below first asks to save; Discard lets it go
    // on.
    dialogs.saveAnswers << DialogSeam::SaveAnswer::Discard;
    OpenFile(form, dialogs, "gone/demo.txt", "OLD\r\n");
    QTest::keyClicks(form.Memo2(), "Y");
    // The folder is removed after opening, so the file name is known but can no longer be written.
    QVERIFY(QDir(Path("gone")).removeRecursively());
    dialogs.shown.clear();
    Action(form, "Save1")->trigger();
    // With a known name there is no file dialog, only the error.
    QCOMPARE(dialogs.Kinds(), QStringList{"error"});
    QVERIFY(form.isModified());
    // The caption shows only the file's name, not its folder.
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[demo.txt]*"));
  }

  void unsavedChangesAreOfferedForSaving_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<DialogSeam::SaveAnswer>("answer");
    QTest::addColumn<QString>("editor");     // afterwards; "closed" when the window closed
    QTest::addColumn<QByteArray>("onDisk");  // demo.txt afterwards
    using A = DialogSeam::SaveAnswer;
    const QList<std::tuple<const char*, Command, QString>> commands = {
        {"toolbar New", Command::ToolbarNew, ""},
        {"menu New", Command::MenuNew, ""},
        {"Open", Command::Open, "OTHER\n"},
        {"close", Command::Close, "closed"}};
    for (const auto& [name, command, after] : commands) {
      // Cancel leaves the edited text in the editor and the file on disk untouched, whatever the
      // command.
      QTest::addRow("%s, cancel", name) << command << A::Cancel << "XOLD\n"
                                        << QByteArray("OLD\r\n");
      // Discard runs the command without writing: both kinds of New empty the editor, Open loads
      // other.txt and close closes the window.
      QTest::addRow("%s, discard", name) << command << A::Discard << after << QByteArray("OLD\r\n");
      QTest::addRow("%s, save", name) << command << A::Save << after << QByteArray("XOLD\r\n");
    }
  }
  void unsavedChangesAreOfferedForSaving() {
    QFETCH(Command, command);
    QFETCH(DialogSeam::SaveAnswer, answer);
    QFETCH(QString, editor);
    QFETCH(QByteArray, onDisk);
    // Only the Open rows read other.txt; its path is queued for each row, but the other commands
    // never open a file dialog.
    WriteBytes(Path("other.txt"), "OTHER\r\n");
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    OpenFile(form, dialogs, "demo.txt", "OLD\r\n");
    QTest::keyClicks(form.Memo2(), "X");
    dialogs.shown.clear();
    dialogs.saveAnswers << answer;
    dialogs.files << Path("other.txt");

    bool closed = false;
    switch (command) {
      case Command::ToolbarNew:
        Action(form, "ToolButton1")->trigger();
        break;
      case Command::MenuNew:
        Action(form, "New1")->trigger();
        break;
      case Command::Open:
        Action(form, "ToolButton3")->trigger();
        break;
      case Command::Close:
        // QWidget::close returns true only when the window really closed; a cancelled question
        // keeps it open and returns false.
        closed = form.close();
        break;
    }
    // value(0) gives an empty entry when no dialog was shown, so a missing question fails the
    // comparison instead of indexing out of range.
    QCOMPARE(dialogs.shown.value(0).kind, QStringLiteral("save?"));
    // With a file name known, the question names the file.
    QCOMPARE(dialogs.shown.value(0).text, QStringLiteral("Сохранить изменения в файле demo.txt?"));
    QCOMPARE(closed ? QStringLiteral("closed") : form.Memo2()->toPlainText(), editor);
    QCOMPARE(ReadBytes(Path("demo.txt")), onDisk);
  }

  void cancelledSaveAsStopsTheCommand() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    QTest::keyClicks(form.Memo2(), "X");
    dialogs.saveAnswers << DialogSeam::SaveAnswer::Save;
    // The queued Save answer leads to Save as, and with no path queued its dialog is cancelled.
    Action(form, "ToolButton1")->trigger();  // Save as is cancelled: no answer left
    QCOMPARE(dialogs.Kinds(), (QStringList{"save?", "file"}));
    // Without a file name, the question names none.
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Сохранить изменения?"));
    // A cancelled Save as stops New: the text stays and the window stays modified.
    QCOMPARE(form.Memo2()->toPlainText(), QStringLiteral("X"));
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt*"));
  }

  void compileWritesTheLog() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText("\tORG 32768\n\tLD A,1\n\tRET\n");
    // Compile replaces the old log rather than appending to it.
    form.Memo1()->setPlainText("old log");
    Action(form, "Compile1")->trigger();
    QStringList expected{"Старт компиляции",
                         "Построение таблицы меток",
                         "Таблица меток создана",
                         "Старт создания HEX кода",
                         "Код создан",
                         "Создание бинарного кода"};
    // Eight length lines follow the six step lines; only index 2 reports the 3 bytes, LD A,1 and
    // RET, of this source.
    for (int page = 0; page < 8; ++page) {
      expected << QStringLiteral("Код создан. Длина %1 байт").arg(page == 2 ? 3 : 0);
    }
    QCOMPARE(LogLines(form), expected);
    // A successful compile shows no dialog.
    QVERIFY(dialogs.shown.isEmpty());
  }

  void failedCompileMovesNothing() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText("\tNOP\n\tNOP\n\tLD Q,1\n\tNOP\n");
    QTextCursor caret = form.Memo2()->textCursor();
    caret.setPosition(5);
    form.Memo2()->setTextCursor(caret);
    Action(form, "ToolButton5")->trigger();
    const QStringList log = LogLines(form);
    QVERIFY2(log.last().startsWith(QStringLiteral("Строка 3")), qPrintable(log.join('\n')));
    // The error is only logged: the caret stays at 5, and nothing is selected.
    QCOMPARE(form.Memo2()->textCursor().position(), 5);
    QVERIFY(!form.Memo2()->textCursor().hasSelection());
    QVERIFY(dialogs.shown.isEmpty());
  }

  void compileReadsTheEditorAsWindows1251_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("code");
    QTest::newRow("instructions") << "\tORG 32768\n\tLD A,1\n\tRET" << QByteArray("\x3E\x01\xC9");
    // Labels are upper-cased by Windows-1251 rules, so this only resolves if the editor's
    // Cyrillic reaches the assembler as Windows-1251 bytes.
    QTest::newRow("Cyrillic label") << "метка EQU 5\n\tLD A,МЕТКА" << QByteArray("\x3E\x05");
    // An empty editor compiles to no code, and Save code still writes an empty file.
    QTest::newRow("empty editor") << "" << QByteArray();
  }
  void compileReadsTheEditorAsWindows1251() {
    QFETCH(QString, source);
    QFETCH(QByteArray, code);
    QCOMPARE(CompiledCode(source), code);
  }

  void saveCommandsWriteTheLastCompile() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText("\tORG 40000\n\tLD A,1\n\tRET\n");
    Action(form, "ToolButton5")->trigger();
    // One path is queued for each of the three save dialogs, in the order the commands run.
    dialogs.files << Path("1.bin") << Path("1.tap") << Path("1.sna");
    Action(form, "ToolButton6")->trigger();
    Action(form, "ToolButton9")->trigger();
    Action(form, "ToolButton10")->trigger();

    // Edited but not compiled: each asks first, and going on writes the same code again.
    form.Memo2()->setPlainText("\tORG 30000\n\tNOP\n");
    dialogs.files << Path("2.bin") << Path("2.tap") << Path("2.sna");
    // One yes for each command's question, so each goes on to its file dialog.
    dialogs.questionAnswers << true << true << true;
    Action(form, "Savebytes1")->trigger();
    Action(form, "SaveTAP1")->trigger();
    Action(form, "SaveSNA1")->trigger();

    const QStringList once{"file:SaveDialog1", "file:SaveDialog3", "file:SaveDialog4"};
    const QString asked = QStringLiteral("question:Внимание");
    // The first three commands ask nothing; after the edit, each shows the Внимание question
    // before its dialog.
    QCOMPARE(dialogs.KindsAndNames(),
             once + (QStringList{asked, "file:SaveDialog1", asked, "file:SaveDialog3", asked,
                                 "file:SaveDialog4"}));
    QCOMPARE(ReadBytes(Path("1.bin")), QByteArray("\x3E\x01\xC9"));
    // The second round writes the code of the first compile, because nothing was compiled since.
    QCOMPARE(ReadBytes(Path("2.bin")), ReadBytes(Path("1.bin")));
    QVERIFY(ReadBytes(Path("1.tap"))
                .endsWith(QByteArray("\x3E\x01\xC9", 3) + char(0xFF ^ 0x3E ^ 0x01 ^ 0xC9)));
    QCOMPARE(ReadBytes(Path("2.tap")), ReadBytes(Path("1.tap")));
    // 131103 bytes is a 128K SNA: a 27-byte header, 49152 bytes of RAM, 4 more bytes and five more
    // 16384-byte pages.
    QCOMPARE(ReadBytes(Path("1.sna")).size(), 131103);
    QCOMPARE(ReadBytes(Path("2.sna")), ReadBytes(Path("1.sna")));
  }

  // The sources whose listing and symbol file zxmirt-asm's tests keep: opened and compiled
  // here, they give the same bytes.
  void listingAndSymbolsAreThoseOfZxmirtAsm_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("golden");  // without the extension
    const QString root = QStringLiteral(ZXMIRT_SOURCE_DIR "/");
    // Cases from the command-line tests: the golden listing and symbols sit next to the source.
    for (const char* name : {"listing_directives", "listing_utf8_bom"}) {
      QTest::newRow(name) << root + "tests/cli/cases/" + name + ".asm"
                          << root + "tests/cli/cases/" + name;
    }
    // For the examples, source and golden files sit in different folders.
    for (const char* name : {"border", "hello", "z80demo"}) {
      QTest::newRow(name) << root + "examples/" + name + ".asm"
                          << root + "tests/cli/examples/" + name;
    }
  }
  void listingAndSymbolsAreThoseOfZxmirtAsm() {
    QFETCH(QString, source);
    QFETCH(QString, golden);
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    OpenFile(form, dialogs, "source.asm", ReadBytes(source));
    Action(form, "Compile1")->trigger();
    dialogs.files << Path("out.lst") << Path("out.sym");
    Action(form, "SaveListing1")->trigger();
    Action(form, "SaveSymbols1")->trigger();
    // Freshly compiled, neither save command asks a question first.
    QCOMPARE(dialogs.KindsAndNames(),
             (QStringList{"file:OpenDialog1", "file:SaveDialog6", "file:SaveDialog7"}));
    QCOMPARE(ReadBytes(Path("out.lst")), ReadBytes(golden + ".lst"));
    QCOMPARE(ReadBytes(Path("out.sym")), ReadBytes(golden + ".sym"));
  }

  void listingAndSymbolsAreThoseOfTheLastSuccessfulCompile() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    dialogs.files << Path("none.lst");
    Action(form, "SaveListing1")->trigger();
    // Before any compile, Save listing still writes a file, and it is empty.
    QCOMPARE(ReadBytes(Path("none.lst")), QByteArray());

    form.Memo2()->setPlainText(QStringLiteral("START\tNOP\n"));
    Action(form, "Compile1")->trigger();
    // JP without an operand fails, so this second compile leaves an error.
    form.Memo2()->setPlainText(QStringLiteral("\tJP\n"));
    Action(form, "Compile1")->trigger();
    QVERIFY(LogLines(form).last().startsWith(QStringLiteral("Строка 1")));
    dialogs.files << Path("1.lst") << Path("1.sym") << Path("1.bin");
    // After a failed compile, each of the three commands asks first; the yes answers let them
    // write.
    dialogs.questionAnswers << true << true << true;
    Action(form, "SaveListing1")->trigger();
    Action(form, "SaveSymbols1")->trigger();
    Action(form, "Savebytes1")->trigger();
    // Listing and symbols still come from the successful compile of "START\tNOP".
    QCOMPARE(ReadBytes(Path("1.lst")), QByteArray("1\t2:0000\t00\tSTART\tNOP\n"));
    QCOMPARE(ReadBytes(Path("1.sym")), QByteArray("START: EQU 0x00000000\n"));
    // The code commands keep writing what the failed compile left: nothing.
    QCOMPARE(ReadBytes(Path("1.bin")), QByteArray());
  }

  // The files are in the encoding Save would write the source in.
  void listingAndSymbolsFollowTheSourcesEncoding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QByteArray>("symbols");
    QTest::newRow("Windows-1251 without a file")
        << QStringLiteral("метка NOP ; я")
        << QByteArray("1\t2:0000\t00\t\xEC\xE5\xF2\xEA\xE0 NOP ; \xFF\n")
        << QByteArray("\xCC\xC5\xD2\xCA\xC0: EQU 0x00000000\n");
    // One character Windows-1251 cannot hold puts both files in UTF-8.
    QTest::newRow("a character Windows-1251 cannot hold")
        << QStringLiteral("метка NOP ; ★")
        << (QByteArray("1\t2:0000\t00\t") + QStringLiteral("метка NOP ; ★\n").toUtf8())
        << QStringLiteral("МЕТКА: EQU 0x00000000\n").toUtf8();
  }
  void listingAndSymbolsFollowTheSourcesEncoding() {
    QFETCH(QString, text);
    QFETCH(QByteArray, listing);
    QFETCH(QByteArray, symbols);
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText(text);
    Action(form, "Compile1")->trigger();
    dialogs.files << Path("out.lst") << Path("out.sym");
    Action(form, "SaveListing1")->trigger();
    Action(form, "SaveSymbols1")->trigger();
    QCOMPARE(ReadBytes(Path("out.lst")), listing);
    QCOMPARE(ReadBytes(Path("out.sym")), symbols);
  }

  void cancelledSaveDialogsWriteNothing() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText("\tNOP\n");
    Action(form, "Compile1")->trigger();
    for (QAction* command : {Action(form, "ToolButton6"), Action(form, "ToolButton9"),
                             Action(form, "ToolButton10"), Action(form, "ToolButton11"),
                             Action(form, "SaveListing1"), Action(form, "SaveSymbols1")}) {
      command->trigger();
    }
    // No path is queued, so each of the six dialogs is cancelled.
    QCOMPARE(dialogs.Kinds(), (QStringList{"file", "file", "file", "file", "file", "file"}));
    // The test's folder must still have no file at all.
    QCOMPARE(QDir(Folder()).entryList(QDir::Files), QStringList());
  }

  void snapshotModelComesFromTheOptionsWindow() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText("\tORG 32768\n\tRET\n");
    Action(form, "Compile1")->trigger();
    dialogs.files << Path("128.sna");
    Action(form, "SaveSNA1")->trigger();
    // By default the snapshot is a 128K one.
    QCOMPARE(ReadBytes(Path("128.sna")).size(), 131103);

    // The action runs on Form3 when Options opens it modally and selects RadioButton1.
    dialogs.modalActions <<
        [](QDialog& window) { window.findChild<QRadioButton*>("RadioButton1")->setChecked(true); };
    Action(form, "Options1")->trigger();
    QCOMPARE(dialogs.KindsAndNames().last(), QStringLiteral("modal:Form3"));
    dialogs.files << Path("48.sna");
    Action(form, "SaveSNA1")->trigger();
    // 49179 bytes is a 48K SNA, 27 header bytes plus 49152 bytes of RAM; the model is read at save
    // time, so no new compile is needed.
    QCOMPARE(ReadBytes(Path("48.sna")).size(), 49179);
  }

  // The .z80 of the model chosen at the moment of saving, from the last compile.
  void saveZ80WritesTheModelsSnapshot() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText("\tORG 40000\n\tLD A,1\n\tRET\n");
    Action(form, "Compile1")->trigger();
    // The expected bytes are built from the same assembler object right after the compile, before
    // the text changes, with the second argument false and then true.
    const QByteArray z80For128K = Bytes(BuildZ80(AssemblerObject(), false).bytes);
    const QByteArray z80For48K = Bytes(BuildZ80(AssemblerObject(), true).bytes);
    QVERIFY(!z80For128K.isEmpty() && z80For128K != z80For48K);

    dialogs.files << Path("128.z80");
    Action(form, "ToolButton11")->trigger();
    // RadioButton1 is set directly on Form3, without opening the Options window.
    form.Form3()->RadioButton1()->setChecked(true);
    // The edit makes the code stale, so the next save asks; the answer true lets it write the old
    // compile's snapshot.
    form.Memo2()->setPlainText("\tORG 30000\n\tNOP\n");
    dialogs.files << Path("48.z80");
    dialogs.questionAnswers << true;
    Action(form, "SaveZ801")->trigger();

    QCOMPARE(dialogs.KindsAndNames(),
             (QStringList{"file:SaveDialog5", "question:Внимание", "file:SaveDialog5"}));
    QCOMPARE(ReadBytes(Path("128.z80")), z80For128K);
    QCOMPARE(ReadBytes(Path("48.z80")), z80For48K);
  }

  void writerWarningsAndFailuresAreShown() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    // DEFB 1,2 at 65535 puts its second byte past the top of memory.
    form.Memo2()->setPlainText("\tORG 65535\n\tDEFB 1,2\n");
    Action(form, "Compile1")->trigger();
    dialogs.files << Path("cut.sna");
    Action(form, "SaveSNA1")->trigger();
    // The cut is reported as a message, and the snapshot is still written.
    QCOMPARE(dialogs.Kinds(), (QStringList{"file", "message"}));
    QCOMPARE(dialogs.shown[1].text,
             QStringLiteral("Внимание! Основной код вышел за пределы #FFFF и будет обрезан"));
    QVERIFY(QFile::exists(Path("cut.sna")));

    dialogs.shown.clear();
    dialogs.files << Path("no/folder/x.bin");
    Action(form, "Savebytes1")->trigger();
    QCOMPARE(dialogs.Kinds(), (QStringList{"file", "error"}));
    QVERIFY(dialogs.shown[1].text.contains("x.bin"));
    // A failed write leaves no file behind.
    QVERIFY(!QFile::exists(Path("no/folder/x.bin")));
  }

  void toolbarSwitch() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    // Each trigger toggles both the toolbar's visibility and the action's check mark.
    Action(form, "Toolbar2")->trigger();
    QVERIFY(form.ToolBar1()->isHidden());
    QVERIFY(!Action(form, "Toolbar2")->isChecked());
    Action(form, "Toolbar2")->trigger();
    QVERIFY(!form.ToolBar1()->isHidden());
    QVERIFY(Action(form, "Toolbar2")->isChecked());
  }

  void secondaryWindowsOpenModally() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    Action(form, "ToolButton8")->trigger();
    Action(form, "Spriteeditor1")->trigger();
    Action(form, "Options1")->trigger();
    // The toolbar button and the menu item open the same Form2; each window is recorded once per
    // opening.
    QCOMPARE(dialogs.KindsAndNames(), (QStringList{"modal:Form2", "modal:Form2", "modal:Form3"}));
  }
};

// Each call builds its own window and dialogs, so no row sees another's compile.
QByteArray TestUnit1::CompiledCode(const QString& source) {
  ScriptedDialogs dialogs;
  TForm1 form(&dialogs);
  form.Memo2()->setPlainText(source);
  Action(form, "Compile1")->trigger();
  const QString path = Path("code.bin");
  dialogs.files << path;
  // Save code comes right after the compile, so no question is asked before its file dialog.
  Action(form, "Savebytes1")->trigger();
  return ReadBytes(path);
}

QTEST_MAIN(TestUnit1)
#include "tst_unit1.moc"

// How files reach the main window besides its Open dialog (the command line, a drop, the
// recent files), where its file dialogs open and what they propose, and what the window keeps
// between runs.
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "FileBytes.h"
#include "FileChooser.h"
#include "OptionsClicks.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "Unit3.h"
#include "WindowTest.h"
#include "WorkbenchActions.h"
#include "WorkbenchArguments.h"

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    qFatal("cannot write %s", qPrintable(path));
  }
}

// The Recent files entries as the menu shows them, without their numbers.
QStringList RecentEntries(const TForm1& form) {
  auto* menu = form.menuBar()->findChild<QMenu*>(QStringLiteral("Recentfiles1"));
  QStringList entries;
  for (const QAction* item : menu->actions()) {
    entries << item->text().section(QLatin1Char(' '), 1).replace(QStringLiteral("&&"), "&");
  }
  return entries;
}

QAction* RecentEntry(const TForm1& form, int index) {
  return form.menuBar()->findChild<QMenu*>(QStringLiteral("Recentfiles1"))->actions().value(index);
}

// Drags `data` over `target` and drops it there, as a file manager would.
bool DropOn(QWidget* target, QMimeData& data) {
  const QPointF at(target->width() / 2, target->height() / 2);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

QMimeData* FileData(const QString& path) {
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(path)});
  // File managers offer the path as text too, which the editor would paste.
  data->setText(QUrl::fromLocalFile(path).toString());
  return data;
}

}  // namespace

class TestUnit1Files : public WindowTest {
  Q_OBJECT

 private:
  QString MakeFile(const QString& name, const QByteArray& bytes = "NOP\r\n") const {
    const QString path = Path(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteBytes(path, bytes);
    return path;
  }

 private slots:
  void commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing") << QStringList{} << ""
                             << "";
    QTest::newRow("a file") << QStringList{"a.asm"} << "a.asm"
                            << "";
    QTest::newRow("a file after --") << QStringList{"--", "-b.asm"} << "-b.asm"
                                     << "";
    QTest::newRow("an unknown option") << QStringList{"-x", "a.asm"} << ""
                                       << "unknown option '-x'";
    QTest::newRow("two files") << QStringList{"a.asm", "b.asm"} << ""
                               << "more than one file given ('a.asm', 'b.asm')";
    QTest::newRow("an empty name") << QStringList{""} << ""
                                   << "an empty file name given";
  }
  void commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QString, error);
    const WorkbenchArguments parsed = ParseWorkbenchArguments(QStringList{"zxmirt"} + arguments);
    QCOMPARE(parsed.file, file);
    QCOMPARE(parsed.error, error);
  }

  // What main() does with the file of the command line: the window opens it as it starts. A
  // name that is not there yet names the empty text, as in other editors.
  void openingAtStart_data() {
    QTest::addColumn<QString>("file");  // relative to the working folder
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("an example") << "examples/hello.asm"
                                << "ZX-Mirt[hello.asm]" << QStringList{};
    QTest::newRow("a new file") << "examples/none.asm"
                                << "ZX-Mirt[none.asm]" << QStringList{};
    QTest::newRow("a folder") << "examples"
                              << "ZX-Mirt" << QStringList{"error"};
  }
  void openingAtStart() {
    QFETCH(QString, file);
    QFETCH(QString, caption);
    QFETCH(QStringList, shown);
    const QString workingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QStringLiteral(ZXMIRT_SOURCE_DIR)));
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs, nullptr, nullptr, file);
    QVERIFY(QDir::setCurrent(workingFolder));
    QCOMPARE(form.windowTitle(), caption);
    QStringList seen;
    for (const auto& box : dialogs.shown) {
      seen << (box.kind == "error" ? box.kind : box.kind + ':' + box.text);
    }
    QCOMPARE(seen, shown);
    QVERIFY(!form.isModified());
    if (shown.isEmpty()) {
      // Kept whole, so that Save writes the same file from any working folder.
      QCOMPARE(form.fileName(), QStringLiteral(ZXMIRT_SOURCE_DIR "/") + file);
      QCOMPARE(form.Memo2()->toPlainText().startsWith("; hello.asm"), file.endsWith("hello.asm"));
    } else {
      QCOMPARE(form.fileName(), QString());
      QCOMPARE(form.Memo2()->toPlainText(), QString());
    }
  }

  // zxmirt NEWFILE: the empty editor is bound to NEWFILE, which Save creates without asking.
  void newFileFromTheCommandLineIsCreatedBySave() {
    const QString file = Path(QStringLiteral("новый.asm"));
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs, nullptr, nullptr, file);
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[новый.asm]"));
    QVERIFY(!QFileInfo::exists(file));
    // Nothing typed, nothing to save: closing asks nothing.
    QVERIFY(form.close());
    QTest::keyClicks(form.Memo2(), QStringLiteral("\tNOP"));
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[новый.asm]*"));
    Action(form, "Save1")->trigger();
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(ReadBytes(file), QByteArray("\tNOP"));
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[новый.asm]"));
    QCOMPARE(RecentEntries(form), QStringList{QDir::toNativeSeparators(file)});
  }

  // A FIFO, a device or a file of /proc or /sys is refused with a message before anything reads
  // it (a FIFO without a writer, or /proc/kmsg, would block the workbench for good); the editor
  // keeps its text and its file.
  void specialFilesAreRefused_data() {
    QTest::addColumn<QString>("path");  // "fifo": one made in the test's folder
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a device") << "/dev/null";
    QTest::newRow("a file of /proc") << "/proc/self/status";
    QTest::newRow("a file of /sys") << "/sys/kernel/mm/transparent_hugepage/enabled";
  }
  void specialFilesAreRefused() {
    QFETCH(QString, path);
    if (path == QLatin1String("fifo")) {
      path = Path("fifo");
      QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    if (!QFileInfo::exists(path)) QSKIP("not on this system");
    const QString source = MakeFile("kept.asm", "\tNOP\r\n");
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    dialogs.files << source << path;
    Action(form, "Load1")->trigger();
    Action(form, "Load1")->trigger();
    QCOMPARE(dialogs.KindsAndNames(),
             (QStringList{"file:OpenDialog1", "file:OpenDialog1", "error:ZX-Mirt"}));
    QCOMPARE(dialogs.shown[2].text,
             QStringLiteral("Не удалось прочитать файл \"%1\".\nЭто не обычный файл (канал, "
                            "устройство или файл из /proc), он не будет прочитан.")
                 .arg(path));
    QCOMPARE(form.fileName(), source);
    QCOMPARE(form.Memo2()->toPlainText(), QStringLiteral("\tNOP\n"));
    // From the command line too.
    ScriptedDialogs started;
    TForm1 atStart(&started, nullptr, nullptr, path);
    QCOMPARE(started.KindsAndNames(), QStringList{"error:ZX-Mirt"});
    QCOMPARE(atStart.windowTitle(), QStringLiteral("ZX-Mirt"));
  }

  // Qt's own save dialog, with a folder's path typed into its name field: it lists the folder
  // but opens none of its files (it used to read each one to tell its type, on the UI thread,
  // and /proc/kmsg then blocked the workbench for good).
  void fileDialogsReadNoFileWhileANameIsTyped() {
    QDir().mkpath(Path("listed"));
    const QString inside = MakeFile("listed/data", "\x89PNG\r\n\x1a\nnot a picture");
    MakeFile("listed/noname", "GIF89a");
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(Path("listed")).constData(),
                              IN_OPEN | IN_ACCESS) >= 0);
    TForm1 form;
    form.Memo2()->setPlainText(QStringLiteral("\tNOP"));
    auto* dialog = form.findChild<QFileDialog*>(QStringLiteral("SaveDialog2"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    bool typed = false;
    QTimer::singleShot(0, dialog, [&] {
      QVERIFY(QTest::qWaitForWindowActive(dialog));
      QTest::keyClicks(FileNameField(*dialog), Path("listed") + QLatin1Char('/'));
      // Time for the folder to be listed and its files looked at.
      QTest::qWait(1500);
      typed = true;
      dialog->reject();
    });
    QTimer::singleShot(15000, dialog, [dialog] { dialog->reject(); });
    Action(form, "s1")->trigger();
    QVERIFY(typed);
    QStringList opened;
    alignas(inotify_event) char events[4096];
    for (ssize_t size; (size = read(watch, events, sizeof events)) > 0;) {
      for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->len > 0) opened << QString::fromUtf8(event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    close(watch);
    QCOMPARE(opened, QStringList());
    QVERIFY(QFileInfo::exists(inside));
  }

  void droppedFileOpens() {
    const QString path = MakeFile("dropped.asm", "\tRET\r\n");
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::keyClicks(form.Memo2(), "X");

    // Onto the editor, with unsaved edits: the question first; cancelled, nothing opens.
    std::unique_ptr<QMimeData> data(FileData(path));
    dialogs.saveAnswers << DialogSeam::SaveAnswer::Cancel;
    QVERIFY(DropOn(form.Memo2()->viewport(), *data));
    QTRY_COMPARE(dialogs.Kinds(), QStringList{"save?"});
    QCOMPARE(form.Memo2()->toPlainText(), QStringLiteral("X"));

    dialogs.saveAnswers << DialogSeam::SaveAnswer::Discard;
    QVERIFY(DropOn(form.Memo2()->viewport(), *data));
    QTRY_COMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[dropped.asm]"));
    QCOMPARE(form.Memo2()->toPlainText(), QStringLiteral("\tRET\n"));

    // Onto the log, which takes no drops itself: the window does.
    const QString other = MakeFile("other.asm", "\tDI\r\n");
    data.reset(FileData(other));
    QVERIFY(DropOn(form.Memo1()->viewport(), *data));
    QTRY_COMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[other.asm]"));

    // A file that cannot be read: the error, and the editor keeps its text.
    data.reset(FileData(Folder()));
    dialogs.shown.clear();
    QVERIFY(DropOn(form.Memo2()->viewport(), *data));
    QTRY_COMPARE(dialogs.Kinds(), QStringList{"error"});
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[other.asm]"));

    // Plain text is still the editor's to take.
    QMimeData text;
    text.setText(QStringLiteral("NOP"));
    QVERIFY(!DropOn(&form, text));
  }

  void recentFiles() {
    QStringList files;
    for (int i = 1; i <= 10; ++i) files << MakeFile(QStringLiteral("f%1.asm").arg(i));
    const QString saved = Path("saved & named.asm");
    {
      ScriptedDialogs dialogs;
      TForm1 form(&dialogs);
      QVERIFY(!RecentEntry(form, 0));
      QVERIFY(!form.menuBar()->findChild<QMenu*>("Recentfiles1")->menuAction()->isEnabled());
      for (const QString& file : files) form.OpenSourceFile(file);
      // The newest first, eight of them.
      QStringList expected;
      for (int i = 10; i >= 3; --i) expected << files[i - 1];
      QCOMPARE(RecentEntries(form), expected);
      QVERIFY(RecentEntry(form, 0)->text().startsWith("&1 "));

      // Opened again from the list, an entry moves to the top; Save as adds its file.
      RecentEntry(form, 4)->trigger();
      QCOMPARE(form.fileName(), files[5]);
      dialogs.files << saved;
      Action(form, "s1")->trigger();
      QCOMPARE(RecentEntries(form).mid(0, 3), (QStringList{saved, files[5], files[9]}));
      QCOMPARE(RecentEntries(form).size(), 8);
    }
    // The next run sees the same list.
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    QCOMPARE(RecentEntries(form).mid(0, 3), (QStringList{saved, files[5], files[9]}));

    // A file gone since: "not found", and its entry goes.
    QVERIFY(QFile::remove(files[9]));
    RecentEntry(form, 2)->trigger();
    QCOMPARE(dialogs.Kinds(), QStringList{"message"});
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Файл не найден"));
    QVERIFY(!RecentEntries(form).contains(files[9]));
    QCOMPARE(RecentEntries(form).size(), 7);
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt"));
  }

  // The options, the layout and the dialogs' folders outlive the window.
  void settingsSurviveARestart() {
    const QString source = MakeFile("src/demo.asm", "\tORG 32768\r\n\tRET\r\n");
    QSize size;
    QList<int> gutterAndEditor;
    QList<int> editorAndLog;
    {
      ScriptedDialogs dialogs;
      TForm1 form(&dialogs);
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      form.resize(800, 600);
      form.Splitter2()->setSizes({120, 600});
      form.Splitter1()->setSizes({400, 150});
      QCoreApplication::processEvents();
      size = form.size();
      gutterAndEditor = form.Splitter2()->sizes();
      editorAndLog = form.Splitter1()->sizes();
      QCOMPARE(gutterAndEditor.value(0), 120);

      dialogs.colours << QColor(0xFF, 0xFF, 0xC0) << QColor(0x00, 0x00, 0xC0);
      dialogs.modalActions << [](QDialog& window) {
        auto& options = static_cast<TForm3&>(window);
        ClickItem(options.ListBox1(), 4);  // 14
        QTest::mouseClick(options.Button3(), Qt::LeftButton);
        QTest::mouseClick(options.Button2(), Qt::LeftButton);
        options.RadioButton1()->setChecked(true);
      };
      Action(form, "Options1")->trigger();
      QCOMPARE(form.Memo2()->font().pointSize(), 14);
      dialogs.files << source;
      Action(form, "Load1")->trigger();
      form.close();
    }

    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), size);
    QCOMPARE(form.Splitter2()->sizes(), gutterAndEditor);
    QCOMPARE(form.Splitter1()->sizes(), editorAndLog);
    QCOMPARE(form.Memo2()->font().pointSize(), 14);
    QCOMPARE(form.Memo3()->font().pointSize(), 14);
    QCOMPARE(form.Form3()->ListBox1()->currentItem()->text(), QStringLiteral("14"));
    QCOMPARE(form.Memo2()->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    QCOMPARE(form.Memo2()->palette().color(QPalette::Text), QColor(0x00, 0x00, 0xC0));
    QVERIFY(form.SnapshotModel48K());
    QCOMPARE(form.Memo2()->tabStopDistance(),
             8 * QFontMetricsF(form.Memo2()->font()).horizontalAdvance(' '));
    Action(form, "Load1")->trigger();
    QCOMPARE(dialogs.shown.value(0).folder, QFileInfo(source).absolutePath());
  }

  // Where each dialog opens, and the name it proposes, with and without a source file.
  void dialogsProposeNameAndFolder_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("name");  // with the source src/demo.asm
    QTest::newRow("Open") << "Load1"
                          << "OpenDialog1"
                          << "";
    QTest::newRow("Save as") << "s1"
                             << "SaveDialog2"
                             << "demo.asm";
    QTest::newRow("Save code") << "Savebytes1"
                               << "SaveDialog1"
                               << "demo.bin";
    QTest::newRow("Save TAP") << "SaveTAP1"
                              << "SaveDialog3"
                              << "demo.tap";
    QTest::newRow("Save SNA") << "SaveSNA1"
                              << "SaveDialog4"
                              << "demo.sna";
    QTest::newRow("Save Z80") << "SaveZ801"
                              << "SaveDialog5"
                              << "demo.z80";
    QTest::newRow("Save listing") << "SaveListing1"
                                  << "SaveDialog6"
                                  << "demo.lst";
    QTest::newRow("Save symbols") << "SaveSymbols1"
                                  << "SaveDialog7"
                                  << "demo.sym";
  }
  void dialogsProposeNameAndFolder() {
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(QString, name);
    const QString source = MakeFile("src/demo.asm");
    const QString elsewhere = MakeFile("elsewhere/x.out");
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    // Without a source: an empty name, first where the dialog starts, then in the folder of
    // the last file it chose.
    dialogs.files << elsewhere;
    Action(form, qPrintable(command))->trigger();
    Action(form, "ToolButton1")->trigger();  // Open and Save as made it the source
    // New emptied the editor, which no compile has seen: the code commands ask first.
    dialogs.questionAnswers << true;
    Action(form, qPrintable(command))->trigger();
    // Save SNA also warns about the empty snapshot; only the dialogs matter here.
    const auto fileDialogs = [&dialogs] {
      QList<ScriptedDialogs::Shown> shown;
      for (const auto& s : dialogs.shown) {
        if (s.kind == "file") shown << s;
      }
      return shown;
    };
    QCOMPARE(fileDialogs().size(), 2);
    QCOMPARE(fileDialogs()[0].text, QString());
    QCOMPARE(fileDialogs()[1].text, QString());
    QCOMPARE(fileDialogs()[1].folder, QFileInfo(elsewhere).absolutePath());

    form.setModified(false);
    form.OpenSourceFile(source);
    dialogs.shown.clear();
    // The code commands ask first, since the source was never compiled.
    dialogs.questionAnswers << true;
    Action(form, qPrintable(command))->trigger();
    QCOMPARE(fileDialogs().size(), 1);
    QCOMPARE(fileDialogs()[0].name, dialog);
    QCOMPARE(fileDialogs()[0].text, name);
    // Open keeps to its own last folder; the others go beside the source.
    QCOMPARE(fileDialogs()[0].folder,
             QFileInfo(name.isEmpty() ? elsewhere : source).absolutePath());
  }

  // Open goes where it last chose a file; before it ever did, beside the source.
  void openStartsBesideTheSourceTheFirstTime() {
    const QString source = MakeFile("src/demo.asm");
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.OpenSourceFile(source);
    Action(form, "Load1")->trigger();
    QCOMPARE(dialogs.shown.value(0).folder, QFileInfo(source).absolutePath());
  }

  // Qt's own dialog, shown twice: the second time a typed name is not appended to the first.
  void typedPathsWorkEveryTime() {
    const QString first = MakeFile("first.asm", "\tNOP\r\n");
    const QString second = MakeFile("sub/second.asm", "\tHALT\r\n");
    TForm1 form;
    QStringList fieldsAtStart;
    QStringList selectedAtStart;
    // Types into the dialog's name field once it shows, as a user would, and presses Enter.
    const auto typeInto = [&](const char* name, const QString& typed) {
      auto* dialog = form.findChild<QFileDialog*>(QLatin1String(name));
      dialog->setOption(QFileDialog::DontUseNativeDialog);
      QTimer::singleShot(0, dialog, [&, dialog, typed] {
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QLineEdit* field = FileNameField(*dialog);
        fieldsAtStart << field->text();
        selectedAtStart << field->selectedText();
        QTest::keyClicks(field, typed);
        // The completer's list would take the Enter key.
        if (field->completer() != nullptr) field->completer()->popup()->hide();
        QTest::keyClick(field, Qt::Key_Return);
      });
      // Should the dialog stay open, the test fails rather than waits for ever.
      QTimer::singleShot(10000, dialog, [dialog] { dialog->reject(); });
    };
    typeInto("OpenDialog1", first);
    Action(form, "Load1")->trigger();
    QCOMPARE(form.fileName(), first);
    typeInto("OpenDialog1", second);
    Action(form, "Load1")->trigger();
    QCOMPARE(form.fileName(), second);
    QCOMPARE(form.Memo2()->toPlainText(), QStringLiteral("\tHALT\n"));

    // Save code proposes a name, selected, so that typing replaces it.
    Action(form, "Compile1")->trigger();
    typeInto("SaveDialog1", "typed");
    Action(form, "Savebytes1")->trigger();
    QVERIFY(QFile::exists(Path("sub/typed.bin")));
    QCOMPARE(fieldsAtStart, (QStringList{"", "", "second.bin"}));
    QCOMPARE(selectedAtStart.value(2), QStringLiteral("second.bin"));
  }
};

QTEST_MAIN(TestUnit1Files)
#include "tst_unit1_files.moc"

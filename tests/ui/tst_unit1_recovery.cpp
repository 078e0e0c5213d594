// Recovery copies through the main window: kept while the editor holds unsaved text, gone when
// it is saved or dropped, and offered back by the next window after a window went without
// either (destroyed without closing, or a workbench killed with SIGKILL: this program, started
// with --edit-and-wait).
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "FileBytes.h"
#include "PrivateSettings.h"
#include "RecoveryStore.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "WindowTest.h"
#include "WorkbenchActions.h"

namespace {

using SaveAnswer = DialogSeam::SaveAnswer;

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

QString EditorText(const TForm1& form) {
  QStringList lines;
  for (QTextBlock b = form.Memo2()->document()->firstBlock(); b.isValid(); b = b.next()) {
    lines << b.text();
  }
  return lines.join(QLatin1Char('\n'));
}

QJsonObject CopyOf(const QString& path) {
  return QJsonDocument::fromJson(ReadBytes(path)).object();
}

// The time a copy was written, as the offer shows it.
QString ShownTime(const QString& copyPath) {
  return QDateTime::fromString(CopyOf(copyPath).value(QStringLiteral("written")).toString(),
                               Qt::ISODateWithMs)
      .toLocalTime()
      .toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString Offer(const QString& file, const QString& time) {
  return QStringLiteral(
             "Найден несохранённый текст (%1), записанный %2.\nВосстановить его?\n\n"
             "Если нет, он будет удалён.")
      .arg(file, time);
}

// The copies in the state folder, whether their workbenches run or not.
QStringList Copies() {
  return QDir(RecoveryStore::DefaultFolder()).entryList({QStringLiteral("*.json")}, QDir::Files);
}

const QString Edited = QStringLiteral("; Рамка\n\tLD A,2\n\tRET ; конец");

// --edit-and-wait STATE: a workbench whose editor holds Edited, unsaved, with recovery copies
// under STATE; says "ready" once its copy is written, then runs until it is killed.
int EditAndWait(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // After the private folders this program takes at start, so the copy goes where the test
  // looks for it.
  qputenv("XDG_STATE_HOME", argv[2]);
  ScriptedDialogs dialogs;
  TForm1 form(&dialogs);
  form.Memo2()->setPlainText(Edited);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!QFile::exists(form.Recovery()->CopyPath())) return;
    poll.stop();
    std::puts("ready");
    std::fflush(stdout);
  });
  poll.start(50);
  return QApplication::exec();
}

// Windows running at once, each with an unsaved text of its own, gone without closing.
void LeaveCopies(const QStringList& texts) {
  ScriptedDialogs dialogs;
  std::vector<std::unique_ptr<TForm1>> windows;
  for (const QString& text : texts) {
    windows.push_back(std::make_unique<TForm1>(&dialogs));
    windows.back()->Memo2()->setPlainText(text);
    QVERIFY(windows.back()->Recovery()->WriteDue());
    // Apart in time, so that newer and older are told apart.
    QTest::qWait(5);
  }
  QVERIFY(dialogs.shown.isEmpty());
}

}  // namespace

Q_DECLARE_METATYPE(DialogSeam::SaveAnswer)

class TestUnit1Recovery : public WindowTest {
  Q_OBJECT

 private slots:
  // Written by itself within a few seconds of an edit, and kept while the text is there.
  void copyKeepsTheUnsavedText() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    const QString copy = form.Recovery()->CopyPath();
    QVERIFY(!form.Recovery()->WriteDue());
    form.Memo2()->setPlainText(Edited);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), 10000);
    QCOMPARE(CopyOf(copy).value(QStringLiteral("text")).toString(), Edited);
    QCOMPARE(CopyOf(copy).value(QStringLiteral("file")).toString(), QString());

    // A close the user cancels, and a Discard followed by a cancelled Open, leave the text,
    // and so its copy.
    dialogs.saveAnswers << SaveAnswer::Cancel << SaveAnswer::Discard;
    form.close();
    Action(form, "Load1")->trigger();
    QCOMPARE(dialogs.Kinds(), (QStringList{"save?", "save?", "file"}));
    QCOMPARE(EditorText(form), Edited);
    QVERIFY(QFile::exists(copy));

    // An empty editor holds nothing to recover.
    form.Memo2()->selectAll();
    form.Memo2()->textCursor().removeSelectedText();
    QVERIFY(form.isModified());
    QVERIFY(!QFile::exists(copy));
    QVERIFY(!form.Recovery()->WriteDue());
  }

  // Every way the text is saved or dropped takes its copy away.
  void copyGoesWithTheText_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<SaveAnswer>("answer");
    QTest::addColumn<QString>("file");
    QTest::newRow("Save") << "Save1" << SaveAnswer::Cancel << "";
    QTest::newRow("Save as") << "s1" << SaveAnswer::Cancel << "other.asm";
    QTest::newRow("toolbar New, saved") << "ToolButton1" << SaveAnswer::Save << "";
    QTest::newRow("toolbar New, discarded") << "ToolButton1" << SaveAnswer::Discard << "";
    QTest::newRow("menu New, discarded") << "New1" << SaveAnswer::Discard << "";
    QTest::newRow("Open, discarded") << "Load1" << SaveAnswer::Discard << "other.asm";
    QTest::newRow("Quit, saved") << "Quit1" << SaveAnswer::Save << "";
    QTest::newRow("Quit, discarded") << "Quit1" << SaveAnswer::Discard << "";
  }
  void copyGoesWithTheText() {
    QFETCH(QString, command);
    QFETCH(SaveAnswer, answer);
    QFETCH(QString, file);
    WriteBytes(Path("demo.asm"), "\tNOP\r\n");
    WriteBytes(Path("other.asm"), "\tHALT\r\n");
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    dialogs.files << Path("demo.asm");
    Action(form, "Load1")->trigger();
    QVERIFY(!form.Recovery()->WriteDue());
    form.Memo2()->appendPlainText(QStringLiteral("\tRET"));
    QVERIFY(form.Recovery()->WriteDue());
    const QString copy = form.Recovery()->CopyPath();
    QVERIFY(QFile::exists(copy));

    dialogs.saveAnswers << answer;
    if (!file.isEmpty()) dialogs.files << Path(file);
    Action(form, qPrintable(command))->trigger();
    QVERIFY(!QFile::exists(copy));
    QVERIFY(!form.Recovery()->WriteDue());
    QVERIFY(Copies().isEmpty());
  }

  // A window gone without closing leaves its copy; the next window offers it, saying which file
  // and when, and restores it or throws it away. Either way it is offered once.
  void crashedTextIsOfferedBack_data() {
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("restore");
    QTest::newRow("no file, restored") << false << true;
    QTest::newRow("no file, declined") << false << false;
    QTest::newRow("Cyrillic file name, restored") << true << true;
    QTest::newRow("Cyrillic file name, declined") << true << false;
  }
  void crashedTextIsOfferedBack() {
    QFETCH(bool, withFile);
    QFETCH(bool, restore);
    // UTF-8 on disk, so Save after a restore must keep to it.
    const QString source = Path(QStringLiteral("Рамка ё.asm"));
    WriteBytes(source, QStringLiteral("; Рамка\r\n\tLD A,2").toUtf8());
    QString copy;
    {
      ScriptedDialogs dialogs;
      TForm1 gone(&dialogs);
      if (withFile) {
        dialogs.files << source;
        Action(gone, "Load1")->trigger();
        QCOMPARE(gone.fileName(), source);
      } else {
        gone.Memo2()->setPlainText(QStringLiteral("; Рамка\n\tLD A,2"));
      }
      gone.Memo2()->appendPlainText(QStringLiteral("\tRET ; конец"));
      QCOMPARE(EditorText(gone), Edited);
      QVERIFY(gone.Recovery()->WriteDue());
      copy = gone.Recovery()->CopyPath();
    }
    QVERIFY(QFile::exists(copy));
    const QString shownTime = ShownTime(copy);

    ScriptedDialogs dialogs;
    dialogs.questionAnswers << restore;
    TForm1 form(&dialogs);
    QCOMPARE(dialogs.KindsAndNames(), QStringList{"question:Восстановление"});
    QCOMPARE(dialogs.shown[0].text,
             Offer(withFile ? QDir::toNativeSeparators(source) : QStringLiteral("без файла"),
                   shownTime));
    QVERIFY(!QFile::exists(copy));
    if (restore) {
      QCOMPARE(EditorText(form), Edited);
      QCOMPARE(form.Memo3()->gutterLineCount(), 3);
      QCOMPARE(form.fileName(), withFile ? source : QString());
      QVERIFY(form.isModified());
      QCOMPARE(form.windowTitle(),
               withFile ? QStringLiteral("ZX-Mirt[Рамка ё.asm]*") : QStringLiteral("ZX-Mirt*"));
      // The restored text has a copy of its own at once.
      QCOMPARE(CopyOf(form.Recovery()->CopyPath()).value(QStringLiteral("text")).toString(),
               Edited);
      if (withFile) {
        Action(form, "Save1")->trigger();
        QCOMPARE(ReadBytes(source),
                 QStringLiteral("; Рамка\r\n\tLD A,2\r\n\tRET ; конец").toUtf8());
        QVERIFY(Copies().isEmpty());
      }
    } else {
      QCOMPARE(EditorText(form), QString());
      QVERIFY(!form.isModified());
      QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt"));
      QVERIFY(Copies().isEmpty());
    }
    ScriptedDialogs later;
    TForm1 next(&later);
    QVERIFY(later.shown.isEmpty());
  }

  // zxmirt FILE after a crash: FILE is opened first and the copy offered after, so restoring it
  // replaces a file just read, whatever file the copy belongs to; no question follows whose
  // answer could throw the restored text away, and its copy lasts until the text is saved or
  // knowingly discarded.
  void startFileComesBeforeTheOffer_data() {
    QTest::addColumn<QString>("copyOf");  // the file the copy belongs to; empty: none
    QTest::addColumn<bool>("restore");
    QTest::newRow("the same file, restored") << "rec.asm" << true;
    QTest::newRow("the same file, declined") << "rec.asm" << false;
    QTest::newRow("another file, restored") << "other.asm" << true;
    QTest::newRow("another file, declined") << "other.asm" << false;
    QTest::newRow("no file, restored") << "" << true;
  }
  void startFileComesBeforeTheOffer() {
    QFETCH(QString, copyOf);
    QFETCH(bool, restore);
    WriteBytes(Path("rec.asm"), "; on disk\r\n");
    WriteBytes(Path("other.asm"), "; other\r\n");
    const QString copyFile = copyOf.isEmpty() ? QString() : Path(copyOf);
    {
      ScriptedDialogs dialogs;
      TForm1 gone(&dialogs, nullptr, nullptr, copyFile);
      gone.Memo2()->setPlainText(Edited);
      QVERIFY(gone.Recovery()->WriteDue());
    }
    ScriptedDialogs dialogs;
    dialogs.questionAnswers << restore;
    dialogs.saveAnswers << SaveAnswer::Discard;
    TForm1 form(&dialogs, nullptr, nullptr, Path("rec.asm"));
    QCOMPARE(dialogs.KindsAndNames(), QStringList{"question:Восстановление"});
    QCOMPARE(ReadBytes(Path("rec.asm")), QByteArray("; on disk\r\n"));
    if (!restore) {
      QCOMPARE(EditorText(form), QStringLiteral("; on disk\n"));
      QCOMPARE(form.fileName(), Path("rec.asm"));
      QVERIFY(!form.isModified());
      QVERIFY(Copies().isEmpty());
      return;
    }
    QCOMPARE(EditorText(form), Edited);
    QCOMPARE(form.fileName(), copyFile);
    QVERIFY(form.isModified());
    QCOMPARE(CopyOf(form.Recovery()->CopyPath()).value(QStringLiteral("text")).toString(), Edited);
    QCOMPARE(Copies().size(), 1);
    // Only a close the user answers drops it.
    dialogs.saveAnswers = {SaveAnswer::Cancel};
    QVERIFY(!form.close());
    QCOMPARE(Copies().size(), 1);
    if (!copyFile.isEmpty()) {
      Action(form, "Save1")->trigger();
      // Windows-1251, as the file was.
      QCOMPARE(ReadBytes(copyFile),
               QByteArray("; \xD0\xE0\xEC\xEA\xE0\r\n\tLD A,2\r\n\tRET ; \xEA\xEE\xED\xE5\xF6"));
      QVERIFY(Copies().isEmpty());
    }
  }

  // Two windows at once: neither is offered the other's copy while it runs, and the one left
  // after the other crashed is offered that copy alone.
  void copiesOfRunningWindowsAreNotOffered() {
    ScriptedDialogs dialogs;
    auto first = std::make_unique<TForm1>(&dialogs);
    TForm1 second(&dialogs);
    first->Memo2()->setPlainText(QStringLiteral("\tNOP ; first"));
    second.Memo2()->setPlainText(QStringLiteral("\tNOP ; second"));
    QVERIFY(first->Recovery()->WriteDue());
    QVERIFY(second.Recovery()->WriteDue());
    QVERIFY(first->Recovery()->CopyPath() != second.Recovery()->CopyPath());
    {
      TForm1 third(&dialogs);
      QVERIFY(dialogs.shown.isEmpty());
    }

    first.reset();
    dialogs.questionAnswers << true;
    TForm1 fourth(&dialogs);
    QCOMPARE(dialogs.Kinds(), QStringList{"question"});
    QCOMPARE(EditorText(fourth), QStringLiteral("\tNOP ; first"));
    QCOMPARE(EditorText(second), QStringLiteral("\tNOP ; second"));
    QVERIFY(QFile::exists(second.Recovery()->CopyPath()));
  }

  // The newest copy is offered first; once one is restored, the others wait for a later start.
  void newestFirstAndOneRestored() {
    const QStringList texts{QStringLiteral("\tNOP ; older"), QStringLiteral("\tNOP ; newer")};
    LeaveCopies(texts);
    ScriptedDialogs dialogs;
    dialogs.questionAnswers << false << true;
    {
      TForm1 form(&dialogs);
      QCOMPARE(dialogs.Kinds(), (QStringList{"question", "question"}));
      QCOMPARE(EditorText(form), texts[0]);
      QCOMPARE(Copies().size(), 1);  // its own
    }

    // The same two again, the newer restored: the older is not asked about now, but later.
    UseFreshSettings();
    LeaveCopies(texts);
    dialogs.shown.clear();
    dialogs.questionAnswers = {true};
    auto form = std::make_unique<TForm1>(&dialogs);
    QCOMPARE(dialogs.Kinds(), QStringList{"question"});
    QCOMPARE(EditorText(*form), texts[1]);
    dialogs.saveAnswers << SaveAnswer::Discard;
    form->close();
    form.reset();
    dialogs.shown.clear();
    dialogs.questionAnswers = {true};
    TForm1 later(&dialogs);
    QCOMPARE(dialogs.Kinds(), QStringList{"question"});
    QCOMPARE(EditorText(later), texts[0]);
  }

  // A workbench killed outright: its copy is not offered while it runs, and is after.
  void killedWorkbenchIsOfferedBack() {
    QProcess killed;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The killed program's own temporary folders end inside this test's.
    QDir().mkpath(Path("tmp"));
    environment.insert(QStringLiteral("TMPDIR"), Path("tmp"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    killed.setProcessEnvironment(environment);
    killed.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--edit-and-wait"), qEnvironmentVariable("XDG_STATE_HOME")});
    QVERIFY(killed.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(killed.canReadLine() || killed.state() == QProcess::NotRunning, 20000);
    QCOMPARE(killed.readLine().trimmed(), QByteArray("ready"));
    QCOMPARE(Copies().size(), 1);
    {
      ScriptedDialogs dialogs;
      TForm1 meanwhile(&dialogs);
      QVERIFY(dialogs.shown.isEmpty());
    }

    killed.kill();
    QVERIFY(killed.waitForFinished());
    QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
    ScriptedDialogs dialogs;
    dialogs.questionAnswers << true;
    TForm1 form(&dialogs);
    QCOMPARE(dialogs.KindsAndNames(), QStringList{"question:Восстановление"});
    QCOMPARE(EditorText(form), Edited);
    QVERIFY(form.isModified());
  }
};

int main(int argc, char* argv[]) {
  if (argc == 3 && std::string_view(argv[1]) == "--edit-and-wait") return EditAndWait(argc, argv);
  QApplication application(argc, argv);
  TestUnit1Recovery test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_unit1_recovery.moc"

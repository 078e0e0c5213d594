// Recovery copies: when they are written and removed, which are offered after a workbench went
// without saving, and that no two workbenches take each other's copy. One case kills real
// processes (this program, started with --left-copy or --left-lock) with SIGKILL.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>
#include <string_view>

#include "RecoveryStore.h"

namespace {

// Stands in for the editor: what the store is given when a copy is due.
struct EditorState {
  RecoveryText now;
  std::function<RecoveryText()> Content() {
    return [this] { return now; };
  }
};

QDateTime WrittenTime(const QString& copyPath) {
  QFile file(copyPath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QDateTime::fromString(
      QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("written")).toString(),
      Qt::ISODateWithMs);
}

QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Long enough that a busy machine does not let it pass between two steps of a test.
constexpr int Interval = 400;

const RecoveryText Source{QStringLiteral("/home/user/border.asm"),
                          QStringLiteral("\tORG 32768\n\tLD A,2\n\tOUT (254),A\n\tRET")};

// --left-copy FOLDER: keeps a copy of Source in FOLDER, says "ready" and waits to be killed.
// --left-lock FOLDER: the same without writing the copy.
int RunAndWait(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  RecoveryStore store([] { return Source; }, QString::fromLocal8Bit(argv[2]));
  store.TextChanged();
  if (std::string_view(argv[1]) == "--left-copy" && !store.WriteDue()) return 1;
  std::puts("ready");
  std::fflush(stdout);
  return QCoreApplication::exec();
}

}  // namespace

class RecoveryStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(folder_.isValid()); }

  void cleanup() {
    QDir(folder_.path()).removeRecursively();
    QDir().mkpath(folder_.path());
  }

  void writesACopyWithinTheIntervalAndOnlyThen() {
    EditorState editor{Source};
    RecoveryStore store(editor.Content(), folder_.path(), Interval);
    store.TextChanged();
    QVERIFY(!QFile::exists(store.CopyPath()));
    QTRY_VERIFY(QFile::exists(store.CopyPath()));
    const QDateTime first = WrittenTime(store.CopyPath());
    QVERIFY(first.isValid());

    // A change back to the text already kept writes nothing.
    store.TextChanged();
    QTest::qWait(Interval + 200);
    QCOMPARE(WrittenTime(store.CopyPath()), first);

    // Changes in quick succession: one copy at the end of the interval, not one per change.
    editor.now.text += QStringLiteral("\n\tNOP");
    store.TextChanged();
    QTest::qWait(5);
    editor.now.text += QStringLiteral("\n\tNOP");
    store.TextChanged();
    QCOMPARE(WrittenTime(store.CopyPath()), first);
    QTRY_VERIFY(WrittenTime(store.CopyPath()) != first);
    const QDateTime second = WrittenTime(store.CopyPath());
    QTest::qWait(Interval + 200);
    QCOMPARE(WrittenTime(store.CopyPath()), second);
  }

  // Typing that never pauses is still kept, once per interval.
  void keepsCopyingWhileTypingGoesOn() {
    EditorState editor{Source};
    RecoveryStore store(editor.Content(), folder_.path(), Interval);
    QElapsedTimer typing;
    typing.start();
    QDateTime last;
    int copies = 0;
    while (typing.elapsed() < 3 * Interval) {
      editor.now.text += QLatin1Char('x');
      store.TextChanged();
      QTest::qWait(20);
      const QDateTime written = WrittenTime(store.CopyPath());
      if (written != last) ++copies;
      last = written;
    }
    QVERIFY2(copies >= 2, qPrintable(QString::number(copies)));
    QVERIFY2(copies <= 4, qPrintable(QString::number(copies)));
  }

  void forgetRemovesTheCopy() {
    EditorState editor{Source};
    RecoveryStore store(editor.Content(), folder_.path());
    store.TextChanged();
    QVERIFY(store.WriteDue());
    store.Forget();
    QVERIFY(!QFile::exists(store.CopyPath()));
    // Nor is it written later by a change that came before the save.
    QTest::qWait(50);
    QVERIFY(!store.WriteDue());
    QVERIFY(!QFile::exists(store.CopyPath()));
    // The next change keeps a copy again, the same text too.
    store.TextChanged();
    QVERIFY(store.WriteDue());
  }

  // A store that goes without Forget is a workbench gone without saving: its copy is offered
  // to the next, and to no store while it still runs.
  void offersTheCopyOfAWorkbenchThatWentOnly() {
    EditorState editor{Source};
    auto gone = std::make_unique<RecoveryStore>(editor.Content(), folder_.path());
    gone->TextChanged();
    QVERIFY(gone->WriteDue());
    RecoveryStore next([] { return RecoveryText{}; }, folder_.path());
    QVERIFY(next.ClaimLeftCopies().isEmpty());

    const QDateTime written = WrittenTime(gone->CopyPath());
    gone.reset();
    const QList<RecoveryCopy> copies = next.ClaimLeftCopies();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().content.fileName, Source.fileName);
    QCOMPARE(copies.first().content.text, Source.text);
    QCOMPARE(copies.first().written, written);
  }

  // Two workbenches started after a crash: the first to look claims the copy, the other never
  // sees it; discarded, it is gone for good.
  void twoWorkbenchesNeverTakeTheSameCopy() {
    EditorState editor{Source};
    auto gone = std::make_unique<RecoveryStore>(editor.Content(), folder_.path());
    gone->TextChanged();
    QVERIFY(gone->WriteDue());
    gone.reset();

    RecoveryStore first([] { return RecoveryText{}; }, folder_.path());
    RecoveryStore second([] { return RecoveryText{}; }, folder_.path());
    const QList<RecoveryCopy> claimed = first.ClaimLeftCopies();
    QCOMPARE(claimed.size(), 1);
    QVERIFY(second.ClaimLeftCopies().isEmpty());
    // Each keeps its own copy apart from the other's.
    EditorState other{{QString(), QStringLiteral("\tHALT")}};
    RecoveryStore third(other.Content(), folder_.path());
    third.TextChanged();
    QVERIFY(third.WriteDue());
    QVERIFY(second.ClaimLeftCopies().isEmpty());
    QVERIFY(first.ClaimLeftCopies().isEmpty());

    first.Discard(claimed.first());
    QVERIFY(second.ClaimLeftCopies().isEmpty());
    RecoveryStore later([] { return RecoveryText{}; }, folder_.path());
    QVERIFY(later.ClaimLeftCopies().isEmpty());
  }

  // Declined or left alone, a claimed copy is offered again once its claimer has gone.
  void aClaimEndsWithItsStore() {
    EditorState editor{Source};
    auto gone = std::make_unique<RecoveryStore>(editor.Content(), folder_.path());
    gone->TextChanged();
    QVERIFY(gone->WriteDue());
    gone.reset();
    auto claimer = std::make_unique<RecoveryStore>(editor.Content(), folder_.path());
    QCOMPARE(claimer->ClaimLeftCopies().size(), 1);
    claimer.reset();
    RecoveryStore next([] { return RecoveryText{}; }, folder_.path());
    QCOMPARE(next.ClaimLeftCopies().size(), 1);
  }

  void newestCopyComesFirst() {
    for (const char* text : {"\tNOP", "\tRET"}) {
      EditorState editor{{QString(), QString::fromLatin1(text)}};
      RecoveryStore gone(editor.Content(), folder_.path());
      gone.TextChanged();
      QVERIFY(gone.WriteDue());
      QTest::qWait(5);
    }
    RecoveryStore next([] { return RecoveryText{}; }, folder_.path());
    const QList<RecoveryCopy> copies = next.ClaimLeftCopies();
    QCOMPARE(copies.size(), 2);
    QCOMPARE(copies[0].content.text, QStringLiteral("\tRET"));
    QCOMPARE(copies[1].content.text, QStringLiteral("\tNOP"));
  }

  void keepsNonAsciiNamesAndText() {
    const QString folder = folder_.path() + QStringLiteral("/Состояние ё");
    const RecoveryText cyrillic{QStringLiteral("/home/пользователь/рамка ✓.asm"),
                                QStringLiteral("\tLD A,\"Ж\" ; буква \U0001F600")};
    EditorState editor{cyrillic};
    auto gone = std::make_unique<RecoveryStore>(editor.Content(), folder);
    gone->TextChanged();
    QVERIFY(gone->WriteDue());
    gone.reset();
    RecoveryStore next([] { return RecoveryText{}; }, folder);
    const QList<RecoveryCopy> copies = next.ClaimLeftCopies();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().content.fileName, cyrillic.fileName);
    QCOMPARE(copies.first().content.text, cyrillic.text);
  }

  // A copy that cannot be read is never offered, and is cleared away.
  void clearsAwayAnUnreadableCopy() {
    QFile broken(folder_.filePath(QStringLiteral("broken.json")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{\"text\": ");
    broken.close();
    RecoveryStore next([] { return RecoveryText{}; }, folder_.path());
    QVERIFY(next.ClaimLeftCopies().isEmpty());
    QVERIFY(!broken.exists());
  }

  // Workbenches killed outright, one after it kept a copy and one before: the copy is not
  // offered while its workbench runs and is after, and the other's lock is cleared away.
  void offersTheCopyOfAKilledProcess() {
    QProcess withCopy;
    QProcess withoutCopy;
    for (QProcess* child : {&withCopy, &withoutCopy}) {
      const QString mode =
          child == &withCopy ? QStringLiteral("--left-copy") : QStringLiteral("--left-lock");
      child->start(QCoreApplication::applicationFilePath(), {mode, folder_.path()});
      QVERIFY(child->waitForStarted());
      QTRY_VERIFY_WITH_TIMEOUT(child->canReadLine() || child->state() == QProcess::NotRunning,
                               10000);
      QCOMPARE(child->readLine().trimmed(), QByteArray("ready"));
    }
    QCOMPARE(FilesIn(folder_.path()).size(), 3);

    RecoveryStore next([] { return RecoveryText{}; }, folder_.path());
    QVERIFY(next.ClaimLeftCopies().isEmpty());
    QCOMPARE(FilesIn(folder_.path()).size(), 4);
    for (QProcess* child : {&withCopy, &withoutCopy}) {
      child->kill();
      QVERIFY(child->waitForFinished());
    }
    const QList<RecoveryCopy> copies = next.ClaimLeftCopies();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().content.text, Source.text);
    // The copy and its lock, now held by `next`, and next's own lock.
    QCOMPARE(FilesIn(folder_.path()).size(), 3);
  }

  void defaultFolderFollowsXdg() {
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/var/state-here");
    QCOMPARE(RecoveryStore::DefaultFolder(), QStringLiteral("/var/state-here/ZX-Mirt/recovery"));
    qputenv("XDG_STATE_HOME", "relative/ignored");
    QCOMPARE(RecoveryStore::DefaultFolder(),
             QDir::homePath() + QStringLiteral("/.local/state/ZX-Mirt/recovery"));
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(RecoveryStore::DefaultFolder(),
             QDir::homePath() + QStringLiteral("/.local/state/ZX-Mirt/recovery"));
    if (!saved.isNull()) qputenv("XDG_STATE_HOME", saved);
  }

 private:
  QTemporaryDir folder_;
};

int main(int argc, char* argv[]) {
  if (argc == 3 && std::string_view(argv[1]).starts_with("--left-")) return RunAndWait(argc, argv);
  QCoreApplication application(argc, argv);
  RecoveryStoreTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery_store.moc"

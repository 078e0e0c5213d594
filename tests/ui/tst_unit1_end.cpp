// How a workbench ends when it does not close: SIGTERM and SIGHUP end it as a close answered
// "keep the recovery copy", with no dialog; the emulator Run started dies with it even after
// SIGKILL; and the temporary folder a killed workbench left is removed by the next one. The
// workbenches are this program, started again with --run-and-wait, with a stand-in emulator
// (StandInEmulator.h) that ignores SIGTERM as Fuse can.
#include <signal.h>
#include <sys/stat.h>
#include <utime.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string_view>

#include "EndSignals.h"
#include "FileBytes.h"
#include "PrivateSettings.h"
#include "RecoveryStore.h"
#include "ScriptedDialogs.h"
#include "StandInEmulator.h"
#include "Unit1.h"
#include "WorkbenchActions.h"

namespace {

const QString Edited = QStringLiteral("\tORG 32768\n\tLD A,2\n\tOUT (254),A\n\tRET ; конец");
const QStringList AllRoms = {"48.rom", "128-0.rom", "128-1.rom", "opense.rom", "opense-stub.rom"};

// Running, not a zombie: a stand-in whose workbench is gone is nobody's child to reap.
bool IsRunning(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray line = stat.readAll();
  const qsizetype end = line.lastIndexOf(')');
  return end >= 0 && end + 2 < line.size() && line[end + 2] != 'Z' && line[end + 2] != 'X';
}

QStringList Copies() {
  return QDir(RecoveryStore::DefaultFolder()).entryList({QStringLiteral("*.json")}, QDir::Files);
}

// --run-and-wait STATE STAND-IN [--question]: a workbench with the real end signals, its editor
// holding Edited unsaved, that runs it in the stand-in found in STAND-IN and keeps its recovery
// copies under STATE. Says "ready" once the copy is written and the emulator runs (with
// --question: once the real unsaved-changes question of a close is open too); at its end it
// prints the dialogs it showed.
int RunAndWait(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // After the private folders this program takes at start, so the copy goes where the test
  // looks for it.
  qputenv("XDG_STATE_HOME", argv[2]);
  const QDir standIn(QString::fromLocal8Bit(argv[3]));
  const bool question = argc > 4 && std::string_view(argv[4]) == "--question";
  EndSignals::Instance().Catch();
  ScriptedDialogs dialogs;
  TForm1 form(question ? nullptr : &dialogs, nullptr,
              std::make_unique<EmulatorRun>(standIn.filePath("roms"),
                                            QStringList{standIn.filePath("bin")}));
  form.show();
  form.Memo2()->setPlainText(Edited);
  Action(form, "Run1")->trigger();
  QTimer poll;
  bool closing = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const bool running = !QDir(standIn.filePath("runs")).entryList({"*.run"}).isEmpty();
    if (!running || !QFile::exists(form.Recovery()->CopyPath())) return;
    if (question && !closing) {
      closing = true;
      QTimer::singleShot(0, &form, [&form] { form.close(); });
      return;
    }
    if (question && qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) == nullptr) {
      return;
    }
    poll.stop();
    std::puts("ready");
    std::fflush(stdout);
  });
  poll.start(50);
  const int code = QApplication::exec();
  std::printf("shown: %s\n", qPrintable(dialogs.Kinds().join(QLatin1Char(','))));
  return code;
}

}  // namespace

class TestUnit1End : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<StandInEmulator> emulator_;
  std::unique_ptr<QProcess> workbench_;
  QString Tmp() const { return dir_->filePath("tmp"); }

  // A workbench running Edited in the stand-in, its temporary folders in Tmp().
  void StartWorkbench(bool question = false) {
    workbench_ = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), Tmp());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    workbench_->setProcessEnvironment(environment);
    QStringList arguments = {QStringLiteral("--run-and-wait"),
                             qEnvironmentVariable("XDG_STATE_HOME"), emulator_->Path()};
    if (question) arguments << QStringLiteral("--question");
    workbench_->start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(workbench_->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        workbench_->canReadLine() || workbench_->state() == QProcess::NotRunning, 20000);
    QCOMPARE(workbench_->readLine().trimmed(), QByteArray("ready"));
    QCOMPARE(emulator_->Pids().size(), 1);
    QVERIFY(IsRunning(emulator_->Pids().first()));
  }
  // The emulator's temporary folder, where its snapshot is.
  QString EmulatorFolder() const {
    return QFileInfo(emulator_->Runs().value(0).value(emulator_->Runs().value(0).size() - 1))
        .absolutePath();
  }

 private slots:
  void init() {
    UseFreshSettings();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir().mkpath(Tmp()));
    emulator_ = std::make_unique<StandInEmulator>();
    QVERIFY(emulator_->IsValid());
    emulator_->InstallRoms(AllRoms);
    emulator_->Install("fuse-sdl", {0, true, false, {}});
  }
  void cleanup() {
    if (workbench_ != nullptr && workbench_->state() != QProcess::NotRunning) {
      workbench_->kill();
      workbench_->waitForFinished();
    }
    workbench_.reset();
    for (const qint64 pid : emulator_->Pids()) kill(static_cast<pid_t>(pid), SIGKILL);
    emulator_.reset();
    dir_.reset();
  }

  // As a close answered "keep the recovery copy": no dialog, a normal exit, the emulator ended
  // and its folder gone, and the text offered at the next start. A question open at the time
  // is left unanswered, and so drops nothing.
  void endSignalsEndAsAClose_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("question");
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    QTest::newRow("SIGTERM with the save question open") << int(SIGTERM) << true;
  }
  void endSignalsEndAsAClose() {
    QFETCH(int, signal);
    QFETCH(bool, question);
    StartWorkbench(question);
    if (QTest::currentTestFailed()) return;
    const qint64 emulator = emulator_->Pids().first();
    const QString folder = EmulatorFolder();
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(folder.startsWith(Tmp() + QStringLiteral("/ZX-Mirt-")));

    QCOMPARE(kill(static_cast<pid_t>(workbench_->processId()), signal), 0);
    QVERIFY(workbench_->waitForFinished(15000));
    QCOMPARE(workbench_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(workbench_->exitCode(), 0);
    QCOMPARE(workbench_->readAll().trimmed(), QByteArray("shown:"));
    QVERIFY(!IsRunning(emulator));
    QVERIFY(!QFileInfo::exists(folder));

    QCOMPARE(Copies().size(), 1);
    ScriptedDialogs dialogs;
    dialogs.questionAnswers << true;
    TForm1 next(&dialogs);
    QCOMPARE(dialogs.KindsAndNames(), QStringList{"question:Восстановление"});
    QCOMPARE(next.Memo2()->toPlainText(), Edited);
  }

  // SIGKILL leaves no time for anything: the emulator dies by the parent-death signal, and the
  // folder the workbench left is removed by the next launcher, which keeps the folders of
  // launchers still running.
  void killedWorkbenchLeavesNoEmulatorAndNoFolder() {
    StartWorkbench();
    if (QTest::currentTestFailed()) return;
    const qint64 emulator = emulator_->Pids().first();
    const QString left = EmulatorFolder();
    workbench_->kill();
    QVERIFY(workbench_->waitForFinished());
    QCOMPARE(workbench_->exitStatus(), QProcess::CrashExit);
    QTRY_VERIFY_WITH_TIMEOUT(!IsRunning(emulator), 5000);
    QVERIFY(QFileInfo(left).isDir());

    const bool tmpSet = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(Tmp()));
    // A launcher still running, with a folder of its own.
    StandInEmulator second;
    second.InstallRoms(AllRoms);
    second.Install("fuse-sdl", {});
    std::unique_ptr<EmulatorRun> running = second.Launcher();
    QCOMPARE(running->Start({1, 2, 3}, false, {}), QString());
    QTRY_COMPARE(second.Runs().size(), 1);
    const QString kept = QFileInfo(second.Runs().first().last()).absolutePath();
    QVERIFY(kept != left);
    // Left by an older workbench, which had no lock: removed once it is old enough that no
    // launcher can be still about to lock it.
    const QString old = Tmp() + QStringLiteral("/ZX-Mirt-aaaaaa");
    const QString young = Tmp() + QStringLiteral("/ZX-Mirt-bbbbbb");
    const QString other = Tmp() + QStringLiteral("/ZX-Mirt-notours");
    for (const QString& folder : {old, young, other}) QVERIFY(QDir().mkpath(folder));
    WriteFile(old + QStringLiteral("/run.z80"), "Z80");
    const utimbuf longAgo{1000000000, 1000000000};
    QCOMPARE(utime(QFile::encodeName(old).constData(), &longAgo), 0);

    const auto next = std::make_unique<EmulatorRun>();
    if (tmpSet) {
      qputenv("TMPDIR", tmp);
    } else {
      qunsetenv("TMPDIR");
    }
    QVERIFY(!QFileInfo::exists(left));
    QVERIFY(!QFileInfo::exists(old));
    QVERIFY(QFileInfo(kept).isDir());
    QVERIFY(QFileInfo(young).isDir());
    QVERIFY(QFileInfo(other).isDir());
  }
};

int main(int argc, char* argv[]) {
  if (argc >= 4 && std::string_view(argv[1]) == "--run-and-wait") return RunAndWait(argc, argv);
  QApplication application(argc, argv);
  TestUnit1End test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_unit1_end.moc"

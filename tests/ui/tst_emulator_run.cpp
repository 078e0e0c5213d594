// The emulator launcher with a stand-in emulator: a shell script that records its name and
// arguments, prints a chosen complaint, and exits with a chosen status or stays running,
// deaf to SIGTERM as Fuse can be.
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <memory>

#include "EmulatorRun.h"

namespace {

const std::vector<std::uint8_t> kSnapshot = {0x5A, 0x38, 0x30, 0x00, 0xFF};

struct StandIn {
  int status = 0;
  bool stays = false;  // runs until killed, ignoring SIGTERM
  bool crashes = false;
  QByteArray complaint;
};

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

bool IsAlive(qint64 pid) { return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

}  // namespace

class EmulatorRunTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void argumentListNamesMachineRomsExtrasAndSnapshot_data();
  void argumentListNamesMachineRomsExtrasAndSnapshot();
  void defaultProgramIsTheFirstFound();
  void missingEmulatorNamesThePackages();
  void missingRomsAreReportedAndNothingStarts();
  void earlyFailureIsLoggedWithWhatItPrinted();
  void programThatCannotStartIsLogged();
  void laterOrCleanExitsAreNotFailures();
  void secondStartEndsTheFirst();
  void endingTheLauncherEndsTheEmulatorAndRemovesItsFolder();

 private:
  QString Bin() const { return dir_->filePath("bin"); }
  QString Roms() const { return dir_->filePath("roms"); }
  void InstallStandIn(const QString& name, const StandIn& standIn);
  void InstallRoms(const QStringList& names);
  // The recorded runs: for each, the program's name and then its arguments.
  QList<QStringList> Runs() const;
  QList<qint64> Pids() const;
  EmulatorSettings Settings(const QString& arguments = {}) const { return {{}, arguments}; }

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<EmulatorRun> run_;
};

void EmulatorRunTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  QVERIFY(QDir(dir_->path()).mkpath("bin"));
  QVERIFY(QDir(dir_->path()).mkpath("roms"));
  QVERIFY(QDir(dir_->path()).mkpath("runs"));
  run_ = std::make_unique<EmulatorRun>(Roms(), QStringList{Bin()});
}

void EmulatorRunTest::cleanup() {
  run_.reset();
  dir_.reset();
}

void EmulatorRunTest::InstallStandIn(const QString& name, const StandIn& standIn) {
  const QString runs = dir_->filePath("runs");
  QByteArray script = "#!/bin/sh\n";
  // Written beside and renamed, so the test never reads half a record.
  const QByteArray record = "'" + runs.toUtf8() + "'/$$";
  script += "{ basename \"$0\"; printf '%s\\n' \"$@\"; } > " + record + ".tmp\n";
  script += "mv " + record + ".tmp " + record + ".run\n";
  if (!standIn.complaint.isEmpty()) {
    script += "cat >&2 <<'END'\n" + standIn.complaint + "\nEND\n";
  }
  if (standIn.stays) script += "trap '' TERM\nexec sleep 60\n";
  if (standIn.crashes) script += "kill -SEGV $$\n";
  script += "exit " + QByteArray::number(standIn.status) + "\n";
  const QString path = QDir(Bin()).filePath(name);
  WriteFile(path, script);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void EmulatorRunTest::InstallRoms(const QStringList& names) {
  for (const QString& name : names) WriteFile(QDir(Roms()).filePath(name), "ROM");
}

QList<QStringList> EmulatorRunTest::Runs() const {
  QList<QStringList> runs;
  const QDir folder(dir_->filePath("runs"));
  for (const QString& name :
       folder.entryList({"*.run"}, QDir::Files, QDir::Time | QDir::Reversed)) {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    lines.removeLast();
    runs << lines;
  }
  return runs;
}

QList<qint64> EmulatorRunTest::Pids() const {
  QList<qint64> pids;
  for (const QString& name : QDir(dir_->filePath("runs")).entryList({"*.run"}, QDir::Files)) {
    pids << name.chopped(4).toLongLong();
  }
  return pids;
}

void EmulatorRunTest::argumentListNamesMachineRomsExtrasAndSnapshot_data() {
  QTest::addColumn<bool>("model48K");
  QTest::addColumn<QStringList>("installed");
  QTest::addColumn<QStringList>("romArguments");  // file names in the ROM folder
  const QStringList all = {"48.rom", "128-0.rom", "128-1.rom", "opense.rom", "opense-stub.rom"};
  const QStringList openSE = {"opense.rom", "opense-stub.rom"};
  QTest::newRow("48K, original ROMs") << true << all << QStringList{"--rom-48", "48.rom"};
  QTest::newRow("128K, original ROMs")
      << false << all << QStringList{"--rom-128-0", "128-0.rom", "--rom-128-1", "128-1.rom"};
  QTest::newRow("48K, OpenSE") << true << openSE << QStringList{"--rom-48", "opense.rom"};
  QTest::newRow("128K, OpenSE") << false << openSE
                                << QStringList{"--rom-128-0", "opense-stub.rom", "--rom-128-1",
                                               "opense.rom"};
  // The 128K's original ROMs incomplete: all of the model's ROMs come from OpenSE.
  QTest::newRow("128K, one original ROM")
      << false << QStringList{"128-1.rom", "opense.rom", "opense-stub.rom"}
      << QStringList{"--rom-128-0", "opense-stub.rom", "--rom-128-1", "opense.rom"};
}

void EmulatorRunTest::argumentListNamesMachineRomsExtrasAndSnapshot() {
  QFETCH(bool, model48K);
  QFETCH(QStringList, installed);
  QFETCH(QStringList, romArguments);
  InstallStandIn("fuse-sdl", {});
  InstallRoms(installed);
  QCOMPARE(run_->Start(kSnapshot, model48K, Settings("--no-sound --speed=200 \"two words\"")),
           QString());
  QTRY_COMPARE(Runs().size(), 1);
  const QStringList run = Runs().first();

  QStringList expected = {"fuse-sdl", "--machine", model48K ? "48" : "128"};
  for (int i = 0; i < romArguments.size(); i += 2) {
    expected << romArguments[i] << QDir(Roms()).filePath(romArguments[i + 1]);
  }
  expected << "--no-sound"
           << "--speed=200"
           << "two words";
  QCOMPARE(run.mid(0, run.size() - 1), expected);

  // The snapshot: the bytes given, in a folder of the launcher's own.
  const QString snapshot = run.last();
  QVERIFY(snapshot.endsWith(".z80"));
  QVERIFY(!snapshot.startsWith(dir_->path()));
  QFile file(snapshot);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QCOMPARE(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), kSnapshot);
}

void EmulatorRunTest::defaultProgramIsTheFirstFound() {
  InstallRoms({"opense.rom", "opense-stub.rom"});
  InstallStandIn("fuse", {});
  InstallStandIn("fuse-gtk", {});
  QCOMPARE(run_->Start(kSnapshot, true, Settings()), QString());
  QTRY_COMPARE(Runs().size(), 1);
  QCOMPARE(Runs()[0][0], QString("fuse-gtk"));

  InstallStandIn("fuse-sdl", {});
  QCOMPARE(run_->Start(kSnapshot, true, Settings()), QString());
  QTRY_COMPARE(Runs().size(), 2);
  QCOMPARE(Runs()[1][0], QString("fuse-sdl"));

  // A program chosen in the options wins, by name or by path.
  InstallStandIn("my-fuse", {});
  QCOMPARE(run_->Start(kSnapshot, true, {"my-fuse", {}}), QString());
  QTRY_COMPARE(Runs().size(), 3);
  QCOMPARE(Runs()[2][0], QString("my-fuse"));
  QCOMPARE(run_->Start(kSnapshot, true, {QDir(Bin()).filePath("fuse"), {}}), QString());
  QTRY_COMPARE(Runs().size(), 4);
  QCOMPARE(Runs()[3][0], QString("fuse"));
}

void EmulatorRunTest::missingEmulatorNamesThePackages() {
  InstallRoms({"opense.rom", "opense-stub.rom"});
  const QString message = run_->Start(kSnapshot, false, Settings());
  for (const char* package : {"fuse-emulator-sdl", "fuse-emulator-gtk", "opense-basic"}) {
    QVERIFY2(message.contains(package), qPrintable(message));
  }
  const QString chosen = run_->Start(kSnapshot, false, {"/no/such/fuse", {}});
  QVERIFY2(chosen.contains("/no/such/fuse") && chosen.contains("fuse-emulator-sdl"),
           qPrintable(chosen));
  QVERIFY(!run_->IsRunning());
  QVERIFY(Runs().isEmpty());
}

void EmulatorRunTest::missingRomsAreReportedAndNothingStarts() {
  InstallStandIn("fuse-sdl", {});
  const QString none = run_->Start(kSnapshot, true, Settings());
  QVERIFY2(none.contains(Roms()) && none.contains("48.rom") && none.contains("opense.rom") &&
               none.contains("opense-basic"),
           qPrintable(none));
  InstallRoms({"opense.rom"});
  const QString noStub = run_->Start(kSnapshot, false, Settings());
  QVERIFY2(noStub.contains("opense-stub.rom") && noStub.contains("128-0.rom"), qPrintable(noStub));
  QVERIFY(!run_->IsRunning());
  QTest::qWait(200);
  QVERIFY(Runs().isEmpty());
}

void EmulatorRunTest::earlyFailureIsLoggedWithWhatItPrinted() {
  InstallRoms({"opense.rom", "opense-stub.rom"});
  InstallStandIn("fuse-sdl", {3, false, false, "fuse-sdl: error: couldn't find ROM '128p-0.rom'"});
  QSignalSpy failed(run_.get(), &EmulatorRun::Failed);
  QCOMPARE(run_->Start(kSnapshot, false, Settings()), QString());
  QTRY_COMPARE(failed.size(), 1);
  QCOMPARE(failed[0][0].toStringList(),
           QStringList({"Эмулятор fuse-sdl завершился с ошибкой (код 3)",
                        "fuse-sdl: error: couldn't find ROM '128p-0.rom'"}));

  InstallStandIn("fuse-sdl", {0, false, true, "about to fall over"});
  QCOMPARE(run_->Start(kSnapshot, false, Settings()), QString());
  QTRY_COMPARE(failed.size(), 2);
  QCOMPARE(failed[1][0].toStringList(),
           QStringList({"Эмулятор fuse-sdl завершился аварийно", "about to fall over"}));
}

void EmulatorRunTest::programThatCannotStartIsLogged() {
  InstallRoms({"opense.rom"});
  const QString path = QDir(Bin()).filePath("fuse-sdl");
  WriteFile(path, "#!/no/such/interpreter\n");
  QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
  QSignalSpy failed(run_.get(), &EmulatorRun::Failed);
  QCOMPARE(run_->Start(kSnapshot, true, Settings()), QString());
  QTRY_COMPARE(failed.size(), 1);
  const QStringList lines = failed[0][0].toStringList();
  QCOMPARE(lines.size(), 1);
  QVERIFY2(lines[0].startsWith("Эмулятор " + path + " не запустился: "), qPrintable(lines[0]));
}

void EmulatorRunTest::laterOrCleanExitsAreNotFailures() {
  InstallRoms({"opense.rom"});
  InstallStandIn("fuse-sdl", {0, false, false, "a warning on the way"});
  QSignalSpy failed(run_.get(), &EmulatorRun::Failed);
  QCOMPARE(run_->Start(kSnapshot, true, Settings()), QString());
  QTRY_COMPARE(Runs().size(), 1);
  QTRY_VERIFY(!run_->IsRunning());

  InstallStandIn("fuse-sdl", {1, false, false, "closed by its user after a while"});
  run_->SetEarlyExitWindow(0);
  QCOMPARE(run_->Start(kSnapshot, true, Settings()), QString());
  QTRY_COMPARE(Runs().size(), 2);
  QTRY_VERIFY(!run_->IsRunning());
  QTest::qWait(50);
  QCOMPARE(failed.size(), 0);
}

void EmulatorRunTest::secondStartEndsTheFirst() {
  InstallRoms({"opense.rom", "opense-stub.rom"});
  InstallStandIn("fuse-sdl", {0, true, false, {}});
  QSignalSpy failed(run_.get(), &EmulatorRun::Failed);
  QCOMPARE(run_->Start(kSnapshot, true, Settings()), QString());
  QTRY_COMPARE(Pids().size(), 1);
  const qint64 first = Pids().first();
  QVERIFY(IsAlive(first));

  QCOMPARE(run_->Start(kSnapshot, false, Settings()), QString());
  QVERIFY2(!IsAlive(first), "the first emulator, deaf to SIGTERM, is killed");
  QTRY_COMPARE(Pids().size(), 2);
  qint64 second = Pids()[0] == first ? Pids()[1] : Pids()[0];
  QVERIFY(IsAlive(second));
  QVERIFY(run_->IsRunning());

  // A start that cannot happen leaves the running emulator alone.
  QVERIFY(QFile::remove(QDir(Roms()).filePath("opense-stub.rom")));
  QVERIFY(!run_->Start(kSnapshot, false, Settings()).isEmpty());
  QVERIFY(IsAlive(second));
  QVERIFY(run_->IsRunning());
  QCOMPARE(failed.size(), 0);

  run_->End();
  QVERIFY(!IsAlive(second));
  QVERIFY(!run_->IsRunning());
}

void EmulatorRunTest::endingTheLauncherEndsTheEmulatorAndRemovesItsFolder() {
  InstallRoms({"opense.rom"});
  InstallStandIn("fuse-sdl", {0, true, false, {}});
  QCOMPARE(run_->Start(kSnapshot, true, Settings()), QString());
  QTRY_COMPARE(Runs().size(), 1);
  const QString folder = QFileInfo(Runs().first().last()).absolutePath();
  const qint64 pid = Pids().first();
  QVERIFY(QFileInfo(folder).isDir());
  run_.reset();
  QVERIFY(!IsAlive(pid));
  QVERIFY(!QFileInfo::exists(folder));
}

QTEST_GUILESS_MAIN(EmulatorRunTest)
#include "tst_emulator_run.moc"

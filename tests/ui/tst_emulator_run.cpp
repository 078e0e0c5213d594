// The emulator launcher with a stand-in emulator (StandInEmulator.h).
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "EmulatorRun.h"
#include "StandInEmulator.h"

namespace {

// The bytes given to every Start; the first test reads the written snapshot file back and compares
// it with this vector byte for byte.
const std::vector<std::uint8_t> kSnapshot = {0x5A, 0x38, 0x30, 0x00, 0xFF};

}  // namespace

// init builds a fresh StandInEmulator and launcher for each slot, so installed programs, ROMs and
// recorded runs never carry over from one test to the next.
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
  // Bin is the folder programs are installed into, and Roms is the folder whose path the launcher
  // puts into its ROM arguments and its missing-ROM messages.
  QString Bin() const { return emulator_->Bin(); }
  QString Roms() const { return emulator_->Roms(); }
  void InstallStandIn(const QString& name, const StandIn& standIn) {
    emulator_->Install(name, standIn);
  }
  void InstallRoms(const QStringList& names) { emulator_->InstallRoms(names); }
  QList<QStringList> Runs() const { return emulator_->Runs(); }
  QList<qint64> Pids() const { return emulator_->Pids(); }
  // An empty program choice makes the launcher pick the first emulator it finds; the arguments
  // string is split like a shell line, so a quoted "two words" reaches the program as one
  // argument.
  EmulatorSettings Settings(const QString& arguments = {}) const { return {{}, arguments}; }

  std::unique_ptr<StandInEmulator> emulator_;
  std::unique_ptr<EmulatorRun> run_;
};

// If the environment cannot be built, the QVERIFY ends the slot here; the launcher is made by the
// emulator object so that both use the same folders.
void EmulatorRunTest::init() {
  emulator_ = std::make_unique<StandInEmulator>();
  QVERIFY(emulator_->IsValid());
  run_ = emulator_->Launcher();
}

// The launcher goes first: ending it stops any emulator still running, as the last test checks,
// before the folders that emulator came from are removed.
void EmulatorRunTest::cleanup() {
  run_.reset();
  emulator_.reset();
}

// romArguments holds pairs of a flag and a bare file name; the test joins each file name onto the
// ROM folder before it compares.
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

// Start returns an empty string once the start is under way, and returns a message otherwise.
void EmulatorRunTest::argumentListNamesMachineRomsExtrasAndSnapshot() {
  QFETCH(bool, model48K);
  QFETCH(QStringList, installed);
  QFETCH(QStringList, romArguments);
  InstallStandIn("fuse-sdl", {});
  InstallRoms(installed);
  QCOMPARE(run_->Start(kSnapshot, model48K, Settings("--no-sound --speed=200 \"two words\"")),
           QString());
  // The process starts asynchronously, so the test polls until the one recorded run shows up; each
  // run is its argument list, led by the program name.
  QTRY_COMPARE(Runs().size(), 1);
  const QStringList run = Runs().first();

  // For "128K, OpenSE" this builds: fuse-sdl --machine 128 --rom-128-0 <Roms>/opense-stub.rom
  // --rom-128-1 <Roms>/opense.rom --no-sound --speed=200 "two words", with the quotes already
  // gone.
  QStringList expected = {"fuse-sdl", "--machine", model48K ? "48" : "128"};
  for (int i = 0; i < romArguments.size(); i += 2) {
    expected << romArguments[i] << QDir(Roms()).filePath(romArguments[i + 1]);
  }
  expected << "--no-sound"
           << "--speed=200"
           << "two words";
  // The last argument is the snapshot path, which the launcher chooses itself, so it is checked on
  // its own below.
  QCOMPARE(run.mid(0, run.size() - 1), expected);

  // The snapshot: the bytes given, in a folder of the launcher's own.
  const QString snapshot = run.last();
  QVERIFY(snapshot.endsWith(".z80"));
  QVERIFY(!snapshot.startsWith(emulator_->Path()));
  QFile file(snapshot);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QCOMPARE(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), kSnapshot);
}

// With fuse and fuse-gtk both installed, fuse-gtk is picked; once fuse-sdl is added, it is picked
// ahead of both.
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
  // A full path works as well; the run is recorded under the program's name, fuse.
  QCOMPARE(run_->Start(kSnapshot, true, {QDir(Bin()).filePath("fuse"), {}}), QString());
  QTRY_COMPARE(Runs().size(), 4);
  QCOMPARE(Runs()[3][0], QString("fuse"));
}

// With no emulator installed, the message names packages to install; with a chosen path that does
// not exist, it names that path and still suggests the SDL package.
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

// 48K with no ROMs at all: the message names the ROM folder, both possible ROM files and the
// OpenSE package; 128K with only opense.rom: it names the missing stub and the missing original
// 128-0.rom.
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
  // This gives any process that was started by mistake time to appear in Runs before the test
  // checks that there are none.
  QTest::qWait(200);
  QVERIFY(Runs().isEmpty());
}

// An early failure comes only through the Failed signal: a list whose first line is the summary
// with the exit code and whose next line is what the program printed.
void EmulatorRunTest::earlyFailureIsLoggedWithWhatItPrinted() {
  InstallRoms({"opense.rom", "opense-stub.rom"});
  InstallStandIn("fuse-sdl", {3, false, false, "fuse-sdl: error: couldn't find ROM '128p-0.rom'"});
  QSignalSpy failed(run_.get(), &EmulatorRun::Failed);
  QCOMPARE(run_->Start(kSnapshot, false, Settings()), QString());
  QTRY_COMPARE(failed.size(), 1);
  QCOMPARE(failed[0][0].toStringList(),
           QStringList({"Эмулятор fuse-sdl завершился с ошибкой (код 3)",
                        "fuse-sdl: error: couldn't find ROM '128p-0.rom'"}));

  // The exit code here is 0, yet the run is reported as an abnormal end, not by its code, so that
  // case is told apart from the code.
  InstallStandIn("fuse-sdl", {0, false, true, "about to fall over"});
  QCOMPARE(run_->Start(kSnapshot, false, Settings()), QString());
  QTRY_COMPARE(failed.size(), 2);
  QCOMPARE(failed[1][0].toStringList(),
           QStringList({"Эмулятор fuse-sdl завершился аварийно", "about to fall over"}));
}

// The script names an interpreter that does not exist, so the process never starts; Start still
// returns empty, and Failed later carries a single line made of the full path and the reason.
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

// A clean exit with output on the way is no failure; exit code 1 after SetEarlyExitWindow(0) falls
// outside the early window, so it is not reported either.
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
  // This lets any queued Failed signal arrive before the count is taken.
  QTest::qWait(50);
  QCOMPARE(failed.size(), 0);
}

// The first emulator stays alive and ignores SIGTERM; the second Start must have killed it by the
// time it returns, which is why IsAlive is checked with no wait.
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
  // Pids gives no order, so the second process is whichever one is not the first.
  qint64 second = Pids()[0] == first ? Pids()[1] : Pids()[0];
  QVERIFY(IsAlive(second));
  QVERIFY(run_->IsRunning());

  // A start that cannot happen leaves the running emulator alone.
  QVERIFY(QFile::remove(QDir(Roms()).filePath("opense-stub.rom")));
  QVERIFY(!run_->Start(kSnapshot, false, Settings()).isEmpty());
  QVERIFY(IsAlive(second));
  QVERIFY(run_->IsRunning());
  QCOMPARE(failed.size(), 0);

  // End is synchronous: the process is already dead when it returns.
  run_->End();
  QVERIFY(!IsAlive(second));
  QVERIFY(!run_->IsRunning());
}

// The snapshot's folder belongs to the launcher; destroying the launcher kills the emulator and
// deletes that folder before the reset returns.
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

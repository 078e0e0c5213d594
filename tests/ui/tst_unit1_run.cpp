// The workbench's Run: compile, a .z80 of the options window's model, and the emulator started
// on it, here a stand-in (StandInEmulator.h) found by a launcher of the window's own.
#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <memory>

#include "FileBytes.h"
#include "MIRTCompiler.h"
#include "OutputImages.h"
#include "PrivateSettings.h"
#include "ScriptedDialogs.h"
#include "StandInEmulator.h"
#include "Unit1.h"
#include "Unit3.h"
#include "WorkbenchActions.h"

namespace {

// The full ROM set, installed by tests that only need a run to happen.
// runUsesTheEmulatorKeptInTheSettings and earlyFailureIsAddedToTheLog install just the last two
// files and still expect the emulator to start.
const QStringList kAllRoms = {"48.rom", "128-0.rom", "128-1.rom", "opense.rom", "opense-stub.rom"};
// Source that assembles without errors. It serves as the good program throughout, and the snapshot
// bytes and logs of the tests below are compared against it.
const QString kBorder = QStringLiteral("\tORG 32768\n\tLD A,2\n\tOUT (254),A\n\tRET\n");

// RadioButton1 selects 48K and RadioButton2 selects 128K. The run's "--machine" argument, its ROM
// options and the snapshot's contents all follow this choice.
void ChooseModel(TForm1& form, bool model48K) {
  (model48K ? form.Form3()->RadioButton1() : form.Form3()->RadioButton2())->setChecked(true);
}

}  // namespace

class TestUnit1Run : public QObject {
  Q_OBJECT

 private:
  // All three are recreated in init for each test. cleanup resets them form first, because the
  // form was constructed with a pointer to the dialogs and with the emulator's launcher.
  std::unique_ptr<StandInEmulator> emulator_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<TForm1> form_;

  // The log Compile writes for `source`, in a window of its own.
  QString CompileLog(const QString& source) {
    // A separate dialogs object and window, so computing an expected log touches neither form_'s
    // log nor dialogs_->shown. It only compiles, so emulator_->Runs() gains nothing from it.
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs, nullptr, emulator_->Launcher());
    form.Memo2()->setPlainText(source);
    Action(form, "Compile1")->trigger();
    return form.Memo1()->toPlainText();
  }
  // What a Run that starts the emulator writes: the Compile's log and one line naming the
  // program and the model.
  QString RunLog(const QString& source, const QString& program, bool model48K) {
    // For example, RunLog(kBorder, "fuse-sdl", true) is the compile log followed by "\nЗапуск
    // эмулятора fuse-sdl: ZX Spectrum 48K".
    return CompileLog(source) + QStringLiteral("\nЗапуск эмулятора %1: ZX Spectrum %2")
                                    .arg(program, model48K ? "48K" : "128K");
  }
  void Run(const QString& source) {
    // Run compiles the editor text itself, so no Compile is triggered here first.
    form_->Memo2()->setPlainText(source);
    Action(*form_, "Run1")->trigger();
  }
  // The snapshot a run was started on: its last argument.
  static QString SnapshotOf(const QStringList& run) { return run.value(run.size() - 1); }

 private slots:
  void init() {
    // Settings are reset before the form is built so the form reads defaults; the default model is
    // 128K, as the logs below expect.
    UseFreshSettings();
    emulator_ = std::make_unique<StandInEmulator>();
    // Stops the test early if the emulator setup could not be prepared, before any form depends on
    // its launcher.
    QVERIFY(emulator_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    form_ = std::make_unique<TForm1>(dialogs_.get(), nullptr, emulator_->Launcher());
  }
  void cleanup() {
    form_.reset();
    dialogs_.reset();
    emulator_.reset();
    // Clears what a test stored, such as emulator/program, so it cannot leak into the next test's
    // fresh form.
    QSettings(QSettings::IniFormat, QSettings::UserScope, "ZX-Mirt", "ZX-Mirt").clear();
  }

  void runStartsTheEmulatorOnTheModelsSnapshot_data() {
    QTest::addColumn<bool>("model48K");
    QTest::addColumn<QStringList>("roms");
    // Each row pairs ROM options with file names. The loop at the expected list turns each name
    // into a path under emulator_->Roms().
    QTest::newRow("48K") << true << QStringList{"--rom-48", "48.rom"};
    QTest::newRow("128K") << false
                          << QStringList{"--rom-128-0", "128-0.rom", "--rom-128-1", "128-1.rom"};
  }
  void runStartsTheEmulatorOnTheModelsSnapshot() {
    QFETCH(bool, model48K);
    QFETCH(QStringList, roms);
    emulator_->InstallRoms(kAllRoms);
    emulator_->Install("fuse-sdl", {});
    ChooseModel(*form_, model48K);
    // The extra options typed here are expected after the ROM options as separate arguments,
    // "--no-sound" then "--speed=200".
    form_->Form3()->Edit2()->setText("--no-sound --speed=200");

    Run(kBorder);
    // The log of a Compile and the start, and nothing else to see.
    QCOMPARE(form_->Memo1()->toPlainText(), RunLog(kBorder, "fuse-sdl", model48K));
    QVERIFY(dialogs_->shown.isEmpty());
    // The run is recorded after Run returns, so QTRY polls until it appears.
    QTRY_COMPARE(emulator_->Runs().size(), 1);
    const QStringList run = emulator_->Runs().first();
    QStringList expected = {"fuse-sdl", "--machine", model48K ? "48" : "128"};
    for (int i = 0; i < roms.size(); i += 2) {
      // For 128K the list becomes fuse-sdl --machine 128 --rom-128-0 <Roms>/128-0.rom --rom-128-1
      // <Roms>/128-1.rom, before the extra options.
      expected << roms[i] << QDir(emulator_->Roms()).filePath(roms[i + 1]);
    }
    expected << "--no-sound"
             << "--speed=200";
    // Every argument but the last, which is the snapshot path checked below.
    QCOMPARE(run.mid(0, run.size() - 1), expected);
    QVERIFY(SnapshotOf(run).endsWith(".z80"));
    QCOMPARE(ReadBytes(SnapshotOf(run)), Bytes(BuildZ80(AssemblerObject(), model48K).bytes));
    // The snapshot must match the chosen model's image and differ from the other model's, which
    // shows the model really reaches the file.
    QVERIFY(ReadBytes(SnapshotOf(run)) != Bytes(BuildZ80(AssemblerObject(), !model48K).bytes));
  }

  void runUsesTheEmulatorKeptInTheSettings() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, "ZX-Mirt", "ZX-Mirt")
        .setValue("emulator/program", "my-fuse");
    // The form from init is replaced after the setting is written, so the new form is constructed
    // with emulator/program already in place.
    form_ = std::make_unique<TForm1>(dialogs_.get(), nullptr, emulator_->Launcher());
    emulator_->InstallRoms({"opense.rom", "opense-stub.rom"});
    emulator_->Install("fuse-sdl", {});
    emulator_->Install("my-fuse", {});
    Run(kBorder);
    QTRY_COMPARE(emulator_->Runs().size(), 1);
    // The first recorded argument is the program. my-fuse wins over the also-installed fuse-sdl.
    QCOMPARE(emulator_->Runs().first().first(), QString("my-fuse"));
  }

  void f9RunsFromTheEditor() {
    QCOMPARE(Action(*form_, "Run1")->shortcut(), QKeySequence(Qt::Key_F9));
    emulator_->InstallRoms(kAllRoms);
    emulator_->Install("fuse-sdl", {});
    form_->show();
    form_->activateWindow();
    // Key clicks reach the editor's shortcut only in an active window; without this wait the F9
    // press could go nowhere.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    form_->Memo2()->setPlainText(kBorder);
    form_->Memo2()->setFocus();
    QTest::keyClick(form_->Memo2(), Qt::Key_F9);
    QTRY_COMPARE(emulator_->Runs().size(), 1);
    // F9 must start a run without typing anything into the editor.
    QCOMPARE(form_->Memo2()->toPlainText(), kBorder);

    // The toolbar button does the same.
    Action(*form_, "ToolButton12")->trigger();
    QTRY_COMPARE(emulator_->Runs().size(), 2);
  }

  void runAfterAFailedCompileStartsNothing() {
    emulator_->InstallRoms(kAllRoms);
    // With these options the emulator keeps running, as the final IsAlive check expects.
    emulator_->Install("fuse-sdl", {0, true, false, {}});
    Run(kBorder);
    QTRY_COMPARE(emulator_->Pids().size(), 1);
    const qint64 running = emulator_->Pids().first();

    const QString broken = QStringLiteral("\tNOP\n\tNOP\n\tLD Q,1\n");
    Run(broken);
    QCOMPARE(form_->Memo1()->toPlainText(), CompileLog(broken));
    QVERIFY2(form_->Memo1()->toPlainText().split('\n').last().startsWith("Строка 3"),
             qPrintable(form_->Memo1()->toPlainText()));
    QVERIFY(dialogs_->shown.isEmpty());
    // A fixed wait, since the check is that no second run ever appears and QTRY cannot wait for an
    // absence.
    QTest::qWait(300);
    QCOMPARE(emulator_->Runs().size(), 1);
    // The emulator of the last good run goes on.
    QVERIFY(IsAlive(running));
  }

  // Run compiles the text as it stands, so stale code has nothing to ask about.
  void runNeverAsksAboutStaleCode() {
    emulator_->InstallRoms(kAllRoms);
    emulator_->Install("fuse-sdl", {});
    form_->Memo2()->setPlainText(QStringLiteral("\tFOO\n"));
    // An earlier failed Compile of other text leaves stale output. Run must still compile the
    // current text without raising a dialog.
    Action(*form_, "Compile1")->trigger();
    Run(kBorder);
    QTRY_COMPARE(emulator_->Runs().size(), 1);
    const QString changed = QString(kBorder).replace(QStringLiteral("A,2"), QStringLiteral("A,4"));
    form_->Memo2()->setPlainText(changed);
    Action(*form_, "Run1")->trigger();
    QTRY_COMPARE(emulator_->Runs().size(), 2);
    QVERIFY(dialogs_->shown.isEmpty());
    QCOMPARE(ReadBytes(SnapshotOf(emulator_->Runs().last())),
             Bytes(BuildZ80(AssemblerObject(), false).bytes));
    QCOMPARE(form_->Memo1()->toPlainText(), RunLog(changed, "fuse-sdl", false));
  }

  void secondRunReplacesTheFirst() {
    emulator_->InstallRoms(kAllRoms);
    emulator_->Install("fuse-sdl", {0, true, false, {}});
    Run(kBorder);
    QTRY_COMPARE(emulator_->Pids().size(), 1);
    const qint64 first = emulator_->Pids().first();

    // Switches to 48K so the second run can be told apart by its "--machine" value at index 2.
    ChooseModel(*form_, true);
    Run(kBorder);
    // Checked right after Run returns: the previous emulator is already ended, even though it
    // ignores SIGTERM, before the new one is awaited.
    QVERIFY2(!IsAlive(first), "the first emulator, deaf to SIGTERM, is killed");
    QTRY_COMPARE(emulator_->Pids().size(), 2);
    const qint64 second =
        emulator_->Pids()[0] == first ? emulator_->Pids()[1] : emulator_->Pids()[0];
    QVERIFY(IsAlive(second));
    QCOMPARE(emulator_->Runs().last()[2], QString("48"));
    QVERIFY(dialogs_->shown.isEmpty());
    // The ending of the first is no failure.
    QCOMPARE(form_->Memo1()->toPlainText(), RunLog(kBorder, "fuse-sdl", true));
  }

  void missingEmulatorOrRomsIsShownInABox_data() {
    QTest::addColumn<bool>("emulator");
    QTest::addColumn<QStringList>("roms");
    QTest::addColumn<QStringList>("named");  // what the message must name
    // Each row lists text the error box must contain: program names when no emulator is installed,
    // ROM names when no ROMs are.
    QTest::newRow("no emulator") << false << kAllRoms
                                 << QStringList{"fuse-emulator-sdl", "fuse-emulator-gtk",
                                                "opense-basic"};
    QTest::newRow("no ROMs") << true << QStringList()
                             << QStringList{"128-0.rom", "opense.rom", "opense-basic"};
  }
  void missingEmulatorOrRomsIsShownInABox() {
    QFETCH(bool, emulator);
    QFETCH(QStringList, roms);
    QFETCH(QStringList, named);
    if (emulator) emulator_->Install("fuse-sdl", {});
    emulator_->InstallRoms(roms);
    Run(kBorder);
    // Exactly one box, an error titled ZX-Mirt, and the log keeps just the compile output.
    QCOMPARE(dialogs_->KindsAndNames(), QStringList{"error:ZX-Mirt"});
    for (const QString& name : named) {
      QVERIFY2(dialogs_->shown[0].text.contains(name), qPrintable(dialogs_->shown[0].text));
    }
    QCOMPARE(form_->Memo1()->toPlainText(), CompileLog(kBorder));
    // A fixed wait, to show that no run starts later.
    QTest::qWait(200);
    QVERIFY(emulator_->Runs().isEmpty());
  }

  void earlyFailureIsAddedToTheLog() {
    emulator_->InstallRoms({"opense.rom", "opense-stub.rom"});
    // The emulator starts and then exits with code 3 and this text, which the log must gain as two
    // extra lines.
    emulator_->Install("fuse-sdl", {3, false, false, "fuse-sdl: error: couldn't find ROM"});
    Run(kBorder);
    const QString runLog = RunLog(kBorder, "fuse-sdl", false);
    // The failure lines arrive after Run returns, so this waits until the log differs from the
    // plain run log.
    QTRY_VERIFY(form_->Memo1()->toPlainText() != runLog);
    QCOMPARE(form_->Memo1()->toPlainText(), runLog +
                                                "\nЭмулятор fuse-sdl завершился с ошибкой (код 3)" +
                                                "\nfuse-sdl: error: couldn't find ROM");
    QVERIFY(dialogs_->shown.isEmpty());
  }

  void writerWarningsAreShownAndTheRunGoesOn() {
    emulator_->InstallRoms(kAllRoms);
    emulator_->Install("fuse-sdl", {});
    // ORG 65535 with two bytes runs past #FFFF, so the writer warns. The warning is a plain
    // message rather than an error, and the emulator still starts.
    Run("\tORG 65535\n\tDEFB 1,2\n");
    QCOMPARE(dialogs_->Kinds(), QStringList{"message"});
    QCOMPARE(dialogs_->shown[0].text,
             QStringLiteral("Внимание! Основной код вышел за пределы #FFFF и будет обрезан"));
    QTRY_COMPARE(emulator_->Runs().size(), 1);
  }

  void closingTheWorkbenchEndsTheEmulatorAndRemovesItsFolder() {
    emulator_->InstallRoms(kAllRoms);
    emulator_->Install("fuse-sdl", {0, true, false, {}});
    Run(kBorder);
    QTRY_COMPARE(emulator_->Runs().size(), 1);
    const qint64 pid = emulator_->Pids().first();
    // The snapshot sits in a folder belonging to the run, which must be removed with the form.
    const QString folder = QFileInfo(SnapshotOf(emulator_->Runs().first())).absolutePath();
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(IsAlive(pid));
    // Destroying the form ends the emulator and deletes the folder before reset returns, as the
    // checks right after require.
    form_.reset();
    QVERIFY(!IsAlive(pid));
    QVERIFY(!QFileInfo::exists(folder));
  }
};

QTEST_MAIN(TestUnit1Run)
#include "tst_unit1_run.moc"

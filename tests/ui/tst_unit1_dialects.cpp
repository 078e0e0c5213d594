// pasmo and sjasmplus projects in the workbench: the options window's dialect, Compile, the save
// commands and Run on a main file with its INCLUDEs and INCBINs, errors in included files, the
// stale question after an included file changed, and the hint on a classic failure.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <memory>

#include "AssemblyHighlighter.h"
#include "ErrorLineMark.h"
#include "FileBytes.h"
#include "OutputImages.h"
#include "PrivateSettings.h"
#include "ScriptedDialogs.h"
#include "StandInEmulator.h"
#include "UiTexts.h"
#include "Unit1.h"
#include "Unit3.h"
#include "WorkbenchActions.h"
#include "WorkbenchArguments.h"

namespace {

const QStringList kAllRoms = {"48.rom", "128-0.rom", "128-1.rom", "opense.rom", "opense-stub.rom"};

// Selects by visible text; findText gives -1 for an unknown name, and setCurrentIndex(-1) empties
// the selection, so the QCOMPARE stops the test on a misspelt dialect instead of letting it go on
// with the previous one.
void ChooseDialect(TForm1& form, const QString& name) {
  QComboBox* list = form.Form3()->ComboBox1();
  list->setCurrentIndex(list->findText(name));
  QCOMPARE(list->currentText(), name);
}

// Takes a 1-based line and looks up block line - 1. It returns the centre of the caret rectangle
// at the start of that line, moved 20 px right so the point lies over the line's text rather than
// its left edge. ToolTipAt is asked at this point.
QPoint MiddleOf(const QPlainTextEdit& view, int line) {
  return view.cursorRect(QTextCursor(view.document()->findBlockByNumber(line - 1))).center() +
         QPoint(20, 0);
}

// The log's line that contains `text`, double-clicked; false when there is none.
bool DoubleClickLogLine(TForm1& form, const QString& text) {
  QPlainTextEdit& log = *form.Memo1();
  for (QTextBlock block = log.document()->firstBlock(); block.isValid(); block = block.next()) {
    if (!block.text().contains(text)) continue;
    const QTextCursor at(block);
    log.setTextCursor(at);
    // cursorRect is in viewport coordinates, so the line must first be scrolled into view. Without
    // that, a line below the visible area would be clicked outside the viewport.
    log.ensureCursorVisible();
    QTest::mouseDClick(log.viewport(), Qt::LeftButton, {}, log.cursorRect(at).center());
    // Only the first matching line is clicked, even when later lines also contain the text.
    return true;
  }
  return false;
}

}  // namespace

// Each test gets a new temporary folder, scripted dialogs, emulator and form from init, and
// cleanup destroys them again.
class TestUnit1Dialects : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<StandInEmulator> emulator_;
  // Built last in init because it is given the dialogs and the emulator's launcher, which it keeps
  // using while it lives.
  std::unique_ptr<TForm1> form_;

  QString Path(const QString& name) const { return dir_->filePath(name); }
  void Write(const QString& name, const QByteArray& bytes) const {
    // Creates the folder part of the name first, so a name such as "inc/data.asm" can be written
    // into a subfolder.
    QDir(dir_->path()).mkpath(QFileInfo(name).path());
    WriteFile(Path(name), bytes);
  }
  // The texts of the dialogs of one kind, in the order they were shown; for example "question"
  // collects every stale-code question asked so far.
  QStringList Shown(const QString& kind) const {
    QStringList texts;
    for (const ScriptedDialogs::Shown& shown : dialogs_->shown) {
      if (shown.kind == kind) texts << shown.text;
    }
    return texts;
  }
  // zxmirt-asm run in the project's folder; its exit status.
  int AssembleWithCli(const QStringList& arguments) const {
    QProcess cli;
    // Relative arguments such as "inc" and "main.asm" then resolve inside the temporary folder, as
    // they do for the window's own project.
    cli.setWorkingDirectory(dir_->path());
    cli.start(QStringLiteral(ZXMIRT_ASM), arguments);
    // Waits at most 30 s; a timeout returns -1, which fails the caller's comparison with 0.
    if (!cli.waitForFinished(30000)) return -1;
    return cli.exitCode();
  }

 private slots:
  void init() {
    // Runs before the form is built, so the form starts from empty settings and not from an
    // earlier test's saved options.
    UseFreshSettings();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    emulator_ = std::make_unique<StandInEmulator>();
    QVERIFY(emulator_->IsValid());
    form_ = std::make_unique<TForm1>(dialogs_.get(), nullptr, emulator_->Launcher());
  }
  void cleanup() {
    // The form goes first because it holds pointers to the dialogs and to the emulator's launcher.
    form_.reset();
    emulator_.reset();
    dialogs_.reset();
    dir_.reset();
    // Removes what a test saved, such as the dialect and include folders, so the next test does
    // not inherit them.
    QSettings(QSettings::IniFormat, QSettings::UserScope, "ZX-Mirt", "ZX-Mirt").clear();
  }

  void assemblerOptionsAreKeptAcrossWindows() {
    QCOMPARE(form_->Form3()->ComboBox1()->currentText(), QString("ZX-Mirt"));
    const QString caption = form_->windowTitle();
    ChooseDialect(*form_, "sjasmplus");
    form_->Form3()->Edit3()->setText("lib;gfx");
    form_->Form3()->Edit4()->setText("DEBUG LEVEL=2");
    form_->Form3()->CheckBox1()->setChecked(true);
    // Changing assembler options leaves the window caption alone.
    QCOMPARE(form_->windowTitle(), caption);
    // Highlighting is off at a first start; on, it is kept for the next window too.
    Action(*form_, "Highlighting1")->trigger();

    // A second window reads the options the first one saved.
    TForm1 second(dialogs_.get());
    const AssemblerSettings kept = second.Form3()->Assembler();
    QCOMPARE(kept.dialect, Dialect::Sjasmplus);
    QCOMPARE(kept.includeFolders, QString("lib;gfx"));
    QCOMPARE(kept.defines, QString("DEBUG LEVEL=2"));
    QVERIFY(kept.autoLocals);
    QCOMPARE(second.Form3()->ComboBox1()->currentText(), QString("sjasmplus"));
    // The second window reads its text as sjasmplus at once: $FF is a number there.
    second.Memo2()->setPlainText("\tld a,$FF");
    const QTextBlock line = second.Memo2()->document()->firstBlock();
    bool number = false;
    for (const QTextLayout::FormatRange& range : line.layout()->formats()) {
      number |=
          range.start == 6 && range.format == second.Highlighter()->FormatOf(SourceClass::Number);
    }
    QVERIFY(number);
  }

  void dialectFromTheCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    // The last two rows fail the parse, so they also leave the file empty.
    QTest::addColumn<int>("dialect");  // -1: none given
    QTest::addColumn<QString>("error");
    QTest::newRow("pasmo and a file")
        << QStringList{"--dialect", "pasmo", "a.asm"} << "a.asm" << int(Dialect::Pasmo) << "";
    QTest::newRow("classic") << QStringList{"--dialect", "classic"} << "" << int(Dialect::Classic)
                             << "";
    QTest::newRow("unknown") << QStringList{"--dialect", "tasm", "a.asm"} << "" << -1
                             << "unknown dialect 'tasm' (classic, pasmo or sjasmplus)";
    QTest::newRow("no name") << QStringList{"a.asm", "--dialect"} << "" << -1
                             << "'--dialect' needs a value";
  }
  void dialectFromTheCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(int, dialect);
    QFETCH(QString, error);
    // A program name is put first, as argv[0], so the parser sees the same list a real command
    // line gives.
    const WorkbenchArguments parsed = ParseWorkbenchArguments(QStringList{"zxmirt"} + arguments);
    QCOMPARE(parsed.file, file);
    QCOMPARE(parsed.error, error);
    QCOMPARE(parsed.dialect ? int(*parsed.dialect) : -1, dialect);
  }

  // Compile through the window and Save code and Save TAP give zxmirt-asm's bytes.
  void pasmoProjectGivesTheCliBytes() {
    Write("main.asm",
          "\torg 32768\nstart:\tld hl,sprite\n\tld a,$FF\n\tret\n\tinclude \"data.asm\"\n\tend "
          "start\n");
    // incbin with offset 1 and length 3 takes three bytes of the five, starting at the second.
    Write("inc/data.asm", "sprite:\tincbin \"sprite.bin\",1,3\n\tdb 'A'+1,%101\n");
    Write("inc/sprite.bin", QByteArray("\x10\x20\x30\x40\x50", 5));
    ChooseDialect(*form_, "pasmo");
    // main.asm's include "data.asm" is found only through this include folder, because data.asm
    // lives in inc.
    form_->Form3()->Edit3()->setText("inc");
    form_->OpenSourceFile(Path("main.asm"));
    QVERIFY(form_->Compile());
    QCOMPARE(form_->Memo1()->toPlainText().split('\n').first(),
             QString("Старт компиляции (pasmo)"));
    // These two answers are consumed in order: the first by SaveCode, the second by SaveTAP.
    dialogs_->files << Path("window.bin") << Path("window.tap");
    form_->SaveCode();
    form_->SaveTAP();
    // No question is asked, so freshly compiled code is not treated as stale.
    QCOMPARE(Shown("question"), QStringList());

    // The command-line assembler gets the same dialect, include folder and main file as the
    // window.
    QCOMPARE(AssembleWithCli({"--dialect", "pasmo", "-I", "inc", "main.asm", "--bin", "cli.bin",
                              "--tap", "cli.tap"}),
             0);
    const QByteArray code = ReadBytes(Path("window.bin"));
    QCOMPARE(code, ReadBytes(Path("cli.bin")));
    QCOMPARE(ReadBytes(Path("window.tap")), ReadBytes(Path("cli.tap")));
    // Traced from data.asm, the code ends with the incbin bytes 0x20, 0x30, 0x40, then 'A'+1 =
    // 0x42, then %101 = 5.
    QCOMPARE(code.right(5), QByteArray("\x20\x30\x40\x42\x05", 5));
  }

  void unsavedTextThatIncludesAsksForASave() {
    ChooseDialect(*form_, "pasmo");
    // The text has no file name, so its INCLUDE has no folder to search.
    form_->Memo2()->setPlainText("\tnop\n\tinclude \"more.asm\"\n");
    QVERIFY(!form_->Compile());
    QVERIFY(form_->Memo1()->toPlainText().contains(
        "без имени:2: Сохраните исходный файл: INCLUDE и INCBIN ищут файлы рядом с ним"));
    QCOMPARE(form_->ErrorMark()->markedLine(), 2);
  }

  void errorInAnIncludedFileOpensAtItsLine() {
    Write("main.asm", "\tdevice zxspectrum48\n\torg 32768\n\tinclude \"part.asm\"\n\tnop\n");
    Write("part.asm", "\tnop\n\tld a,(hl\n\tret\n");
    ChooseDialect(*form_, "sjasmplus");
    form_->OpenSourceFile(Path("main.asm"));
    QVERIFY(!form_->Compile());
    // No tint in the main file: the failed line is not in it.
    QCOMPARE(form_->ErrorMark()->markedLine(), 0);
    // cleanPath gives the same form of the path that the log line uses, followed by ":2: ".
    const QString place = QDir::cleanPath(Path("part.asm")) + ":2: ";
    QVERIFY2(form_->Memo1()->toPlainText().contains(place),
             qPrintable(form_->Memo1()->toPlainText()));

    // The double-click and the focus check both need a window that is on screen.
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // Makes the main file modified, so jumping to part.asm first asks whether to save. The queued
    // Discard answer lets the jump go on without writing main.asm.
    form_->Memo2()->appendPlainText("; unsaved");
    dialogs_->saveAnswers << DialogSeam::SaveAnswer::Discard;
    const QString log = form_->Memo1()->toPlainText();
    QVERIFY(DoubleClickLogLine(*form_, place));
    QCOMPARE(Shown("save?").size(), 1);
    QCOMPARE(form_->fileName(), Path("part.asm"));
    // Block 1 is the second line, the failed one.
    QCOMPARE(form_->Memo2()->textCursor().blockNumber(), 1);
    QVERIFY(form_->Memo2()->hasFocus());
    // The log stays for the next error; the failed line of the file shown is tinted.
    QCOMPARE(form_->Memo1()->toPlainText(), log);
    QCOMPARE(form_->ErrorMark()->markedLine(), 2);
    const QString tooltip =
        form_->ErrorMark()->ToolTipAt(*form_->Memo2(), MiddleOf(*form_->Memo2(), 2));
    QVERIFY2(tooltip.startsWith(place), qPrintable(tooltip));

    // Back in the main file, a line of it is found in the file already shown.
    form_->OpenSourceFile(Path("main.asm"));
    // 0 means no tinted line: the error belongs to part.asm, not to the file now shown.
    QCOMPARE(form_->ErrorMark()->markedLine(), 0);
  }

  void changedIncludedFileMakesTheCodeStale() {
    Write("main.asm", "\torg 32768\n\tinclude \"part.asm\"\n\tincbin \"pic.bin\"\n");
    Write("part.asm", "\tld a,1\n");
    Write("pic.bin", "AB");
    ChooseDialect(*form_, "pasmo");
    form_->OpenSourceFile(Path("main.asm"));
    QVERIFY(form_->Compile());
    // Three answers: one for the first SaveCode and one for each pass of the loop.
    dialogs_->files << Path("a.bin") << Path("b.bin") << Path("c.bin");
    form_->SaveCode();
    QCOMPARE(Shown("question"), QStringList());

    // Recompiling at the start of each pass makes the code fresh again, so every question comes
    // from that pass's change alone. The question count is cumulative: 1 after part.asm, 2 after
    // pic.bin.
    for (const char* changed : {"part.asm", "pic.bin"}) {
      QVERIFY(form_->Compile());
      Write(changed, "\tld a,2\n");
      // Answers the stale-code question with yes, so SaveCode goes on.
      dialogs_->questionAnswers << true;
      form_->SaveCode();
      QCOMPARE(Shown("question").size(), changed == QLatin1String("part.asm") ? 1 : 2);
      QCOMPARE(Shown("question").last(), UiTextOf(UiText::ChangedSinceCompile));
    }
  }

  void classicFailureThatADialectAcceptsHasAHint_data() {
    QTest::addColumn<QString>("line");
    // The expected text is the list of dialects placed into the DialectHint text.
    QTest::addColumn<QString>("dialects");  // empty: no hint
    QTest::newRow("$FF") << "\tLD A,$FF"
                         << "pasmo и sjasmplus";
    QTest::newRow("&1F") << "\tLD A,&1F"
                         << "pasmo";
    QTest::newRow("0b101") << "\tLD A,0b101"
                           << "sjasmplus";
    // pasmo cuts it silently, sjasmplus warns: no dialect is a fix.
    QTest::newRow("256") << "\tLD A,256"
                         << "";
    QTest::newRow("unknown mnemonic") << "\tFOO A"
                                      << "";
  }
  void classicFailureThatADialectAcceptsHasAHint() {
    QFETCH(QString, line);
    QFETCH(QString, dialects);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->Memo2()->setPlainText("\tORG 32768\n" + line + "\n\tRET\n");
    // The dialect is never chosen, so this compile runs with the fresh-settings default.
    QVERIFY(!form_->Compile());
    QCOMPARE(form_->ErrorMark()->markedLine(), 2);
    const QString tooltip =
        form_->ErrorMark()->ToolTipAt(*form_->Memo2(), MiddleOf(*form_->Memo2(), 2));
    const QString hint = UiTextOf(UiText::DialectHint).arg(dialects);
    // The hint ends the tooltip only when some dialect would accept the line.
    QCOMPARE(tooltip.endsWith(hint), !dialects.isEmpty());
    // The error's own text always comes before any hint.
    QVERIFY(!tooltip.startsWith(hint));
    // The log is the classic one, without a word of it.
    QVERIFY(!form_->Memo1()->toPlainText().contains("pasmo"));
  }

  // Run never writes SAVESNA's file and takes the device's model; Compile writes it.
  void deviceDecidesTheModelAndSaveSnaWaitsForCompile() {
    // Installs the ROM files and the fuse-sdl emulator that Run launches.
    emulator_->InstallRoms(kAllRoms);
    emulator_->Install("fuse-sdl", {});
    Write("game.asm",
          "\tdevice zxspectrum48\n\torg 32768\nstart:\tld a,2\n\tout (254),a\n\tjr $\n\tsavesna "
          "\"game.sna\",start\n");
    ChooseDialect(*form_, "sjasmplus");
    // The options window asks for a non-48K model, so the --machine 48 seen below comes from the
    // source's device line.
    QVERIFY(!form_->SnapshotModel48K());
    form_->OpenSourceFile(Path("game.asm"));
    Action(*form_, "Run1")->trigger();
    // Run starts the emulator without waiting for it, so the launch is polled until it is
    // recorded.
    QTRY_COMPARE(emulator_->Runs().size(), 1);
    const QStringList run = emulator_->Runs().first();
    QCOMPARE(run.mid(0, 3), (QStringList{"fuse-sdl", "--machine", "48"}));
    // The last argument is the snapshot file handed to the emulator: a .z80 built from the
    // compiled code with the 48K flag set.
    QCOMPARE(ReadBytes(run.last()), Bytes(BuildZ80(form_->CompiledCode(), true).bytes));
    QVERIFY(!QFileInfo::exists(Path("game.sna")));

    Action(*form_, "Compile1")->trigger();
    QCOMPARE(ReadBytes(Path("game.sna")), Bytes(BuildSNA(form_->CompiledCode(), true).bytes));
    // 49179 is a 27-byte header plus 49152 bytes of 48K RAM.
    QCOMPARE(ReadBytes(Path("game.sna")).size(), 49179);
    // Answer for SaveZ80's file dialog.
    dialogs_->files << Path("saved.z80");
    form_->SaveZ80();
    const QByteArray z80 = ReadBytes(Path("saved.z80"));
    // The header's machine: 0 is a 48K Spectrum, whatever the options window says.
    QCOMPARE(int(z80.at(34)), 0);
    QCOMPARE(Shown("error"), QStringList());
  }
};

QTEST_MAIN(TestUnit1Dialects)
#include "tst_unit1_dialects.moc"

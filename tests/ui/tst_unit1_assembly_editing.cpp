// The main window's assembly-aware editing: the highlighting switch in View and that it is kept,
// the line a failed Compile or Run stopped at, and the question every save command asks before
// it writes code that is not the editor's text as it stands.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>
#include <memory>

#include "AssemblyHighlighter.h"
#include "ErrorLineMark.h"
#include "FileBytes.h"
#include "MIRTCompiler.h"
#include "OutputImages.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "WindowTest.h"
#include "WorkbenchActions.h"

namespace {

QTextBlock Line(const TForm1& form, int line) {
  return form.Memo2()->document()->findBlockByNumber(line - 1);
}

// The format the highlighter drew the character at `column` of `line` (both from 1) in; an
// empty format where it drew none.
QTextCharFormat DrawnAt(const TForm1& form, int line, int column) {
  for (const QTextLayout::FormatRange& range : Line(form, line).layout()->formats()) {
    if (range.start <= column - 1 && column - 1 < range.start + range.length) return range.format;
  }
  return {};
}

// The full-width backgrounds painted behind `line` (from 1) of an editor or the gutter.
int TintsOn(const QPlainTextEdit& view, int line) {
  int tints = 0;
  for (const QTextEdit::ExtraSelection& selection : view.extraSelections()) {
    tints += selection.cursor.blockNumber() == line - 1 &&
             selection.format.property(QTextFormat::FullWidthSelection).toBool();
  }
  return tints;
}

QPoint MiddleOf(const QPlainTextEdit& view, int line) {
  return view.cursorRect(QTextCursor(view.document()->findBlockByNumber(line - 1))).center() +
         QPoint(20, 0);
}

const QString Good = QStringLiteral("\tORG 32768\nSTART\tLD A,2\n\tOUT (254),A\n\tRET\n");
const QString Bad = QStringLiteral("\tORG 32768\n\tNOP\n\tFOO A\n\tRET\n");

enum class Stale { NotCompiled, CompileFailed, SourceChanged };

// Each save command, and the writer whose bytes it writes; none for the files the last
// successful Compile made.
struct SaveCommand {
  const char* action;
  const char* file;
  OutputImage (*build)();
};
const SaveCommand SaveCommands[] = {
    {"Savebytes1", "out.bin", [] { return BuildCode(AssemblerObject()); }},
    {"SaveTAP1", "out.tap", [] { return BuildTAP(AssemblerObject()); }},
    {"SaveSNA1", "out.sna", [] { return BuildSNA(AssemblerObject(), false); }},
    {"SaveZ801", "out.z80", [] { return BuildZ80(AssemblerObject(), false); }},
    {"SaveListing1", "out.lst", nullptr},
    {"SaveSymbols1", "out.sym", nullptr},
};

}  // namespace

Q_DECLARE_METATYPE(Stale)

class TestUnit1AssemblyEditing : public WindowTest {
  Q_OBJECT

 private slots:
  // Off in a first window, as the designed editor has no colours; switched on, it stays
  // on in the next window, and back off.
  void highlightingIsSwitchedInViewAndKept() {
    const QString line = QStringLiteral("START\tLD A,(IX+5)\t; \"кавычки\"");
    const auto coloured = [&line](bool on) {
      ScriptedDialogs dialogs;
      TForm1 form(&dialogs);
      QAction* item = Action(form, "Highlighting1");
      QVERIFY(item->isCheckable());
      QCOMPARE(item->isChecked(), on);
      form.Memo2()->setPlainText(line);
      const QTextCharFormat mnemonic = form.Highlighter()->FormatOf(SourceClass::Mnemonic);
      QCOMPARE(DrawnAt(form, 1, 7) == mnemonic, on);
      QCOMPARE(Line(form, 1).layout()->formats().isEmpty(), !on);

      // Switching is no edit: the text stays saved and its compile current.
      form.setModified(false);
      form.Compile();
      item->trigger();
      QCOMPARE(item->isChecked(), !on);
      QCOMPARE(Line(form, 1).layout()->formats().isEmpty(), on);
      QCOMPARE(DrawnAt(form, 1, 7) == mnemonic, !on);
      QVERIFY(!form.isModified());
      QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt"));
      Action(form, "Savebytes1")->trigger();
      QCOMPARE(dialogs.KindsAndNames(), QStringList{"file:SaveDialog1"});
    };
    for (const bool on : {false, true, false}) {
      coloured(on);
      if (QTest::currentTestFailed()) return;
    }
  }

  // The line a failed compile stopped at, from either pass, by Compile or by Run.
  void failedCompileMarksItsLine_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("messages");
    QTest::newRow("pass 1, Compile")
        << "Compile1" << Bad << 3
        << "Мнемоника не найдена\nСтрока 3: Ошибка. Не удалось создать таблицу";
    QTest::newRow("pass 2, toolbar")
        << "ToolButton5"
        << "\tORG 32768\n\tNOP\n\tLD A,X+1\n"
        << 3
        << "Метка с именем X отсутствует\nНе удалось вычислить результат выражения "
           "X+1\nСтрока 3: Ошибка";
    // sjasmplus takes a label named like a register, so the dialect hint joins the message.
    QTest::newRow("label, Run")
        << "Run1"
        << "\tNOP\nHL\tNOP\n"
        << 2
        << "Строка 2: Недопустимое имя метки\nЭта строка собирается в диалекте sjasmplus: он "
           "выбирается в View › Options › Ассемблер.";
  }
  void failedCompileMarksItsLine() {
    QFETCH(QString, command);
    QFETCH(QString, source);
    QFETCH(int, line);
    QFETCH(QString, messages);
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Memo2()->setPlainText(source);
    QTextCursor caret(Line(form, 1));
    caret.setPosition(caret.position() + 2);
    form.Memo2()->setTextCursor(caret);

    Action(form, qPrintable(command))->trigger();
    QCOMPARE(form.ErrorMark()->markedLine(), line);
    QCOMPARE(TintsOn(*form.Memo2(), line), 1);
    QCOMPARE(form.Memo3()->tintedLine(), line);
    // Nothing else moves, and no box is shown.
    QCOMPARE(form.Memo2()->textCursor().position(), caret.position());
    QVERIFY(!form.Memo2()->textCursor().hasSelection());
    QVERIFY(dialogs.shown.isEmpty());
    // The log holds the messages; the dialect hint is the tooltip's alone.
    const QString logged = messages.section(QStringLiteral("\nЭта строка"), 0, 0);
    QVERIFY(form.Memo1()->toPlainText().endsWith(logged.split('\n').last()));

    QWidget* viewport = form.Memo2()->viewport();
    const QPoint over = MiddleOf(*form.Memo2(), line);
    QHelpEvent help(QEvent::ToolTip, over, viewport->mapToGlobal(over));
    QCoreApplication::sendEvent(viewport, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), messages);
    QCOMPARE(form.ErrorMark()->ToolTipAt(*form.Memo3(), MiddleOf(*form.Memo3(), line)), messages);
    QToolTip::hideText();
  }

  void markGoesWithTheNextEditOrCompile() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText(Bad);
    Action(form, "Compile1")->trigger();
    QCOMPARE(form.ErrorMark()->markedLine(), 3);
    // The same failure again: still one tint.
    Action(form, "Compile1")->trigger();
    QCOMPARE(form.ErrorMark()->markedLine(), 3);
    QCOMPARE(form.Memo2()->extraSelections().size(), 1);

    QTextCursor(Line(form, 1)).insertText(QStringLiteral(" "));
    QCOMPARE(form.ErrorMark()->markedLine(), 0);
    QVERIFY(form.Memo2()->extraSelections().isEmpty());
    QCOMPARE(form.Memo3()->tintedLine(), 0);

    // A compile takes away whatever mark stood before it, though no edit came between.
    form.Memo2()->setPlainText(Good);
    form.ErrorMark()->Mark(2, QStringLiteral("old"));
    Action(form, "Compile1")->trigger();
    QCOMPARE(form.ErrorMark()->markedLine(), 0);
    QVERIFY(form.Memo2()->extraSelections().isEmpty());
    QCOMPARE(form.Memo3()->tintedLine(), 0);
  }

  // After a successful compile of the text as it stands, nothing is asked.
  void saveCommandsAskNothingOfCurrentCode() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    // An empty editor has the empty code of no compile at all.
    dialogs.files << Path("empty.bin");
    Action(form, "Savebytes1")->trigger();
    form.Memo2()->setPlainText(Good);
    Action(form, "Compile1")->trigger();
    for (const SaveCommand& command : SaveCommands) {
      dialogs.files << Path(command.file);
      Action(form, command.action)->trigger();
    }
    for (const auto& shown : dialogs.shown) QCOMPARE(shown.kind, QStringLiteral("file"));
    QCOMPARE(dialogs.shown.size(), 7);
    QCOMPARE(ReadBytes(Path("out.bin")), QByteArray("\x3E\x02\xD3\xFE\xC9"));
  }

  // Undo that takes the text back to the one compiled leaves nothing to ask.
  void noQuestionAfterUndoToTheCompiledText() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText(Good);
    Action(form, "Compile1")->trigger();
    form.Memo2()->setFocus();
    QTest::keyClicks(form.Memo2(), QStringLiteral("X"));
    Action(form, "Undo1")->trigger();
    QCOMPARE(form.Memo2()->toPlainText(), Good);
    dialogs.files << Path("out.bin");
    Action(form, "Savebytes1")->trigger();
    QCOMPARE(dialogs.KindsAndNames(), QStringList{"file:SaveDialog1"});
    QCOMPARE(ReadBytes(Path("out.bin")), QByteArray("\x3E\x02\xD3\xFE\xC9"));
  }

  // The third answer compiles the text as it stands and, when that succeeds, saves its code; a
  // compile that fails saves nothing, and its log and marked line say why.
  void compileAndSaveAnswer_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("compiles");
    for (int c = 0; c < int(std::size(SaveCommands)); ++c) {
      for (const bool compiles : {true, false}) {
        QTest::addRow("%s, %s", SaveCommands[c].action, compiles ? "compiles" : "fails")
            << c << compiles;
      }
    }
  }
  void compileAndSaveAnswer() {
    QFETCH(int, command);
    QFETCH(bool, compiles);
    const SaveCommand& save = SaveCommands[command];
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText(compiles ? Good : Bad);
    dialogs.staleAnswers << DialogSeam::StaleAnswer::CompileAndSave;
    dialogs.files << Path(save.file);
    Action(form, save.action)->trigger();
    QCOMPARE(dialogs.shown.value(0).kind, QStringLiteral("question"));
    QCOMPARE(dialogs.shown.value(0).text,
             QStringLiteral("Текст программы ещё не компилировался.\nСохранить всё равно?"));
    if (compiles) {
      QCOMPARE(dialogs.Kinds().mid(0, 2), (QStringList{"question", "file"}));
      // The code of this very compile, as Compile then Save would write it.
      const QByteArray written = ReadBytes(Path(save.file));
      QVERIFY(!written.isEmpty());
      QCOMPARE(written, save.build != nullptr ? Bytes(save.build().bytes) : written);
      QVERIFY(form.Memo1()->toPlainText().startsWith(QStringLiteral("Старт компиляции")));
      // The code is current now: the next save asks nothing.
      dialogs.shown.clear();
      dialogs.files << Path("again");
      Action(form, save.action)->trigger();
      QCOMPARE(dialogs.Kinds().value(0), QStringLiteral("file"));
      QCOMPARE(ReadBytes(Path("again")), written);
    } else {
      QCOMPARE(dialogs.Kinds(), QStringList{"question"});
      QVERIFY(!QFile::exists(Path(save.file)));
      QCOMPARE(form.ErrorMark()->markedLine(), 3);
    }
  }

  void saveCommandsAskAboutStaleCode_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<Stale>("stale");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("goOn");
    const std::pair<Stale, const char*> cases[] = {
        {Stale::NotCompiled, "Текст программы ещё не компилировался.\nСохранить всё равно?"},
        {Stale::CompileFailed,
         "Последняя компиляция завершилась ошибкой: сохраняемое не соответствует тексту "
         "программы.\nСохранить всё равно?"},
        {Stale::SourceChanged,
         "Текст программы изменён после последней компиляции: сохраняемое ему не "
         "соответствует.\nСохранить всё равно?"},
    };
    const char* names[] = {"not compiled", "compile failed", "source changed"};
    for (int c = 0; c < int(std::size(SaveCommands)); ++c) {
      for (const auto& [stale, question] : cases) {
        for (const bool goOn : {true, false}) {
          QTest::addRow("%s, %s, %s", SaveCommands[c].action, names[int(stale)],
                        goOn ? "go on" : "cancel")
              << c << stale << QString::fromUtf8(question) << goOn;
        }
      }
    }
  }
  void saveCommandsAskAboutStaleCode() {
    QFETCH(int, command);
    QFETCH(Stale, stale);
    QFETCH(QString, question);
    QFETCH(bool, goOn);
    const SaveCommand& save = SaveCommands[command];
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    // What the command writes of the last successful compile, when there was one.
    QByteArray lastSuccess;
    if (stale != Stale::NotCompiled) {
      form.Memo2()->setPlainText(Good);
      Action(form, "Compile1")->trigger();
      dialogs.files << Path("current");
      Action(form, save.action)->trigger();
      QCOMPARE(dialogs.KindsAndNames().size(), 1);
      lastSuccess = ReadBytes(Path("current"));
      QVERIFY(!lastSuccess.isEmpty());
      dialogs.shown.clear();
    }
    switch (stale) {
      case Stale::NotCompiled:
        form.Memo2()->setPlainText(Good);
        break;
      case Stale::CompileFailed:
        form.Memo2()->setPlainText(Bad);
        Action(form, "Compile1")->trigger();
        break;
      case Stale::SourceChanged:
        form.Memo2()->appendPlainText(QStringLiteral("\tNOP"));
        break;
    }
    // What the command wrote before it asked: the writer's bytes of what the assembler object
    // holds, or the files of the last successful compile.
    const QByteArray expected = save.build != nullptr ? Bytes(save.build().bytes) : lastSuccess;
    if (stale == Stale::SourceChanged) QCOMPARE(expected, lastSuccess);

    dialogs.questionAnswers << goOn;
    dialogs.files << Path(save.file);
    Action(form, save.action)->trigger();
    QCOMPARE(dialogs.shown.value(0).kind, QStringLiteral("question"));
    QCOMPARE(dialogs.shown.value(0).name, QStringLiteral("Внимание"));
    QCOMPARE(dialogs.shown.value(0).text, question);
    if (goOn) {
      // Save SNA may go on to warn of what the snapshot lacks, as it always did.
      QCOMPARE(dialogs.Kinds().mid(0, 2), (QStringList{"question", "file"}));
      QCOMPARE(ReadBytes(Path(save.file)), expected);
    } else {
      QCOMPARE(dialogs.Kinds(), QStringList{"question"});
      QVERIFY(!QFile::exists(Path(save.file)));
    }
  }
};

QTEST_MAIN(TestUnit1AssemblyEditing)
#include "tst_unit1_assembly_editing.moc"

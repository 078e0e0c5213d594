// The window's side of the compile's findings: amber lines with their text as a tooltip,
// hints in the error tint's tooltip, cleared by an edit or Compile, switched in View.

#include <QAction>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

#include "Cp1251.h"
#include "ErrorLineMark.h"
#include "LineSeams.h"
#include "MIRTCompiler.h"
#include "PrivateSettings.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "WarningLineMarks.h"
#include "WorkbenchActions.h"

namespace {

// `line` counts from 1. The centre of the cursor rectangle at the line's start, moved 20 pixels
// right, lands inside the line.
QPoint MiddleOf(const QPlainTextEdit& view, int line) {
  return view.cursorRect(QTextCursor(view.document()->findBlockByNumber(line - 1))).center() +
         QPoint(20, 0);
}

const QString Surprise = QStringLiteral("\tORG 32768\nX\tEQU LATER\n\tLD A,X\nLATER\tNOP\n");
const QString SurpriseText = QStringLiteral(
    "Метка LATER определена ниже, в строке 4, по адресу #8002 (32770), но при построении "
    "таблицы меток считается равной 0: X получает значение #0000 (0), а не #8002 (32770)");

// The log a compile of `text` writes without the window.
QString LogWithoutWindow(const QString& text) {
  // The text is converted to cp1251 for the compiler and its log back to UTF-8, so the result can
  // be compared with the log text the window shows.
  MIRTCompiler compiler;
  LinesLog log;
  compiler.Compile(SourceLines(Cp1251FromUtf8(text.toStdString())), log);
  QStringList lines;
  for (const std::string& line : log.lines) lines << QString::fromStdString(Utf8FromCp1251(line));
  return lines.join('\n');
}

QString ToolTipOver(QPlainTextEdit& view, int line) {
  QWidget* viewport = view.viewport();
  const QPoint over = MiddleOf(view, line);
  // A tooltip help event is sent straight to the viewport, as a hover would cause, and the shown
  // text is read back. Hiding the tip afterwards keeps the next call from reading a stale one.
  QHelpEvent help(QEvent::ToolTip, over, viewport->mapToGlobal(over));
  QCoreApplication::sendEvent(viewport, &help);
  const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
  QToolTip::hideText();
  return text;
}

}  // namespace

class TestWarningLineMarks : public QObject {
  Q_OBJECT

 private slots:
  // Each test starts from fresh settings, because the checked state of Warnings1 is kept between
  // windows.
  void init() { UseFreshSettings(); }

  void warnedLineIsAmberWithItsTextAndTheLogIsUnchanged() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Memo2()->setPlainText(Surprise);
    Action(form, "Compile1")->trigger();
    QCOMPARE(form.WarningMarks()->markedLines().keys(), QList<int>{2});
    QCOMPARE(form.Memo3()->warningLines(), QList<int>{2});
    // The one extra selection is the amber line, and the error mark stays at 0, meaning no error
    // line.
    QCOMPARE(form.Memo2()->extraSelections().size(), 1);
    QCOMPARE(form.ErrorMark()->markedLine(), 0);
    // A warning shows no dialog.
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(form.Memo1()->toPlainText(), LogWithoutWindow(Surprise));
    QCOMPARE(ToolTipOver(*form.Memo2(), 2), SurpriseText);
    QCOMPARE(form.WarningMarks()->ToolTipAt(*form.Memo3(), MiddleOf(*form.Memo3(), 2)),
             SurpriseText);
    QCOMPARE(form.WarningMarks()->ToolTipAt(*form.Memo2(), MiddleOf(*form.Memo2(), 3)), QString());

    // An edit takes the marks away; so does a Compile of a text without surprises.
    QTextCursor(form.Memo2()->document()->findBlockByNumber(0)).insertText(QStringLiteral(" "));
    QVERIFY(form.WarningMarks()->markedLines().isEmpty());
    QVERIFY(form.Memo3()->warningLines().isEmpty());
    QVERIFY(form.Memo2()->extraSelections().isEmpty());
    form.Memo2()->setPlainText(Surprise);
    Action(form, "Compile1")->trigger();
    QCOMPARE(form.WarningMarks()->markedLines().size(), 1);
    form.Memo2()->setPlainText(QStringLiteral("\tORG 32768\n\tRET\n"));
    // A stale mark set by hand must be cleared by a Compile that finds nothing.
    form.WarningMarks()->Mark({{1, QStringLiteral("old")}});
    Action(form, "Compile1")->trigger();
    QVERIFY(form.WarningMarks()->markedLines().isEmpty());
    QVERIFY(form.Memo3()->warningLines().isEmpty());
  }

  void hintJoinsTheErrorTooltip() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString source = QStringLiteral("\tORG 32768\n\tLD A,256\n");
    form.Memo2()->setPlainText(source);
    Action(form, "Compile1")->trigger();
    QCOMPARE(form.ErrorMark()->markedLine(), 2);
    QVERIFY(form.WarningMarks()->markedLines().isEmpty());
    QCOMPARE(form.Memo1()->toPlainText(), LogWithoutWindow(source));
    // The tooltip joins the log's error line with the hint on the line after it.
    QCOMPARE(ToolTipOver(*form.Memo2(), 2),
             QStringLiteral("Строка 2: Ошибка\nЗначение 256 не помещается в байт: здесь допустимы "
                            "числа от -128 до 255"));
  }

  // On at first; switched off it stays off in the next window, where Compile marks nothing.
  void viewWarningsSwitchesThemAndIsKept() {
    // Three windows in turn, starting on, then off, then on again; each one reads the state the
    // previous loop's switch left behind.
    for (const bool on : {true, false, true}) {
      ScriptedDialogs dialogs;
      TForm1 form(&dialogs);
      QAction* item = Action(form, "Warnings1");
      QVERIFY(item->isCheckable());
      QCOMPARE(item->isChecked(), on);
      form.Memo2()->setPlainText(Surprise);
      Action(form, "Compile1")->trigger();
      QCOMPARE(form.WarningMarks()->markedLines().size(), on ? 1 : 0);
      QCOMPARE(form.Memo1()->toPlainText(), LogWithoutWindow(Surprise));
      // The state switched here is what the next window must start with.
      item->trigger();
      QCOMPARE(item->isChecked(), !on);
      // Switched off, the marks go at once; switched on, they come with the next Compile.
      QVERIFY(form.WarningMarks()->markedLines().isEmpty());
    }
  }
};

QTEST_MAIN(TestWarningLineMarks)
#include "tst_warning_line_marks.moc"

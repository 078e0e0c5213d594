// The sprite converter as the workbench opens it: its lines land in the editor as an
// ordinary edit, and the assembler accepts them.
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>
#include <memory>

#include "MIRTCompiler.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WindowTest.h"
#include "WorkbenchActions.h"

namespace {

// Splits on '\n' only, so a text that ends with a newline gives a final empty string, which
// callers must drop or expect.
QStringList Lines(const QPlainTextEdit& memo) { return memo.toPlainText().split('\n'); }

// Builds the gutter text expected for `count` lines, each number followed by one space: Numbers(3)
// is {"1 ", "2 ", "3 "}.
QStringList Numbers(int count) {
  QStringList numbers;
  for (int k = 1; k <= count; ++k) numbers << QString::number(k) + ' ';
  return numbers;
}

// `line` counts from 1 and `column` from 0, since findBlockByNumber takes a 0-based block;
// `column` is expected to fit inside that line.
void PutCaret(QPlainTextEdit& editor, int line, int column) {
  QTextCursor cursor(editor.document()->findBlockByNumber(line - 1));
  cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
  editor.setTextCursor(cursor);
}

}  // namespace

class Unit2WorkbenchTest : public WindowTest {
  Q_OBJECT

 private slots:
  void toolButtonAndMenuOpenTheConverterModally();
  void addFollowsWithGutterAndCaption();
  void insertedLinesAssemble();
};

// Each trigger takes one queued modal action, so `look` is queued once per opening. The two
// "modal:Form2" entries show that both the tool button and the menu item opened the same form, and
// that form is hidden again afterwards.
void Unit2WorkbenchTest::toolButtonAndMenuOpenTheConverterModally() {
  bool modal = false;
  const auto look = [&modal](QDialog& dialog) { modal = dialog.isModal() && dialog.isVisible(); };
  Dialogs().modalActions << look;
  Action(ShownWindow(), "ToolButton8")->trigger();
  QVERIFY(modal);
  modal = false;
  Dialogs().modalActions << look;
  Action(ShownWindow(), "Spriteeditor1")->trigger();
  QVERIFY(modal);
  QCOMPARE(Dialogs().KindsAndNames(), QStringList({"modal:Form2", "modal:Form2"}));
  QCOMPARE(ShownWindow().Form2()->windowTitle(), QString("Спрайты"));
  QVERIFY(!ShownWindow().Form2()->isVisible());
}

// Caret in the middle of line 5 of a saved file: the block goes before line 5, line 5 follows
// unchanged, the gutter counts every new line and the caption shows the change.
void Unit2WorkbenchTest::addFollowsWithGutterAndCaption() {
  TForm1& window = ShownWindow();
  QTemporaryDir folder;
  const QString path = folder.filePath("demo.txt");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  // CRLF line ends and no final newline: the editor must show seven lines without the CR
  // characters, as `expected` lists them below.
  file.write("L1\r\nL2\r\nL3\r\nL4\r\n  LD A,5\r\nL6\r\nL7");
  file.close();
  Dialogs().files << path;
  Action(window, "Load1")->trigger();
  QCOMPARE(window.windowTitle(), QString("ZX-Mirt[demo.txt]"));
  // Column 4 puts the caret after "  LD", inside the line rather than at its start.
  PutCaret(*window.Memo2(), 5, 4);

  Dialogs().modalActions << [](QDialog& dialog) {
    auto& form = static_cast<TForm2&>(dialog);
    // With these two values the converter emits sixteen "\tDEFB 255" lines, as `expected` shows.
    form.UpDown1()->setValue(1);
    form.UpDown2()->setValue(2);
    QTest::mouseClick(form.Button3(), Qt::LeftButton);
    // The window stays open after "Добавить".
    QVERIFY(form.isVisible());
  };
  Action(window, "ToolButton8")->trigger();

  QStringList expected = {"L1", "L2", "L3", "L4"};
  for (int i = 0; i < 16; ++i) expected << "\tDEFB 255";
  expected << "  LD A,5"
           << "L6"
           << "L7";
  QCOMPARE(Lines(*window.Memo2()), expected);
  QCOMPARE(window.Memo2()->textCursor().blockNumber(), 4 + 16);
  QCOMPARE(window.Memo2()->textCursor().positionInBlock(), 0);
  // 4 kept lines + 16 new + 3 following = 23, and the gutter must number every one of them.
  QCOMPARE(window.Memo3()->gutterLineCount(), 23);
  QStringList gutter = Lines(*window.Memo3());
  // The gutter text may end with a newline, which leaves an empty last entry from Lines; it is
  // dropped before the comparison.
  if (gutter.last().isEmpty()) gutter.removeLast();
  QCOMPARE(gutter, Numbers(23));
  QVERIFY(window.isModified());
  // The asterisk after the file name marks unsaved changes, so the insertion counts as an ordinary
  // edit.
  QCOMPARE(window.windowTitle(), QString("ZX-Mirt[demo.txt]*"));
}

void Unit2WorkbenchTest::insertedLinesAssemble() {
  TForm1& window = ShownWindow();
  window.Memo2()->setPlainText("  ORG 32768\nSPRITE\n");
  PutCaret(*window.Memo2(), 3, 0);
  Dialogs().modalActions << [](QDialog& dialog) {
    auto& form = static_cast<TForm2&>(dialog);
    form.RadioButton2()->setChecked(true);
    QTest::mouseClick(form.Button3(), Qt::LeftButton);
  };
  Action(window, "Spriteeditor1")->trigger();
  // Two source lines, sixteen inserted lines and the empty last block.
  QCOMPARE(window.Memo2()->document()->blockCount(), 2 + 16 + 1);
  Action(window, "Compile1")->trigger();
  const QString log = window.Memo1()->toPlainText();
  // Compile errors appear in the log as "Строка " lines, so their absence means the inserted lines
  // assembled; the log is printed if the check fails.
  QVERIFY2(!log.contains("Строка "), qPrintable(log));
  // Page 2 must hold exactly 128 bytes, and each one must be 255, the value on every inserted DEFB
  // line.
  QCOMPARE(AssemblerObject().pageSize(2), 4 * 4 * 8);
  for (int i = 0; i < AssemblerObject().pageSize(2); ++i)
    QCOMPARE(int(AssemblerObject().pageByte(2, i)), 255);
}

QTEST_MAIN(Unit2WorkbenchTest)
#include "tst_unit2_workbench.moc"

// The editor aids: the line-number gutter, Find label, Ctrl+S and Ctrl+F, and the jump from
// a log line to its source line.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <functional>

#include "EditorSeams.h"
#include "FindBar.h"
#include "PrivateSettings.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "WorkbenchActions.h"

namespace {

// The gutter's expected text, "k \n" for each line k; a count of 0 gives an empty string.
QString NumberedLines(int count) {
  QString text;
  for (int k = 1; k <= count; ++k) text += QString::number(k) + QStringLiteral(" \n");
  return text;
}

// Lines are joined without a trailing line end, so ManyLines(n) has exactly n blocks.
QString ManyLines(int count, const QString& prefix = QStringLiteral("\tNOP ; ")) {
  QStringList lines;
  for (int i = 1; i <= count; ++i) lines << prefix + QString::number(i);
  return lines.join(QLatin1Char('\n'));
}

// The gutter holds exactly the numbers 1 to the editor's line count.
void CheckGutter(const TForm1& form) {
  // Counts from the editor, so the gutter must match whatever line-count rule EditorLineCount
  // applies.
  const int count = EditorLineCount(*form.Memo2());
  QCOMPARE(form.Memo3()->gutterLineCount(), count);
  QCOMPARE(form.Memo3()->toPlainText(), NumberedLines(count));
}

int FirstVisibleLine(const QPlainTextEdit& memo) {
  // The point (1, 1) lies just inside the viewport's top-left corner, so its block is the topmost
  // visible line.
  return memo.cursorForPosition(QPoint(1, 1)).blockNumber();
}

// Every gutter number stands level with its editor line, down the whole visible height.
void CheckLevel(const TForm1& form) {
  // Both widgets' top edges, mapped into the form, must be at the same height.
  QCOMPARE(form.Memo3()->mapTo(&form, QPoint()).y(), form.Memo2()->mapTo(&form, QPoint()).y());
  const int height = form.Memo2()->viewport()->height();
  // A step of half a line height samples every visible line at least once.
  const int step = form.Memo2()->fontMetrics().height() / 2;
  for (int y = 2; y < height; y += step) {
    const QTextBlock line = form.Memo2()->cursorForPosition(QPoint(1, y)).block();
    const QTextBlock number = form.Memo3()->cursorForPosition(QPoint(1, y)).block();
    if (line.blockNumber() >= form.Memo3()->gutterLineCount())
      break;  // below the last numbered line
    // The gutter line at the same height must read "n " for editor block n - 1.
    QCOMPARE(number.text(), QString::number(line.blockNumber() + 1) + QLatin1Char(' '));
  }
}

void Wheel(QWidget* target, int notches) {
  const QPoint inside(target->width() / 2, target->height() / 2);
  // -120 is one wheel notch downward. With the usual three lines per notch, 5 notches scroll 15
  // lines, as the scroll rows expect.
  QWheelEvent event(inside, target->mapToGlobal(inside), QPoint(), QPoint(0, -120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // sendEvent delivers the event at once, so the scroll has happened before the caller checks.
  QApplication::sendEvent(target, &event);
}

using Edit = std::function<void(TForm1&)>;

}  // namespace

// Registered so that lambdas stored as Edit can be passed as test data and read back with QFETCH.
Q_DECLARE_METATYPE(Edit)

class TestUnit1Editor : public QObject {
  Q_OBJECT

 private slots:
  void init() { UseFreshSettings(); }

  void editorLineCount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    // A trailing empty block after a line end is not counted. "A\n\n" has blocks "A", "", "" and
    // counts 2; "\n" counts 1; "" counts 0.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("one letter") << "A" << 1;
    QTest::newRow("letter and line end") << "A\n" << 1;
    QTest::newRow("empty line after a line end") << "A\n\n" << 2;
    QTest::newRow("only a line end") << "\n" << 1;
    QTest::newRow("no line end after the last") << "A\nB" << 2;
  }
  void editorLineCount() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QPlainTextEdit editor;
    editor.setPlainText(text);
    QCOMPARE(EditorLineCount(editor), count);
  }

  void gutterFollowsTyping() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    QTest::keyClicks(form.Memo2(), "A");
    QCOMPARE(form.Memo3()->toPlainText(), QStringLiteral("1 \n"));
    QTest::keyClick(form.Memo2(), Qt::Key_Return);
    // The empty line that Return opens gets no number until something is typed on it.
    QCOMPARE(form.Memo3()->toPlainText(), QStringLiteral("1 \n"));
    QTest::keyClicks(form.Memo2(), "B");
    QCOMPARE(form.Memo3()->toPlainText(), QStringLiteral("1 \n2 \n"));
    // The three Backspaces remove "B", the line end and "A", leaving no lines at all.
    QTest::keyClick(form.Memo2(), Qt::Key_Backspace);
    QTest::keyClick(form.Memo2(), Qt::Key_Backspace);
    QTest::keyClick(form.Memo2(), Qt::Key_Backspace);
    QCOMPARE(form.Memo3()->toPlainText(), QString());
    CheckGutter(form);
  }

  // Each edit must touch only the end of the gutter: numbers are added or removed, never
  // rewritten, and an edit that keeps the line count touches nothing.
  void gutterChangesOnlyByTheDifference_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("added");    // numbers appended
    QTest::addColumn<int>("removed");  // numbers taken from the end
    // Anchors at the start of block from and extends to the start of block to. Removing 20..30
    // therefore deletes 10 line ends, leaving 10 fewer lines.
    const auto select = [](TForm1& form, int from, int to) {
      QTextCursor cursor(form.Memo2()->document()->findBlockByNumber(from));
      cursor.setPosition(form.Memo2()->document()->findBlockByNumber(to).position(),
                         QTextCursor::KeepAnchor);
      return cursor;
    };
    QTest::newRow("delete 10 lines in the middle")
        << ManyLines(50) << Edit([=](TForm1& f) { select(f, 20, 30).removeSelectedText(); }) << 0
        << 10;
    QTest::newRow("paste 3 lines at the top") << ManyLines(5) << Edit([](TForm1& f) {
      // Inserted at the document start, the three line ends add three lines.
      QTextCursor(f.Memo2()->document()).insertText("A\nB\nC\n");
    }) << 3 << 0;
    QTest::newRow("type within a line") << ManyLines(5) << Edit([](TForm1& f) {
      QTextCursor(f.Memo2()->document()->findBlockByNumber(2)).insertText("x");
    }) << 0 << 0;
    QTest::newRow("join two lines") << ManyLines(5) << Edit([=](TForm1& f) {
      // Deleting the character at the end of block 1 removes its line end, which joins the second
      // and third lines.
      QTextCursor c(f.Memo2()->document()->findBlockByNumber(1));
      c.movePosition(QTextCursor::EndOfBlock);
      c.deleteChar();
    }) << 0 << 1;
    QTest::newRow("load a longer text")
        << ManyLines(5) << Edit([](TForm1& f) { f.Memo2()->setPlainText(ManyLines(1000)); }) << 995
        << 0;
    QTest::newRow("clear") << ManyLines(7) << Edit([](TForm1& f) { f.Memo2()->clear(); }) << 0 << 7;
  }
  void gutterChangesOnlyByTheDifference() {
    QFETCH(QString, before);
    QFETCH(Edit, edit);
    QFETCH(int, added);
    QFETCH(int, removed);
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText(before);
    const int lines = form.Memo3()->gutterLineCount();
    // characterCount includes the closing paragraph separator, so this is the last position of the
    // gutter's text, where new numbers are appended.
    const int end = form.Memo3()->document()->characterCount() - 1;
    // The start of the first number that must go. With 50 lines and 10 removed that is block 40;
    // with 7 lines and 7 removed it is position 0.
    const int keptEnd = form.Memo3()->document()->findBlockByNumber(lines - removed).position();
    // Connected after the setup text is loaded, so only the edit's changes are counted.
    QSignalSpy changes(form.Memo3()->document(), &QTextDocument::contentsChange);
    edit(form);
    CheckGutter(form);
    QCOMPARE(form.Memo3()->gutterLineCount(), lines + added - removed);
    if (added == 0 && removed == 0) {
      QCOMPARE(changes.count(), 0);
    } else {
      QCOMPARE(changes.count(), 1);
      const int position = changes[0][0].toInt();
      // contentsChange's first argument is its position: removals start at keptEnd, appends at the
      // old end.
      QCOMPARE(position, removed > 0 ? keptEnd : end);
      // The second argument is the count of characters removed; it is zero exactly when no number
      // is taken away.
      QCOMPARE(changes[0][1].toInt() == 0, removed == 0);
    }
  }

  void gutterStaysLevelWithTheEditor_data() {
    QTest::addColumn<Edit>("scroll");
    QTest::addColumn<int>("firstLine");  // -1: the editor's own limit
    QTest::newRow("scroll bar") << Edit([](TForm1& f) {
      f.Memo2()->verticalScrollBar()->setValue(123);
    }) << 123;
    QTest::newRow("wheel over the editor")
        << Edit([](TForm1& f) { Wheel(f.Memo2()->viewport(), 5); }) << 15;
    QTest::newRow("wheel over the gutter")
        << Edit([](TForm1& f) { Wheel(f.Memo3()->viewport(), 5); }) << 15;
    QTest::newRow("caret to the end") << Edit([](TForm1& f) {
      f.Memo2()->setFocus();
      // Ctrl+End moves the caret to the end, and the editor scrolls to keep it in view.
      QTest::keyClick(f.Memo2(), Qt::Key_End, Qt::ControlModifier);
    }) << -1;
    // A long line brings the horizontal scroll bar, which leaves the editor fewer lines.
    QTest::newRow("bottom with a long line") << Edit([](TForm1& f) {
      QTextCursor(f.Memo2()->document()).insertText(QString(500, 'X') + '\n');
      // The scroll bar appears only after the relayout, so the test waits for it before scrolling
      // to the bottom.
      QTRY_VERIFY(f.Memo2()->horizontalScrollBar()->isVisible());
      f.Memo2()->verticalScrollBar()->setValue(f.Memo2()->verticalScrollBar()->maximum());
    }) << -1;
    QTest::newRow("larger font") << Edit([](TForm1& f) {
      // Scrolled partway first so the font change happens away from the top. The gutter gets the
      // same font, as a user's change would give it.
      f.Memo2()->verticalScrollBar()->setValue(100);
      QFont font = f.Memo2()->font();
      font.setPointSize(20);
      f.Memo2()->setFont(font);
      f.Memo3()->setFont(font);
      f.Memo2()->verticalScrollBar()->setValue(f.Memo2()->verticalScrollBar()->maximum());
    }) << -1;
    // More lines fit, so the editor's own limit moves up and pulls its first line with it.
    QTest::newRow("smaller font at the bottom") << Edit([](TForm1& f) {
      f.Memo2()->verticalScrollBar()->setValue(f.Memo2()->verticalScrollBar()->maximum());
      QFont font = f.Memo2()->font();
      font.setPointSize(8);
      f.Memo2()->setFont(font);
      f.Memo3()->setFont(font);
    }) << -1;
  }
  void gutterStaysLevelWithTheEditor() {
    QFETCH(Edit, scroll);
    QFETCH(int, firstLine);
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    // The trailing line end gives 301 blocks; the last one is empty.
    form.Memo2()->setPlainText(ManyLines(300) + '\n');
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    scroll(form);
    // Lets any queued updates reach the gutter before it is compared.
    QCoreApplication::processEvents();
    const int editorFirst = FirstVisibleLine(*form.Memo2());
    if (firstLine >= 0) QCOMPARE(editorFirst, firstLine);
    // A first line above 0 shows that the scroll really moved the view.
    QVERIFY(editorFirst > 0);
    QCOMPARE(form.Memo3()->verticalScrollBar()->value(),
             form.Memo2()->verticalScrollBar()->value());
    QCOMPARE(FirstVisibleLine(*form.Memo3()), editorFirst);
    CheckLevel(form);
  }

  // At every size of the options window's list and with 100,000 lines, the widest number
  // shows whole, its first digit included, and the numbers stay level with their lines.
  void gutterFitsItsNumbers() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    // A trailing line end makes the 100,000th line fully numbered.
    form.Memo2()->setPlainText(ManyLines(100000) + '\n');
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QPlainTextEdit& gutter = *form.Memo3();
    for (int points : {8, 10, 11, 12, 14, 16, 18, 20}) {
      // Both widgets get the same size so their line heights stay equal.
      for (QPlainTextEdit* memo : {form.Memo2(), static_cast<QPlainTextEdit*>(form.Memo3())}) {
        QFont font = memo->font();
        font.setPointSize(points);
        memo->setFont(font);
      }
      // At the bottom the six-digit numbers are on screen.
      form.Memo2()->verticalScrollBar()->setValue(form.Memo2()->verticalScrollBar()->maximum());
      QCoreApplication::processEvents();
      const QTextBlock widest = gutter.document()->findBlockByNumber(99999);
      QCOMPARE(widest.text(), QStringLiteral("100000 "));
      // Right-aligned text wider than its line starts left of it, where nothing is painted.
      gutter.document()->documentLayout()->blockBoundingRect(widest);  // lays the line out
      // One line means the number did not wrap.
      QCOMPARE(widest.layout()->lineCount(), 1);
      const QTextLine line = widest.layout()->lineAt(0);
      // A negative left edge would put the first digit outside the painted area; the point size is
      // printed on failure.
      QVERIFY2(line.naturalTextRect().left() >= 0, qPrintable(QString::number(points)));
      QVERIFY2(line.naturalTextWidth() <= line.width(), qPrintable(QString::number(points)));
      CheckLevel(form);
    }
  }

  // Scrolled while the window is not on screen: the gutter is level once it is shown.
  void gutterIsLevelWhenShown() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    // ManyLines(300) fills blocks 0 to 299, so TARGET is block 300.
    form.Memo2()->setPlainText(ManyLines(300) + "\nTARGET NOP\n" + ManyLines(300));
    dialogs.texts << "target";
    // The label is found while the window is hidden.
    form.FindLabel();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(FirstVisibleLine(*form.Memo2()), 300);
    QCOMPARE(FirstVisibleLine(*form.Memo3()), 300);
    CheckLevel(form);
  }

  void findLabel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    // The rows show the rules: only lines starting in column 0 match, case is ignored, the key may
    // be the start of a longer label, the topmost match wins, and an empty key or one with a space
    // or tab finds nothing.
    QTest::addColumn<int>("line");  // from 0; -1 for "Метка не найдена"
    // None of these four lines matches "loop": two are indented, one starts with ";" and one with
    // "z". That puts each row's target at block 4.
    const QString loops = "\tloop\n LOOP\n; loop\nzLOOP\n";
    QTest::newRow("exact, upper case") << loops + "LOOP\tNOP"
                                       << "loop" << 4;
    QTest::newRow("with a colon") << loops + "Loop:\tNOP"
                                  << "loop" << 4;
    QTest::newRow("a longer label") << loops + "LOOPBACK NOP"
                                    << "loop" << 4;
    QTest::newRow("a longer label, no space") << loops + "loop2"
                                              << "LoOp" << 4;
    QTest::newRow("the first from the top wins") << "A\nLOOP1\nLOOP2"
                                                 << "loop" << 1;
    QTest::newRow("indented lines never match") << loops << "loop" << -1;
    QTest::newRow("comment line") << "; loop\n;loop"
                                  << ";loop" << 1;
    QTest::newRow("Cyrillic, upper-cased") << "метка:\nМЕТКА2"
                                           << "Метка" << 0;
    QTest::newRow("empty key") << "LOOP"
                               << "" << -1;
    QTest::newRow("key with a space") << "LOOP NOP"
                                      << "LOOP NOP" << -1;
    QTest::newRow("key with a tab") << "LOOP\tNOP"
                                    << "LOOP\tNOP" << -1;
    QTest::newRow("not there") << "START\nEND"
                               << "LOOP" << -1;
  }
  void findLabel() {
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(int, line);
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText(text);
    QTextCursor before = form.Memo2()->textCursor();
    // Selects the second character, so a failed search can be shown to leave the selection as it
    // was.
    before.setPosition(1);
    before.setPosition(2, QTextCursor::KeepAnchor);
    form.Memo2()->setTextCursor(before);
    dialogs.texts << key;
    Action(form, "Findlabel1")->trigger();
    // The first dialog shown is always the text prompt titled "Найти метку".
    QCOMPARE(dialogs.KindsAndNames().value(0), QStringLiteral("text:Найти метку"));
    const QTextCursor caret = form.Memo2()->textCursor();
    if (line >= 0) {
      // On success only the prompt is shown, and the caret sits at the start of the label's line
      // with no selection.
      QCOMPARE(dialogs.shown.size(), 1);
      QCOMPARE(caret.blockNumber(), line);
      QCOMPARE(caret.positionInBlock(), 0);
      QVERIFY(!caret.hasSelection());
    } else {
      QCOMPARE(dialogs.shown.value(1).kind, QStringLiteral("message"));
      QCOMPARE(dialogs.shown.value(1).text, QStringLiteral("Метка не найдена"));
      QCOMPARE(caret.anchor(), 1);
      QCOMPARE(caret.position(), 2);
    }
  }

  void findLabelScrollsTheLineToTheTop() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    // TARGET is block 100; it must end up as the top visible line in both the editor and the
    // gutter.
    form.Memo2()->setPlainText(ManyLines(100) + "\nTARGET NOP\n" + ManyLines(100));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    dialogs.texts << "target";
    form.FindLabel();
    QCOMPARE(FirstVisibleLine(*form.Memo2()), 100);
    QCOMPARE(FirstVisibleLine(*form.Memo3()), 100);

    // Not found: caret and scroll stay.
    dialogs.texts << "nothing";
    form.Memo2()->verticalScrollBar()->setValue(40);
    form.FindLabel();
    QCOMPARE(FirstVisibleLine(*form.Memo2()), 40);
    QCOMPARE(form.Memo2()->textCursor().blockNumber(), 100);
  }

  void findLabelRemembersTheConfirmedText() {
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText("LOOP");
    // Queued answers: "loop", a cancel (nullopt), and "lo". The fourth call finds no answer left
    // and counts as cancelled.
    dialogs.texts << "loop" << std::nullopt << "lo";
    form.FindLabel();
    form.FindLabel();  // cancelled
    form.FindLabel();
    form.FindLabel();  // cancelled: no answer left
    QStringList initial;
    for (const auto& s : dialogs.shown) {
      if (s.kind == "text") initial << s.text;
    }
    // Each prompt starts from the last confirmed text, "" at first; a cancel leaves it unchanged.
    QCOMPARE(initial, (QStringList{"", "loop", "loop", "lo"}));
    QCOMPARE(form.findText(), QStringLiteral("lo"));
  }

  // In the active window, as a user presses them: each key runs its command once, whether the
  // menu's shortcut or the editor's own key handler takes it (Alt held as well reaches the
  // handler alone). With Shift they are the keys of Save as and of Find text.
  void controlKeys_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("searchBar");
    QTest::newRow("Ctrl+S") << Qt::KeyboardModifiers(Qt::ControlModifier) << int(Qt::Key_S)
                            << "file:SaveDialog2" << false;
    QTest::newRow("Ctrl+Shift+S is Save as") << (Qt::ControlModifier | Qt::ShiftModifier)
                                             << int(Qt::Key_S) << "file:SaveDialog2" << false;
    QTest::newRow("Ctrl+Alt+S") << (Qt::ControlModifier | Qt::AltModifier) << int(Qt::Key_S)
                                << "file:SaveDialog2" << false;
    QTest::newRow("Ctrl+F") << Qt::KeyboardModifiers(Qt::ControlModifier) << int(Qt::Key_F)
                            << "text:Найти метку" << false;
    QTest::newRow("Ctrl+Alt+F") << (Qt::ControlModifier | Qt::AltModifier) << int(Qt::Key_F)
                                << "text:Найти метку" << false;
    QTest::newRow("Ctrl+Shift+F is Find text")
        << (Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_F) << "" << true;
    // Without Ctrl the key is ordinary typing, so no dialog and no search bar appear.
    QTest::newRow("plain S types") << Qt::KeyboardModifiers() << int(Qt::Key_S) << "" << false;
  }
  void controlKeys() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QFETCH(bool, searchBar);
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText("AB");
    form.show();
    // Menu shortcuts work only in the active window, so the test waits until the form is active.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Memo2()->setFocus();
    // The key is sent without Shift, so the typed character is lower case. It lands before "AB"
    // because the caret sits at the start after setPlainText.
    const QChar typed = QChar(key).toLower();
    QTest::keyClick(form.Memo2(), Qt::Key(key), modifiers);
    QCOMPARE(dialogs.KindsAndNames(), shown.isEmpty() ? QStringList() : QStringList{shown});
    const bool types = shown.isEmpty() && !searchBar;
    QCOMPARE(form.Memo2()->toPlainText(), types ? QString(typed) + "AB" : "AB");
    QCOMPARE(form.SearchBar()->isVisible(), searchBar);
  }

  // The editor keys keep their meaning whatever other modifiers are held, as they always did
  // with Alt; only Ctrl+Shift alone makes them Save as and Find text. The text has a file, so
  // that Save and Save as part: Save writes it without a dialog.
  void editorKeysWhateverTheOtherModifiers_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("searchBar");
    const Qt::KeyboardModifiers ctrlAltShift =
        Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Alt+Shift+S saves")
        << ctrlAltShift << int(Qt::Key_S) << "" << true << false;
    QTest::newRow("Ctrl+Meta+S saves")
        << (Qt::ControlModifier | Qt::MetaModifier) << int(Qt::Key_S) << "" << true << false;
    QTest::newRow("Ctrl+Shift+Meta+S saves")
        << (Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier) << int(Qt::Key_S) << ""
        << true << false;
    QTest::newRow("Ctrl+Alt+Shift+F finds a label")
        << ctrlAltShift << int(Qt::Key_F) << "text:Найти метку" << false << false;
    QTest::newRow("Ctrl+Shift+S is still Save as")
        << (Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_S) << "file:SaveDialog2"
        << false << false;
    QTest::newRow("Ctrl+Shift+F is still Find text")
        << (Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_F) << "" << false << true;
  }
  void editorKeysWhateverTheOtherModifiers() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QFETCH(bool, saved);
    QFETCH(bool, searchBar);
    QTemporaryDir dir;
    const QString file = dir.filePath("keys.asm");
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    dialogs.files << file;
    // Saving the still-empty text gives the form a file on disk, which is empty. Clearing the
    // shown dialogs leaves only the key's own.
    Action(form, "s1")->trigger();
    dialogs.shown.clear();
    // Makes the text differ from the file, so a save is visible both in the file's bytes and in
    // the modified flag.
    form.Memo2()->setPlainText("AB");
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Memo2()->setFocus();
    QTest::keyClick(form.Memo2(), Qt::Key(key), modifiers);
    QCOMPARE(dialogs.KindsAndNames(), shown.isEmpty() ? QStringList() : QStringList{shown});
    QCOMPARE(form.Memo2()->toPlainText(), QStringLiteral("AB"));
    QCOMPARE(!form.isModified(), saved);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Without a save the file still holds the empty first save.
    QCOMPARE(written.readAll(), saved ? QByteArray("AB") : QByteArray());
    QCOMPARE(form.SearchBar()->isVisible(), searchBar);
  }

  // After a modal dialog closes, the window has the keyboard back: its menu keys work at once,
  // without a click, also where no window manager hands it back (as here).
  void menuKeysWorkAfterADialog() {
    // No scripted dialogs, so the form shows real modal dialogs.
    TForm1 form;
    form.Memo2()->setPlainText("\tNOP");
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Memo2()->setFocus();
    // Find label with the real dialogs: the prompt, answered, then "Метка не найдена", closed.
    QStringList seen;
    // Every 20 ms the timer answers whichever modal dialog is open: the prompt gets "NONE", and
    // the "Метка не найдена" box is closed.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&seen] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (auto* prompt = qobject_cast<QInputDialog*>(dialog)) {
        seen << QStringLiteral("prompt");
        prompt->setTextValue(QStringLiteral("NONE"));
        prompt->accept();
      } else if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        seen << box->text();
        box->accept();
      }
    });
    answer.start(20);
    // keyClick returns only after both modal dialogs have closed inside it.
    QTest::keyClick(form.Memo2(), Qt::Key_F, Qt::ControlModifier);
    answer.stop();
    QCOMPARE(seen, (QStringList{"prompt", "Метка не найдена"}));
    // Waits for the form to be active again, since no window manager hands the focus back here.
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    // A menu key, which works only in the active window.
    QTest::keyClick(form.Memo2(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(form.SearchBar()->isVisible());
    QCOMPARE(form.Memo2()->toPlainText(), QStringLiteral("\tNOP"));
  }

  void ctrlSSavesToTheOpenFile() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    QTest::keyClicks(form.Memo2(), "NOP");
    dialogs.files << dir.filePath("k.txt");
    // The first Ctrl+S has no file and opens the dialog; the second writes "NOP2" to the same file
    // without one.
    QTest::keyClick(form.Memo2(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClicks(form.Memo2(), "2");
    QTest::keyClick(form.Memo2(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialogs.Kinds(), QStringList{"file"});
    QFile file(dir.filePath("k.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("NOP2"));
    QCOMPARE(form.windowTitle(), QStringLiteral("ZX-Mirt[k.txt]"));
  }

  void doubleClickOnALogLineGoesToTheSourceLine_data() {
    QTest::addColumn<int>("logLine");
    QTest::addColumn<int>("caretLine");  // from 0; -1: the caret stays
    QTest::newRow("pass 2 error") << 1 << 2;
    QTest::newRow("pass 1 error") << 2 << 149;
    QTest::newRow("progress line") << 0 << -1;
    QTest::newRow("past the end") << 3 << -1;
    // The line number is not at the start of the log line, so no jump follows.
    QTest::newRow("not at the start of the line") << 4 << -1;
  }
  void doubleClickOnALogLineGoesToTheSourceLine() {
    QFETCH(int, logLine);
    QFETCH(int, caretLine);
    ScriptedDialogs dialogs;
    TForm1 form(&dialogs);
    form.Memo2()->setPlainText(ManyLines(200));
    form.Memo1()->setPlainText(
        "Старт компиляции\nСтрока 3: Ошибка\nСтрока 150: Ошибка. Не удалось создать таблицу\n"
        "Строка 201: Ошибка\nКод: Строка 5: x");
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTextCursor start = form.Memo2()->textCursor();
    // Puts the caret at position 3, so a skipped jump can be seen to leave it there.
    start.setPosition(3);
    form.Memo2()->setTextCursor(start);

    QTextCursor at(form.Memo1()->document()->findBlockByNumber(logLine));
    form.Memo1()->setTextCursor(at);
    form.Memo1()->ensureCursorVisible();
    // Four pixels right of the line start puts the click on the text.
    const QPoint inside = form.Memo1()->cursorRect(at).center() + QPoint(4, 0);
    QTest::mouseDClick(form.Memo1()->viewport(), Qt::LeftButton, {}, inside);
    const QTextCursor caret = form.Memo2()->textCursor();
    if (caretLine < 0) {
      QCOMPARE(caret.position(), 3);
    } else {
      QCOMPARE(caret.blockNumber(), caretLine);
      QCOMPARE(caret.positionInBlock(), 0);
      const int first = FirstVisibleLine(*form.Memo2());
      // The last visible line is read just above the viewport's bottom edge; the target line must
      // lie between the first and last visible lines.
      const int last = form.Memo2()
                           ->cursorForPosition(QPoint(1, form.Memo2()->viewport()->height() - 2))
                           .blockNumber();
      QVERIFY(first <= caretLine && caretLine <= last);
    }
  }
};

QTEST_MAIN(TestUnit1Editor)
#include "tst_unit1_editor.moc"

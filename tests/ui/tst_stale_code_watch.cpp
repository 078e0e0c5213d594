// When the code the assembler object holds stops being the code of the editor's text.
#include <QPlainTextEdit>
#include <QTest>

#include "AssemblyHighlighter.h"
#include "StaleCodeWatch.h"

class StaleCodeWatchTest : public QObject {
  Q_OBJECT

 private slots:
  void followsCompilesAndEdits() {
    QPlainTextEdit editor;
    StaleCodeWatch watch(editor);
    QCOMPARE(watch.Reason(), StaleCode::None);
    editor.setPlainText(QStringLiteral("\tNOP"));
    QCOMPARE(watch.Reason(), StaleCode::NotCompiled);
    editor.appendPlainText(QStringLiteral("\tHALT"));
    QCOMPARE(watch.Reason(), StaleCode::NotCompiled);
    watch.Compiled(true);
    QCOMPARE(watch.Reason(), StaleCode::None);
    editor.appendPlainText(QStringLiteral("\tFOO"));
    QCOMPARE(watch.Reason(), StaleCode::SourceChanged);
    watch.Compiled(false);
    QCOMPARE(watch.Reason(), StaleCode::CompileFailed);
    // An edit after a failed compile does not hide the failure.
    editor.appendPlainText(QStringLiteral("\tRET"));
    QCOMPARE(watch.Reason(), StaleCode::CompileFailed);
    watch.Compiled(true);
    QCOMPARE(watch.Reason(), StaleCode::None);
  }

  // The text is compared, not its edits: undo back to the compiled text, or typing it again,
  // makes the code current once more; a text that differs by one character does not.
  void comparesTheTextItself() {
    QPlainTextEdit editor;
    StaleCodeWatch watch(editor);
    editor.setPlainText(QStringLiteral("\tLD A,1"));
    watch.Compiled(true);
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("2"));
    QCOMPARE(watch.Reason(), StaleCode::SourceChanged);
    editor.undo();
    QCOMPARE(editor.toPlainText(), QStringLiteral("\tLD A,1"));
    QCOMPARE(watch.Reason(), StaleCode::None);
    editor.redo();
    QCOMPARE(watch.Reason(), StaleCode::SourceChanged);
    cursor.deletePreviousChar();
    QCOMPARE(watch.Reason(), StaleCode::None);
    // A no-break space is no space.
    cursor.deletePreviousChar();
    cursor.insertText(QString(QChar(0x00A0)) + QStringLiteral("1"));
    QCOMPARE(watch.Reason(), StaleCode::SourceChanged);
    // Back to the empty text of the start before any compile: nothing to be stale.
    QPlainTextEdit fresh;
    StaleCodeWatch start(fresh);
    QTextCursor(fresh.document()).insertText(QStringLiteral("\tNOP"));
    QCOMPARE(start.Reason(), StaleCode::NotCompiled);
    fresh.undo();
    QCOMPARE(fresh.toPlainText(), QString());
    QCOMPARE(start.Reason(), StaleCode::None);
  }

  // Colours are no change of the text.
  void colouringLeavesTheCodeCurrent() {
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("\tNOP"));
    StaleCodeWatch watch(editor);
    watch.Compiled(true);
    AssemblyHighlighter highlighter(editor);
    highlighter.SetEnabled(false);
    highlighter.SetEnabled(true);
    QCOMPARE(watch.Reason(), StaleCode::None);
  }
};

QTEST_MAIN(StaleCodeWatchTest)
#include "tst_stale_code_watch.moc"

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

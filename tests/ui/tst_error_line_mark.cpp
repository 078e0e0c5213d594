// The mark of the line a failed Compile stopped at: the tints in the editor and the gutter,
// the tooltip over them, and what takes the mark away.
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

#include "ErrorLineMark.h"
#include "LineNumberGutter.h"
#include "ReadableColours.h"

namespace {

// Two lines; a tooltip must show them exactly as given, the line end included.
const QString Messages = QStringLiteral("Мнемоника не найдена\nСтрока 3: Ошибка");

// An editor with its gutter beside it, on screen.
struct Workbench {
  // The gutter is built over the editor, so the members are declared editor first; UpdateGutter
  // runs after the text is set so the gutter has its four lines, and the window is shown so that
  // cursorRect and viewport heights are real.
  Workbench() : gutter(editor) {
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(&gutter);
    layout->addWidget(&editor);
    editor.setPlainText(QStringLiteral("\tORG 32768\n\tNOP\n\tFOO A\n\tRET"));
    gutter.UpdateGutter();
    window.resize(400, 300);
    window.show();
  }

  QWidget window;
  QPlainTextEdit editor{&window};
  LineNumberGutter gutter;
};

// The backgrounds the editor's extra selections paint behind the given line (from 1).
QList<QColor> TintsOnLine(const QPlainTextEdit& view, int line) {
  QList<QColor> tints;
  // Only full-width selections count, since that is how a line tint differs from a plain selection
  // of text like the yellow one in leavesOtherSelectionsAlone; block numbers start at 0, hence
  // line - 1.
  for (const QTextEdit::ExtraSelection& selection : view.extraSelections()) {
    if (selection.cursor.blockNumber() == line - 1 &&
        selection.format.property(QTextFormat::FullWidthSelection).toBool()) {
      tints << selection.format.background().color();
    }
  }
  return tints;
}

// The cursor rectangle at the start of a line sits at its left edge; 20 pixels to the right puts
// the point well inside the line.
QPoint MiddleOfLine(const QPlainTextEdit& view, int line) {
  return view.cursorRect(QTextCursor(view.document()->findBlockByNumber(line - 1))).center() +
         QPoint(20, 0);
}

}  // namespace

class ErrorLineMarkTest : public QObject {
  Q_OBJECT

 private slots:
  void tintsTheLineAndItsNumber() {
    Workbench bench;
    QTextCursor caret(bench.editor.document()->findBlockByNumber(1));
    caret.movePosition(QTextCursor::EndOfBlock);
    bench.editor.setTextCursor(caret);
    ErrorLineMark mark(bench.editor, bench.gutter);
    mark.Mark(3, Messages);
    QCOMPARE(mark.markedLine(), 3);
    // The editor's tint must equal TintedBehind of its base, red and text colours; for the gutter
    // the test only requires a tint that differs from its base.
    const QColor editorTint = TintedBehind(bench.editor.palette().color(QPalette::Base), Qt::red,
                                           bench.editor.palette().color(QPalette::Text));
    QCOMPARE(TintsOnLine(bench.editor, 3), QList<QColor>{editorTint});
    QCOMPARE(bench.gutter.tintedLine(), 3);
    QCOMPARE(TintsOnLine(bench.gutter, 3).size(), 1);
    QVERIFY(TintsOnLine(bench.gutter, 3).first() != bench.gutter.palette().color(QPalette::Base));
    // The caret stays where the user left it.
    QCOMPARE(bench.editor.textCursor().position(), caret.position());
    QVERIFY(!bench.editor.document()->isModified());
  }

  // ToolTipAt answers for both widgets and is empty off the marked line; a real ToolTip event sent
  // to the viewport must then show the same text.
  void showsTheMessagesOverTheMarkedLineOnly() {
    Workbench bench;
    ErrorLineMark mark(bench.editor, bench.gutter);
    mark.Mark(3, Messages);
    QCOMPARE(mark.ToolTipAt(bench.editor, MiddleOfLine(bench.editor, 3)), Messages);
    QCOMPARE(mark.ToolTipAt(bench.gutter, MiddleOfLine(bench.gutter, 3)), Messages);
    QCOMPARE(mark.ToolTipAt(bench.editor, MiddleOfLine(bench.editor, 2)), QString());
    QCOMPARE(mark.ToolTipAt(bench.gutter, MiddleOfLine(bench.gutter, 4)), QString());

    QWidget* viewport = bench.editor.viewport();
    const QPoint inside = MiddleOfLine(bench.editor, 3);
    QHelpEvent help(QEvent::ToolTip, inside, viewport->mapToGlobal(inside));
    QCoreApplication::sendEvent(viewport, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), Messages);
  }

  // Below the last line the editor's nearest line is the last one, but that is no place on it.
  void noTooltipBelowTheLastLine() {
    Workbench bench;
    ErrorLineMark mark(bench.editor, bench.gutter);
    mark.Mark(4, Messages);
    QCOMPARE(mark.ToolTipAt(bench.editor, MiddleOfLine(bench.editor, 4)), Messages);
    // Two pixels above the bottom of a viewport about 300 pixels tall, far below the fourth and
    // last line.
    const QPoint below(20, bench.editor.viewport()->height() - 2);
    QCOMPARE(mark.ToolTipAt(bench.editor, below), QString());
  }

  void nextEditClearsIt() {
    Workbench bench;
    ErrorLineMark mark(bench.editor, bench.gutter);
    mark.Mark(3, Messages);
    QTextCursor(bench.editor.document()->findBlockByNumber(0)).insertText(QStringLiteral(" "));
    QCOMPARE(mark.markedLine(), 0);
    QVERIFY(TintsOnLine(bench.editor, 3).isEmpty());
    QCOMPARE(bench.gutter.tintedLine(), 0);
    QVERIFY(bench.gutter.extraSelections().isEmpty());
    QCOMPARE(mark.ToolTipAt(bench.editor, MiddleOfLine(bench.editor, 3)), QString());
  }

  // Other extra selections of the editor survive the mark coming and going.
  void leavesOtherSelectionsAlone() {
    Workbench bench;
    QTextEdit::ExtraSelection other;
    other.cursor = QTextCursor(bench.editor.document()->findBlockByNumber(1));
    other.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    other.format.setBackground(Qt::yellow);
    bench.editor.setExtraSelections({other});
    ErrorLineMark mark(bench.editor, bench.gutter);
    mark.Mark(3, Messages);
    // The mark adds exactly one selection, marking again replaces it rather than adding a second,
    // and Clear removes only its own.
    QCOMPARE(bench.editor.extraSelections().size(), 2);
    mark.Mark(2, Messages);
    QCOMPARE(bench.editor.extraSelections().size(), 2);
    mark.Clear();
    QCOMPARE(bench.editor.extraSelections().size(), 1);
    QCOMPARE(bench.editor.extraSelections().first().format.background().color(),
             QColor(Qt::yellow));
  }

  void marksOnlyALineTheEditorHas_data() {
    QTest::addColumn<int>("line");
    QTest::newRow("zero") << 0;
    QTest::newRow("past the end") << 5;
  }

  void marksOnlyALineTheEditorHas() {
    QFETCH(int, line);
    Workbench bench;
    ErrorLineMark mark(bench.editor, bench.gutter);
    mark.Mark(2, Messages);
    mark.Mark(line, Messages);
    QCOMPARE(mark.markedLine(), 0);
    QVERIFY(bench.editor.extraSelections().isEmpty());
    QCOMPARE(bench.gutter.tintedLine(), 0);
  }

  // The tint is worked out again when the palette changes, with no new Mark call, and on the dark
  // base it must still reach ReadableContrast against the white text.
  void followsANewBackground() {
    Workbench bench;
    ErrorLineMark mark(bench.editor, bench.gutter);
    mark.Mark(3, Messages);
    QPalette palette = bench.editor.palette();
    palette.setColor(QPalette::All, QPalette::Base, Qt::black);
    palette.setColor(QPalette::All, QPalette::Text, Qt::white);
    bench.editor.setPalette(palette);
    const QList<QColor> tints = TintsOnLine(bench.editor, 3);
    QCOMPARE(tints.size(), 1);
    QCOMPARE(tints.first(), TintedBehind(Qt::black, Qt::red, Qt::white));
    QVERIFY(ContrastRatio(Qt::white, tints.first()) >= ReadableContrast);
  }
};

QTEST_MAIN(ErrorLineMarkTest)
#include "tst_error_line_mark.moc"

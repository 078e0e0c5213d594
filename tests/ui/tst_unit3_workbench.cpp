// The options window as the workbench opens it: the model reaches Save SNA, sizes reach the
// editor and the gutter together, colours reach the editor alone.
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>
#include <memory>

#include "AssemblyHighlighter.h"
#include "OptionsClicks.h"
#include "Unit1.h"
#include "Unit3.h"
#include "WindowTest.h"
#include "WorkbenchActions.h"

namespace {

// The scripted-dialog hook hands over a QDialog; the options window is cast to TForm3 with no
// check.
TForm3& Options(QDialog& dialog) { return static_cast<TForm3&>(dialog); }

// Window y of the top of line `line` (from 0) in a memo.
int LineTop(QPlainTextEdit& memo, int line) {
  // cursorRect is in viewport coordinates, so it is mapped to the window to let two different
  // memos be compared on one scale.
  const QTextCursor cursor(memo.document()->findBlockByNumber(line));
  return memo.viewport()->mapTo(memo.window(), memo.cursorRect(cursor).topLeft()).y();
}

int FirstVisibleLine(QPlainTextEdit& memo) {
  // The block under the viewport's top-left corner is the first line that is at least partly
  // visible.
  return memo.cursorForPosition(QPoint(0, 0)).blockNumber();
}

}  // namespace

class Unit3WorkbenchTest : public WindowTest {
  Q_OBJECT

 private slots:
  void menuOpensOptionsModally();
  void snapshotModelFollowsTheRadioButtons();
  void fontSizeKeepsGutterNumbersLevel();
  void coloursLeaveGutterAndLogAlone_data();
  void coloursLeaveGutterAndLogAlone();
  void coloursShowOnTheWholeEditorAtOnce();
  void tabAndChoicesAreKeptBetweenOpenings();

 private:
  qint64 SaveSnapshotSize(const QString& name);
};

// The queued path answers Save SNA's file dialog. The function returns the size of the written
// file, which QFileInfo reports as 0 if nothing was written.
qint64 Unit3WorkbenchTest::SaveSnapshotSize(const QString& name) {
  const QString path = Path(name);
  Dialogs().files << path;
  Action(ShownWindow(), "SaveSNA1")->trigger();
  return QFileInfo(path).size();
}

void Unit3WorkbenchTest::menuOpensOptionsModally() {
  bool modal = false;
  Dialogs().modalActions << [&modal](QDialog& dialog) {
    modal = dialog.isModal() && dialog.isVisible();
    // Ок is clicked inside the hook so that the modal run ends.
    QTest::mouseClick(Options(dialog).Button1(), Qt::LeftButton);
  };
  Action(ShownWindow(), "Options1")->trigger();
  QVERIFY(modal);
  QCOMPARE(Dialogs().KindsAndNames(), QStringList("modal:Form3"));
  QCOMPARE(ShownWindow().Form3()->windowTitle(), QString("Options"));
  QVERIFY(!ShownWindow().Form3()->isVisible());
}

void Unit3WorkbenchTest::snapshotModelFollowsTheRadioButtons() {
  ShownWindow().Memo2()->setPlainText("  ORG 32768\n  RET\n");
  Action(ShownWindow(), "Compile1")->trigger();
  // Without Options ever being opened, Save SNA writes the larger size, matching RadioButton2,
  // which is checked from the start.
  QCOMPARE(SaveSnapshotSize("never-opened.sna"), 131103);

  Dialogs().modalActions << [](QDialog& dialog) {
    ClickRadio(Options(dialog).RadioButton1());
    QTest::mouseClick(Options(dialog).Button1(), Qt::LeftButton);
  };
  Action(ShownWindow(), "Options1")->trigger();
  // After RadioButton1 and Ок the snapshot is smaller, and it stays that size on a later save
  // without reopening Options.
  QCOMPARE(SaveSnapshotSize("model48.sna"), 49179);
  QCOMPARE(SaveSnapshotSize("still48.sna"), 49179);

  // No Ок is clicked here; choosing the radio button alone brings back the larger size.
  Dialogs().modalActions << [](QDialog& dialog) { ClickRadio(Options(dialog).RadioButton2()); };
  Action(ShownWindow(), "Options1")->trigger();
  QCOMPARE(SaveSnapshotSize("model128.sna"), 131103);
  // No message box may appear during any of the saves; the first box's text is printed on failure.
  QVERIFY2(Dialogs().Boxes().isEmpty(), qPrintable(Dialogs().Boxes().value(0).text));
}

// Size 20 for a long source: wherever the editor is scrolled, every number stands level with
// its line.
void Unit3WorkbenchTest::fontSizeKeepsGutterNumbersLevel() {
  TForm1& window = ShownWindow();
  QStringList source;
  for (int i = 1; i <= 120; ++i) source << QString("  DEFB %1").arg(i);
  // A line wider than the editor brings up its horizontal scroll bar, which the gutter lacks.
  source[0] += " ; " + QString(300, 'x');
  window.Memo2()->setPlainText(source.join('\n'));
  const QFont logFont = window.Memo1()->font();
  // Only the size changes, on both: the same font keeps the lines level.
  QFont sized = window.Memo2()->font();
  sized.setPointSize(20);

  Dialogs().modalActions << [](QDialog& dialog) {
    TForm3& options = Options(dialog);
    options.PageControl1()->setCurrentWidget(options.TabSheet1());
    // Row 7 is "20".
    ClickItem(options.ListBox1(), 7);
  };
  Action(window, "Options1")->trigger();
  // The editor and the gutter get the same font at size 20, while the log keeps its own font.
  QCOMPARE(window.Memo2()->font(), sized);
  QCOMPARE(window.Memo3()->font(), sized);
  QCOMPARE(window.Memo1()->font(), logFont);
  // Tab stops are recomputed for the new font, eight spaces wide.
  QCOMPARE(window.Memo2()->tabStopDistance(),
           8 * QFontMetricsF(window.Memo2()->font()).horizontalAdvance(' '));

  // This guards the setup: without the horizontal bar the loop below would not cover that case.
  QVERIFY(window.Memo2()->horizontalScrollBar()->isVisible());
  QScrollBar* scroll = window.Memo2()->verticalScrollBar();
  QVERIFY(scroll->maximum() > 30);
  for (int position : {0, 17, scroll->maximum() / 2, scroll->maximum()}) {
    scroll->setValue(position);
    // Lets the gutter follow the scroll before it is read.
    QCoreApplication::processEvents();
    const int first = FirstVisibleLine(*window.Memo2());
    QCOMPARE(FirstVisibleLine(*window.Memo3()), first);
    // Two lines per scroll position, the first visible one and the one three lower. Each gutter
    // line must hold its 1-based number plus a space and sit at the same window height as its
    // editor line.
    for (int line : {first, first + 3}) {
      QCOMPARE(window.Memo3()->document()->findBlockByNumber(line).text(),
               QString::number(line + 1) + ' ');
      QCOMPARE(LineTop(*window.Memo3(), line), LineTop(*window.Memo2(), line));
    }
  }
}

void Unit3WorkbenchTest::coloursLeaveGutterAndLogAlone_data() {
  QTest::addColumn<bool>("background");
  QTest::newRow("Цвет шрифта") << false;
  QTest::newRow("Цвет фона") << true;
}

// One colour chosen: it reaches the editor in every state, the other colour stays.
void Unit3WorkbenchTest::coloursLeaveGutterAndLogAlone() {
  QFETCH(bool, background);
  const QPalette::ColorRole role = background ? QPalette::Base : QPalette::Text;
  const QPalette::ColorRole other = background ? QPalette::Text : QPalette::Base;
  TForm1& window = ShownWindow();
  const QPalette gutter = window.Memo3()->palette();
  const QPalette log = window.Memo1()->palette();
  // Read before the dialog opens, to check the dialog presets and that the other colour is left
  // unchanged.
  const QColor original = window.Memo2()->palette().color(role);
  const QColor otherBefore = window.Memo2()->palette().color(other);
  const QColor chosen(12, 200, 99);
  // Answers for the three colour dialogs: nullopt cancels the first, `chosen` answers the second,
  // and the third finds no answer.
  Dialogs().colours << std::nullopt << chosen;
  Dialogs().modalActions << [background](QDialog& dialog) {
    TForm3& options = Options(dialog);
    options.PageControl1()->setCurrentWidget(options.TabSheet1());
    QPushButton* button = background ? options.Button3() : options.Button2();
    QTest::mouseClick(button, Qt::LeftButton);  // cancelled
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);  // no answer: cancelled
  };
  Action(window, "Options1")->trigger();
  // Each colour dialog starts from the colour the editor has.
  QCOMPARE(Dialogs().colourPresets, QList<QColor>({original, original, chosen}));
  // Both the Active and Inactive groups get the colour, so the editor looks the same with or
  // without focus.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    QCOMPARE(window.Memo2()->palette().color(group, role), chosen);
  }
  // The viewport, which paints the background, carries the colour as well.
  QCOMPARE(window.Memo2()->viewport()->palette().color(role), chosen);
  QCOMPARE(window.Memo2()->palette().color(other), otherBefore);
  QCOMPARE(window.Memo3()->palette(), gutter);
  // The gutter keeps its own fixed base colour.
  QCOMPARE(window.Memo3()->palette().color(QPalette::Base), QColor(0xE3, 0xE3, 0xE3));
  QCOMPARE(window.Memo1()->palette(), log);
}

// The text already typed and the empty background below it take the new colours as soon as
// the window closes, read from what the window shows, not from the editor's palette.
void Unit3WorkbenchTest::coloursShowOnTheWholeEditorAtOnce() {
  TForm1& window = ShownWindow();
  // Highlighting, off at a first start, would draw most words of these lines in colours of
  // their own.
  QVERIFY(!window.Highlighter()->IsEnabled());
  // Types two lines through key events into the focused editor.
  window.Memo2()->setFocus();
  QTest::keyClicks(window.Memo2(), "\tLD A,1");
  QTest::keyClick(window.Memo2(), Qt::Key_Return);
  QTest::keyClicks(window.Memo2(), "\tRET");
  // The text colour before the change; not one pixel of it may remain on screen afterwards.
  const QColor oldText = window.Memo2()->palette().color(QPalette::Text);
  const QColor background(0xFF, 0xFF, 0xC0);
  const QColor text(0x00, 0x00, 0xC0);
  // The background colour is queued first because Button3 is clicked before Button2.
  Dialogs().colours << background << text;
  Dialogs().modalActions << [](QDialog& dialog) {
    TForm3& options = Options(dialog);
    options.PageControl1()->setCurrentWidget(options.TabSheet1());
    QTest::mouseClick(options.Button3(), Qt::LeftButton);
    QTest::mouseClick(options.Button2(), Qt::LeftButton);
    QTest::mouseClick(options.Button1(), Qt::LeftButton);
  };
  Action(window, "Options1")->trigger();

  QWidget* viewport = window.Memo2()->viewport();
  // The viewport's rectangle in window coordinates, so only the editor's text area is grabbed.
  const QRect area(viewport->mapTo(&window, QPoint()), viewport->size());
  const auto shown = [&] {
    return window.screen()
        ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
        .toImage();
  };
  const auto count = [](const QImage& image, const QColor& colour) {
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) pixels += image.pixelColor(x, y) == colour;
    }
    return pixels;
  };
  // Waits for the repaint: a pixel near the bottom-right corner, away from the two short lines,
  // must already show the new background.
  QTRY_COMPARE(shown().pixelColor(area.width() - 2, area.height() - 2), background);
  const QImage image = shown();
  QCOMPARE(image.size(), area.size());
  // Only pixels of exactly this colour are counted, which is why a low threshold is enough to show
  // that text was drawn in it.
  QVERIFY2(count(image, text) > 20, "no text in the new colour");
  QCOMPARE(count(image, oldText), 0);
  // More than half of the area must be the new background.
  QVERIFY(count(image, background) > image.width() * image.height() / 2);
}

void Unit3WorkbenchTest::tabAndChoicesAreKeptBetweenOpenings() {
  QWidget* shownTab = nullptr;
  Dialogs().modalActions << [&shownTab](QDialog& dialog) {
    TForm3& options = Options(dialog);
    // Records which page the dialog opens on before switching to the Editor page.
    shownTab = options.PageControl1()->currentWidget();
    options.PageControl1()->setCurrentWidget(options.TabSheet1());
    ClickItem(options.ListBox1(), 2);
  };
  Action(ShownWindow(), "Options1")->trigger();
  // The first opening shows TabSheet2, the page the window was designed to open on.
  QCOMPARE(shownTab, ShownWindow().Form3()->TabSheet2());

  int selectedRow = -1;
  Dialogs().modalActions << [&](QDialog& dialog) {
    TForm3& options = Options(dialog);
    shownTab = options.PageControl1()->currentWidget();
    selectedRow = options.ListBox1()->currentRow();
  };
  Action(ShownWindow(), "Options1")->trigger();
  QCOMPARE(shownTab, ShownWindow().Form3()->TabSheet1());
  // On reopening, the Editor page is still current, row 2 ("11") is still selected, and the editor
  // already uses 11 pt.
  QCOMPARE(selectedRow, 2);
  QCOMPARE(ShownWindow().Memo2()->font().pointSize(), 11);
}

QTEST_MAIN(Unit3WorkbenchTest)
#include "tst_unit3_workbench.moc"

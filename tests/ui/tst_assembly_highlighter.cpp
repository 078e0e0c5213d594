// The editor's colours: what each character of a line is drawn as, that colouring never
// changes a line's height or counts as an edit, that the colours read on any background, and
// that a long text is coloured in view at once and elsewhere in idle time.
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <memory>

#include "AssemblyHighlighter.h"
#include "ReadableColours.h"

namespace {

// The letter of each SourceClass, in the order of the enum (as the core's tests draw masks).
constexpr char Letters[] = "LMDRNSCX";
constexpr int ClassCount = sizeof Letters - 1;

// One letter under each character of the block for the class whose format it is drawn in, a
// space where it has none, '?' for a format no class has; trailing spaces left off.
QString Mask(const AssemblyHighlighter& highlighter, const QTextBlock& block) {
  QString mask(block.length() - 1, QLatin1Char(' '));
  for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
    QChar letter = QLatin1Char('?');
    for (int k = 0; k < ClassCount; ++k) {
      if (range.format == highlighter.FormatOf(static_cast<SourceClass>(k))) {
        letter = QLatin1Char(Letters[k]);
      }
    }
    for (int i = range.start; i < range.start + range.length; ++i) mask[i] = letter;
  }
  while (mask.endsWith(QLatin1Char(' '))) mask.chop(1);
  return mask;
}

QList<qreal> LineHeights(const QPlainTextEdit& editor) {
  QList<qreal> heights;
  for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next()) {
    heights << editor.document()->documentLayout()->blockBoundingRect(block).height();
  }
  return heights;
}

int FormattedBlocks(const QPlainTextEdit& editor) {
  int count = 0;
  for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next()) {
    if (!block.layout()->formats().isEmpty()) ++count;
  }
  return count;
}

// How many blocks are drawn as `mask`.
int CountMasked(const AssemblyHighlighter& highlighter, const QPlainTextEdit& editor,
                const QString& mask) {
  int count = 0;
  for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next()) {
    count += Mask(highlighter, block) == mask;
  }
  return count;
}

// An editor that tells which line its view starts at.
class ViewedEditor : public QPlainTextEdit {
 public:
  using QPlainTextEdit::firstVisibleBlock;
};

// The masks of the lines in view, each once.
QStringList ShownMasks(const AssemblyHighlighter& highlighter, const ViewedEditor& editor) {
  const QTextBlock last =
      editor.cursorForPosition(QPoint(1, editor.viewport()->height() - 1)).block();
  QStringList masks;
  for (QTextBlock block = editor.firstVisibleBlock(); block.isValid(); block = block.next()) {
    if (!masks.contains(Mask(highlighter, block))) masks << Mask(highlighter, block);
    if (block == last) break;
  }
  return masks;
}

// A text too long to colour at once: `lines` times `line`.
QString LongText(const QString& line, int lines = 20000) {
  return QStringList(lines, line).join(QLatin1Char('\n'));
}

// Read the same in every dialect but for $FF, a number in pasmo's only.
const QString LongLine = QStringLiteral("\tLD A,$FF ; x");
const QString ClassicMask = QStringLiteral(" MM R     CCC");
const QString PasmoMask = QStringLiteral(" MM R NNN CCC");

// A small editor on screen, with its highlighter and nothing yet coloured in idle time.
struct ShownEditor {
  ShownEditor() {
    editor.resize(300, 200);
    editor.show();
    exposed = QTest::qWaitForWindowExposed(&editor);
    highlighter = std::make_unique<AssemblyHighlighter>(editor);
  }
  ViewedEditor editor;
  std::unique_ptr<AssemblyHighlighter> highlighter;
  bool exposed = false;
};

const QString Program = QStringLiteral(
    "; Рамка: цвета по кругу\n"
    "\tORG #8000\n"
    "START\tLD A,(IX+5)\t; \"кавычки\" и ; в комментарии\n"
    "\tDEFM \"a;b,c\",\";\"\n"
    "\tFOO A\n"
    "LOOP: ld (iy-3),b");

}  // namespace

class AssemblyHighlighterTest : public QObject {
  Q_OBJECT

 private slots:
  void drawsEachCharacterInItsClass_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("mask");
    QTest::newRow("label, mnemonic, index register, comment") << "LOOP: ld a,(ix+5) ; next"
                                                              << "LLLL  MM R  RR N  CCCCCC";
    QTest::newRow("negative displacement") << "\tLD (IY-3),B"
                                           << " MM  RR N  R";
    QTest::newRow("quote and semicolon in a string") << "\tDEFM \"a;b\",\";\" ; end"
                                                     << " DDDD SSSSS SSS CCCCC";
    QTest::newRow("quotes in a comment") << "; \"not a string\""
                                         << "CCCCCCCCCCCCCCCC";
    QTest::newRow("numbers") << "\tDEFB 10,#ff,%101"
                             << " DDDD NN NNN NNNN";
    QTest::newRow("alternate register set") << "\tEX AF,AF'"
                                            << " MM RR RRR";
    QTest::newRow("Cyrillic comment") << "START NOP ; Старт цикла"
                                      << "LLLLL MMM CCCCCCCCCCCCC";
    QTest::newRow("Cyrillic label") << "ЦИКЛ DJNZ ЦИКЛ"
                                    << "LLLL MMMM";
    // A character outside the BMP is two characters of the editor; the columns after it hold.
    QTest::newRow("emoji in the label") << QStringLiteral("A\U0001F600B NOP") << "LLLL MMM";
    QTest::newRow("unknown mnemonic") << "\tFOO A"
                                      << " XXX R";
    QTest::newRow("size rules refuse") << "\tADD SP,BC"
                                       << " XXX RR RR";
    QTest::newRow("empty") << ""
                           << "";
  }

  void drawsEachCharacterInItsClass() {
    QFETCH(QString, line);
    QFETCH(QString, mask);
    QPlainTextEdit editor;
    editor.setPlainText(line);
    const AssemblyHighlighter highlighter(editor);
    QCOMPARE(Mask(highlighter, editor.document()->firstBlock()), mask);
  }

  // The pasmo and sjasmplus forms, read by the lexer that assembles them; each line is the
  // text's last, after the ones before it (a block comment runs on).
  void drawsDialectForms_data() {
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mask");
    QTest::newRow("hex forms") << "pasmo"
                               << "\tld a,$FF+0x10+0FFh+&1F"
                               << " MM R NNN NNNN NNNN NNN";
    QTest::newRow("binary and octal") << "sjasmplus"
                                      << "\tdb %101,0b11,101b,17q"
                                      << " DD NNNN NNNN NNNN NNN";
    QTest::newRow("local labels") << "sjasmplus"
                                  << ".loop:\tdjnz .loop\n@glob nop"
                                  << "LLLLL  MMMM\nLLLLL MMM";
    // 1b reads as the binary number it also is; 1f is no number, nor an error.
    QTest::newRow("temporary labels") << "sjasmplus"
                                      << "1:\tjr 1b\n\tjr 1f"
                                      << "L  MM NN\n MM";
    QTest::newRow("pasmo automatic local") << "pasmo"
                                           << "_next:\tret"
                                           << "LLLLL  MMM";
    QTest::newRow("indented label, column-1 statement") << "pasmo"
                                                        << "  here: nop\nret"
                                                        << "  LLLL  MMM\nMMM";
    QTest::newRow("macro and its call") << "pasmo"
                                        << "twice\tmacro x\n\tendm\n\ttwice 3"
                                        << "LLLLL DDDDD L\n DDDD\n MMMMM N";
    QTest::newRow("conditionals") << "sjasmplus"
                                  << "\tifdef DEBUG\n\telse\n\tendif"
                                  << " DDDDD\n DDDD\n DDDDD";
    QTest::newRow("statements after a colon") << "sjasmplus"
                                              << "\tnop : inc hl"
                                              << " MMM   MMM RR";
    QTest::newRow("escapes in a string") << "sjasmplus"
                                         << "\tdb \"a\\\"b\\n\",'c'"
                                         << " DD SSSSSSSS SSS";
    QTest::newRow("equ and assignment") << "pasmo"
                                        << "size equ 4\ncount = 2"
                                        << "LLLL DDD N\nLLLLL   N";
    QTest::newRow("sjasmplus comments") << "sjasmplus"
                                        << "\tnop // one\n/* two\nthree */ ret"
                                        << " MMM CCCCCC\nCCCCCC\nCCCCCCCC MMM";
    QTest::newRow("a malformed number") << "pasmo"
                                        << "\tld a,12x"
                                        << " MM R XXX";
  }

  void drawsDialectForms() {
    QFETCH(QString, dialect);
    QFETCH(QString, text);
    QFETCH(QString, mask);
    QPlainTextEdit editor;
    editor.setPlainText(text);
    AssemblyHighlighter highlighter(editor);
    highlighter.SetDialect(*DialectByName(dialect.toStdString()));
    QStringList masks;
    for (QTextBlock block = editor.document()->firstBlock(); block.isValid();
         block = block.next()) {
      masks << Mask(highlighter, block);
    }
    QCOMPARE(masks.join(QLatin1Char('\n')), mask);
    // Back to the classic dialect, its own reading: $FF is no number there.
    editor.setPlainText(QStringLiteral("\tLD A,$FF"));
    highlighter.SetDialect(Dialect::Classic);
    QCOMPARE(Mask(highlighter, editor.document()->firstBlock()), QStringLiteral(" MM R"));
  }

  // Every class has its own colour, and only the refused one is underlined.
  void classesLookApart() {
    QPlainTextEdit editor;
    const AssemblyHighlighter highlighter(editor);
    for (int a = 0; a < ClassCount; ++a) {
      const QTextCharFormat& format = highlighter.FormatOf(static_cast<SourceClass>(a));
      QCOMPARE(format.underlineStyle() != QTextCharFormat::NoUnderline,
               static_cast<SourceClass>(a) == SourceClass::Rejected);
      for (int b = a + 1; b < ClassCount; ++b) {
        QVERIFY(format.foreground() !=
                highlighter.FormatOf(static_cast<SourceClass>(b)).foreground());
      }
    }
  }

  void typingRecoloursTheLine() {
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("\tNOP\n\tRET"));
    const AssemblyHighlighter highlighter(editor);
    QTextCursor cursor(editor.document()->firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral("E"));
    QCOMPARE(Mask(highlighter, editor.document()->firstBlock()), QStringLiteral(" XXXX"));
    cursor.deletePreviousChar();
    QCOMPARE(Mask(highlighter, editor.document()->firstBlock()), QStringLiteral(" MMM"));
    QCOMPARE(Mask(highlighter, editor.document()->lastBlock()), QStringLiteral(" MMM"));
  }

  // The same font everywhere: the gutter beside the editor relies on every line's height.
  void linesKeepTheirHeights() {
    QPlainTextEdit editor;
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(10);
    font.setBold(true);
    editor.setFont(font);
    editor.setPlainText(Program);
    editor.resize(400, 300);
    editor.show();
    const QList<qreal> plain = LineHeights(editor);
    AssemblyHighlighter highlighter(editor);
    QCOMPARE(FormattedBlocks(editor), editor.document()->blockCount());
    QCOMPARE(LineHeights(editor), plain);
    QCOMPARE(editor.document()->findBlockByNumber(4).layout()->lineCount(), 1);
  }

  void switchesOffAndOn() {
    QPlainTextEdit editor;
    editor.setPlainText(Program);
    AssemblyHighlighter highlighter(editor);
    highlighter.SetEnabled(false);
    QVERIFY(!highlighter.IsEnabled());
    QCOMPARE(FormattedBlocks(editor), 0);
    highlighter.SetEnabled(true);
    QCOMPARE(FormattedBlocks(editor), editor.document()->blockCount());
    QCOMPARE(Mask(highlighter, editor.document()->findBlockByNumber(1)),
             QStringLiteral(" DDD NNNNN"));
  }

  // Switching, a new background and the highlighting of a whole text are no edits; typing
  // stays one.
  void colouringIsNoEdit() {
    QPlainTextEdit editor;
    editor.setPlainText(Program);
    QSignalSpy changes(&editor, &QPlainTextEdit::textChanged);
    AssemblyHighlighter highlighter(editor);
    highlighter.SetEnabled(false);
    highlighter.SetEnabled(true);
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Base, Qt::black);
    editor.setPalette(palette);
    QCoreApplication::processEvents();
    QCOMPARE(changes.count(), 0);
    QVERIFY(!editor.document()->isModified());
    QTextCursor(editor.document()).insertText(QStringLiteral("X"));
    QCOMPARE(changes.count(), 1);
  }

  // The document's listeners (its layout among them) hear of an edit as that edit alone, after
  // the idle slices coloured lines far from it.
  void editsReportOnlyThemselves() {
    ShownEditor shown;
    ViewedEditor& editor = shown.editor;
    editor.setPlainText(LongText(LongLine, 300));
    QTRY_COMPARE(CountMasked(*shown.highlighter, editor, ClassicMask), 300);
    QSignalSpy changes(editor.document(), &QTextDocument::contentsChange);
    const int position = editor.document()->findBlockByNumber(2).position() + 3;
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    cursor.insertText(QStringLiteral("E"));
    QCOMPARE(changes, (QList<QVariantList>{{position, 0, 1}}));
  }

  void goingAwayIsNoEdit() {
    QPlainTextEdit editor;
    editor.setPlainText(Program);
    auto* highlighter = new AssemblyHighlighter(editor);
    QSignalSpy changes(&editor, &QPlainTextEdit::textChanged);
    delete highlighter;
    QCOMPARE(changes.count(), 0);
    QCOMPARE(FormattedBlocks(editor), 0);
    // Going with its editor, it finds nothing left to do.
    auto* owned = new QPlainTextEdit;
    owned->setPlainText(Program);
    new AssemblyHighlighter(*owned);
    delete owned;
  }

  void coloursReadOnTheChosenBackground_data() {
    QTest::addColumn<QColor>("background");
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("black") << QColor(Qt::black);
    QTest::newRow("navy") << QColor(0x00, 0x00, 0x80);
    QTest::newRow("yellow") << QColor(Qt::yellow);
    QTest::newRow("middle grey") << QColor(0x80, 0x80, 0x80);
    QTest::newRow("dark green") << QColor(0x00, 0x40, 0x00);
    QTest::newRow("the gutter's grey") << QColor(0xE3, 0xE3, 0xE3);
  }

  void coloursReadOnTheChosenBackground() {
    QFETCH(QColor, background);
    QPlainTextEdit editor;
    editor.setPlainText(Program);
    AssemblyHighlighter highlighter(editor);
    QPalette palette = editor.palette();
    palette.setColor(QPalette::All, QPalette::Base, background);
    editor.setPalette(palette);
    for (int k = 0; k < ClassCount; ++k) {
      // The user's own colour is not moved (labelsTakeTheFontColour).
      if (static_cast<SourceClass>(k) == SourceClass::Label) continue;
      const QColor colour = highlighter.FormatOf(static_cast<SourceClass>(k)).foreground().color();
      QVERIFY2(ContrastRatio(colour, background) >= ReadableContrast,
               qPrintable(QStringLiteral("%1 on %2").arg(colour.name(), background.name())));
    }
    // The text already shown takes the new colours.
    QCOMPARE(Mask(highlighter, editor.document()->findBlockByNumber(1)),
             QStringLiteral(" DDD NNNNN"));
  }

  // Labels, as the names in operands and the punctuation, are drawn in the editor's font colour,
  // the one the options window sets; the other classes keep their hues.
  void labelsTakeTheFontColour() {
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("LOOP\tLD A,(NEXT)"));
    AssemblyHighlighter highlighter(editor);
    const QColor mnemonic = highlighter.FormatOf(SourceClass::Mnemonic).foreground().color();
    for (const QColor& chosen : {QColor(Qt::red), QColor(0x12, 0x34, 0x56)}) {
      QPalette palette = editor.palette();
      palette.setColor(QPalette::All, QPalette::Text, chosen);
      editor.setPalette(palette);
      QCOMPARE(highlighter.FormatOf(SourceClass::Label).foreground().color(), chosen);
      QCOMPARE(highlighter.FormatOf(SourceClass::Mnemonic).foreground().color(), mnemonic);
      QCOMPARE(Mask(highlighter, editor.document()->firstBlock()), QStringLiteral("LLLL MM R"));
    }
  }

  // Opening a long text colours the lines in view at once and leaves the rest to idle time.
  void coloursTheViewAtOnceAndTheRestWhenIdle() {
    ShownEditor shown;
    QVERIFY(shown.exposed);
    ViewedEditor& editor = shown.editor;
    editor.setPlainText(LongText(LongLine));
    QCOMPARE(ShownMasks(*shown.highlighter, editor), QStringList{ClassicMask});
    QVERIFY(FormattedBlocks(editor) < editor.document()->blockCount() / 2);
    QTRY_COMPARE(CountMasked(*shown.highlighter, editor, ClassicMask),
                 editor.document()->blockCount());
  }

  // Lines brought into view far from the ones coloured are coloured before anything is painted:
  // right after the move, no event processed.
  void linesComingIntoViewAreColouredFirst_data() {
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("firstShown");  // at least
    QTest::newRow("scroll bar to the middle") << 0 << 9000;
    QTest::newRow("caret to the end") << 1 << 19000;
    QTest::newRow("a taller editor") << 2 << 0;
    QTest::newRow("three pages down") << 3 << 30;
  }

  void linesComingIntoViewAreColouredFirst() {
    QFETCH(int, move);
    QFETCH(int, firstShown);
    ShownEditor shown;
    QVERIFY(shown.exposed);
    ViewedEditor& editor = shown.editor;
    editor.setPlainText(LongText(LongLine));
    switch (move) {
      case 0:
        editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum() / 2);
        break;
      case 1:
        editor.moveCursor(QTextCursor::End);
        break;
      case 2:
        editor.resize(300, 1200);
        break;
      default:
        for (int page = 0; page < 3; ++page) QTest::keyClick(&editor, Qt::Key_PageDown);
    }
    QVERIFY(editor.firstVisibleBlock().blockNumber() >= firstShown);
    QCOMPARE(ShownMasks(*shown.highlighter, editor), QStringList{ClassicMask});
    QVERIFY(FormattedBlocks(editor) < editor.document()->blockCount() / 2);
    // And drawn in those colours.
    const QImage image = editor.viewport()->grab().toImage();
    const QColor mnemonic = shown.highlighter->FormatOf(SourceClass::Mnemonic).foreground().color();
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) pixels += image.pixelColor(x, y) == mnemonic;
    }
    QVERIFY(pixels > 20);
  }

  // An edit anywhere, in view or not, is coloured with it, whatever idle time has not done yet.
  void editsAreColouredAtOnceBeforeIdleTime() {
    ShownEditor shown;
    ViewedEditor& editor = shown.editor;
    editor.setPlainText(LongText(LongLine));
    const QTextBlock far = editor.document()->findBlockByNumber(15000);
    QTextCursor cursor(far);
    cursor.setPosition(far.position() + 3);
    cursor.insertText(QStringLiteral("E"));
    QCOMPARE(Mask(*shown.highlighter, far), QStringLiteral(" XXX R     CCC"));
    editor.undo();
    QCOMPARE(Mask(*shown.highlighter, far), ClassicMask);
    QTRY_COMPARE(CountMasked(*shown.highlighter, editor, ClassicMask),
                 editor.document()->blockCount());
  }

  // A sjasmplus block comment opened at the top runs on through the view at once, and through
  // the rest in idle time; a jump far down finds the lines there read inside it already.
  void blockCommentRunsOnThroughTheText() {
    ShownEditor shown;
    ViewedEditor& editor = shown.editor;
    AssemblyHighlighter& highlighter = *shown.highlighter;
    highlighter.SetDialect(Dialect::Sjasmplus);
    editor.setPlainText(LongText(QStringLiteral("\tnop")));
    const int blocks = editor.document()->blockCount();
    QTRY_COMPARE(CountMasked(highlighter, editor, QStringLiteral(" MMM")), blocks);

    QTextCursor(editor.document()).insertText(QStringLiteral("/*"));
    QCOMPARE(ShownMasks(highlighter, editor),
             QStringList{QStringLiteral("CCCCCC")} << QStringLiteral(" CCC"));
    QVERIFY(CountMasked(highlighter, editor, QStringLiteral(" CCC")) < blocks / 2);
    editor.moveCursor(QTextCursor::End);
    QCOMPARE(ShownMasks(highlighter, editor), QStringList{QStringLiteral(" CCC")});
    QTRY_COMPARE(CountMasked(highlighter, editor, QStringLiteral(" CCC")), blocks - 1);

    editor.moveCursor(QTextCursor::Start);
    editor.undo();
    QCOMPARE(ShownMasks(highlighter, editor), QStringList{QStringLiteral(" MMM")});
    QTRY_COMPARE(CountMasked(highlighter, editor, QStringLiteral(" MMM")), blocks);
  }

  // Colouring a long text in idle time is no edit either: nothing to undo, not modified, no
  // change heard; switching the dialect or the colours in the middle of it neither.
  void idleColouringIsNoEdit() {
    ShownEditor shown;
    ViewedEditor& editor = shown.editor;
    editor.setPlainText(LongText(LongLine));
    QTextDocument& document = *editor.document();
    QSignalSpy changes(&document, &QTextDocument::contentsChanged);
    QSignalSpy textChanges(&editor, &QPlainTextEdit::textChanged);
    QTest::qWait(1);
    shown.highlighter->SetDialect(Dialect::Pasmo);
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Base, Qt::black);
    editor.setPalette(palette);
    QTRY_COMPARE(CountMasked(*shown.highlighter, editor, PasmoMask), document.blockCount());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(textChanges.count(), 0);
    QVERIFY(!document.isModified());
    QCOMPARE(document.availableUndoSteps(), 0);
    QTextCursor(&document).insertText(QStringLiteral("X"));
    QCOMPARE(document.availableUndoSteps(), 1);
  }

  // Switched off half-way, no line keeps a colour, nor gets one later; switched on, the view is
  // coloured at once and the rest in idle time.
  void switchingOffStopsTheIdleColouring() {
    ShownEditor shown;
    ViewedEditor& editor = shown.editor;
    AssemblyHighlighter& highlighter = *shown.highlighter;
    editor.setPlainText(LongText(LongLine));
    QTest::qWait(1);
    QVERIFY(FormattedBlocks(editor) > 0);
    highlighter.SetEnabled(false);
    QCOMPARE(FormattedBlocks(editor), 0);
    QTest::qWait(50);
    QCOMPARE(FormattedBlocks(editor), 0);
    highlighter.SetDialect(Dialect::Pasmo);
    highlighter.SetEnabled(true);
    QCOMPARE(ShownMasks(highlighter, editor), QStringList{PasmoMask});
    QTRY_COMPARE(CountMasked(highlighter, editor, PasmoMask), editor.document()->blockCount());
  }

  void contrastRatioFollowsTheGuidelines() {
    QCOMPARE(ContrastRatio(Qt::black, Qt::white), 21.0);
    QCOMPARE(ContrastRatio(Qt::white, Qt::black), 21.0);
    QCOMPARE(ContrastRatio(QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)), 1.0);
    // #767676 is the lightest grey that reads on white.
    QVERIFY(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) >= ReadableContrast);
    QVERIFY(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) < ReadableContrast);
  }

  void readableColourKeepsItsHue() {
    const QColor blue(0x00, 0x33, 0xB3);
    QCOMPARE(ReadableOn(blue, Qt::white), blue);
    const QColor onBlack = ReadableOn(blue, Qt::black);
    QCOMPARE(onBlack.hslHue(), blue.hslHue());
    QVERIFY(onBlack.lightness() > blue.lightness());
    QVERIFY(ContrastRatio(onBlack, Qt::black) >= ReadableContrast);
  }

  void tintLeavesTextReadable_data() {
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::newRow("black on white") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("white on black") << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("grey on white") << QColor(Qt::white) << QColor(0x70, 0x70, 0x70);
    QTest::newRow("yellow on navy") << QColor(0x00, 0x00, 0x80) << QColor(Qt::yellow);
  }

  void tintLeavesTextReadable() {
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    const QColor tinted = TintedBehind(base, Qt::red, text);
    QVERIFY(tinted != base);
    QVERIFY(ContrastRatio(text, tinted) >= qMin(ReadableContrast, ContrastRatio(text, base)));
  }
};

QTEST_MAIN(AssemblyHighlighterTest)
#include "tst_assembly_highlighter.moc"

// The editor's lines as the assembler reads them: plain ASCII lines are copied directly, every
// other line goes through the codec, and both must give what the codec gives for the line.
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QtTest>
#include <iterator>
#include <string>

#include "Cp1251.h"
#include "EditorSeams.h"
#include "SourceDecoding.h"

class EditorSeamsTest : public QObject {
  Q_OBJECT

 private slots:
  void LinesReachTheAssemblerAsTheCodecGivesThem_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("ASCII with tabs and a last line end")
        << QStringLiteral("\tORG 24576\nL1:\tLD A,(IX+5) ; x\n\n\tRET\n");
    QTest::newRow("Cyrillic between ASCII lines")
        << QStringLiteral("\tNOP\nметка EQU 5 ; Комментарий\n\tLD A,МЕТКА\n");
    QTest::newRow("no last line end") << QStringLiteral("A\nB");
    QTest::newRow("an empty line before the last line end") << QStringLiteral("A\n\n");
    QTest::newRow("characters Windows-1251 cannot hold")
        << (QStringLiteral("\tDEFM \"") + QString::fromUcs4(U"\U0001F600") +
            QStringLiteral("\"\n\tNOP ") + QChar(0x20AC) + QChar(0x0100) + QChar(0x7F));
    QTest::newRow("a lone surrogate")
        << (QStringLiteral("X ") + QChar(0xD800) + QStringLiteral("\nY"));
    static constexpr char16_t Controls[] = u"A\u0000B\u0001\u001F\n\u0080";
    QTest::newRow("NUL and control characters")
        << QString::fromUtf16(Controls, std::size(Controls) - 1);
    // Latin-1 letters are not Windows-1251's: a narrowing copy would keep them.
    QTest::newRow("Latin-1 only") << QStringLiteral("\tDEFM \"caf\u00E9\u00A0\u00FF\"");
  }

  void LinesReachTheAssemblerAsTheCodecGivesThem() {
    QFETCH(QString, text);
    QPlainTextEdit editor;
    editor.setPlainText(text);
    const SourceLines source(EditorSourceText(editor));
    QCOMPARE(source.LineCount(), EditorLineCount(editor));
    QTextBlock block = editor.document()->firstBlock();
    for (int i = 0; i < source.LineCount(); ++i, block = block.next()) {
      const std::string expected = Cp1251FromUtf8(block.text().toStdString());
      QCOMPARE(std::string(source.LineView(i)), expected);
    }
  }
};

QTEST_MAIN(EditorSeamsTest)
#include "tst_editor_seams.moc"

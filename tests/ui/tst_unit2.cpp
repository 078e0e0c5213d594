// The sprite converter window on its own, with a plain editor and scripted dialogs.
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "Unit2.h"
#include "WindowTest.h"

namespace {

// One pixel row of four white bytes. The default 4×4-character sprite has 32 pixel rows, so an
// insert in row order gives 32 of these lines.
const QString kWhiteRow4 = "\tDEFB 255,255,255,255";

// Returns count copies of line; joined with '\n', they form the expected editor or file text.
QStringList Repeated(const QString& line, int count) {
  QStringList list;
  for (int i = 0; i < count; ++i) list << line;
  return list;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // Returns a marker instead of empty data, so a missing file can never compare equal to an
  // expected value.
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  return file.readAll();
}

// A picture whose left half is white and right half black.
QImage LeftHalfWhite(int width, int height) {
  // Filled black first, then columns 0 to width/2-1 are set white. For example, a 200-pixel-wide
  // picture has columns 0–99 white.
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width / 2; ++x) image.setPixel(x, y, 0xFFFFFFFFu);
  return image;
}

}  // namespace

class Unit2Test : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startsWithItsDesignedSettings();
  void addInsertsDefaultSpriteIntoEmptyEditor();
  void addInsertsBeforeCaretLine_data();
  void addInsertsBeforeCaretLine();
  void addIsOneUndoableChange();
  void upDownsClampAndResizeTheSprite();
  void trackBarSetsThreshold();
  void openLoadsBmpAndRedraws();
  void openAcceptsBmpOfEveryDepth_data();
  void openAcceptsBmpOfEveryDepth();
  void openReadsBottomUpBmpWrittenByHand();
  void openOffersEveryPictureFormatQtReads();
  void transparentPngConvertsLikeTheSameBmp();
  void openReportsMissingAndInvalidFiles_data();
  void openReportsMissingAndInvalidFiles();
  void saveWritesDefbFileInChosenOrder_data();
  void saveWritesDefbFileInChosenOrder();
  void saveReportsUncreatableFileAndCancelWritesNothing();
  void previewIsPaintedAtOffsetOneToOne();
  void stateIsKeptBetweenOpenings();

 private:
  // Saves the picture into the test folder and queues its path as the next file dialog answer. It
  // then clicks Open and requires no box and a loaded picture.
  void OpenPicture(const QImage& image, const char* name, const char* format = "BMP");

  std::unique_ptr<QPlainTextEdit> editor_;
  std::unique_ptr<TForm2> form_;
};

void Unit2Test::init() {
  WindowTest::init();
  editor_ = std::make_unique<QPlainTextEdit>();
  // The form writes into this editor, which outlives it: cleanup destroys the form first.
  form_ = std::make_unique<TForm2>(Dialogs(), *editor_);
}

void Unit2Test::cleanup() {
  form_.reset();
  editor_.reset();
  WindowTest::cleanup();
}

void Unit2Test::OpenPicture(const QImage& image, const char* name, const char* format) {
  const QString path = Path(name);
  QVERIFY(image.save(path, format));
  // Answers are taken by the next file dialog the form shows.
  Dialogs().files << path;
  QTest::mouseClick(form_->Button1(), Qt::LeftButton);
  QVERIFY2(Dialogs().Boxes().isEmpty(), qPrintable(Dialogs().Boxes().value(0).text));
  QVERIFY(!form_->spritePicture().isNull());
}

void Unit2Test::startsWithItsDesignedSettings() {
  TForm2& form = *form_;
  QCOMPARE(form.windowTitle(), QString("Спрайты"));
  QCOMPARE(form.objectName(), QString("Form2"));
  QVERIFY(!form.windowIcon().pixmap(16, 16).isNull());
  // A lower bound only, so the window may lay out larger than its designed 257×191.
  QVERIFY(form.width() >= 257 && form.height() >= 191);
  QCOMPARE(form.Edit1()->text(), QString("4"));
  QCOMPARE(form.Edit2()->text(), QString("4"));
  for (QSpinBox* upDown : {form.UpDown1(), form.UpDown2()}) {
    QCOMPARE(upDown->minimum(), 1);
    QCOMPARE(upDown->maximum(), 8);
    QVERIFY(!upDown->wrapping());
  }
  QCOMPARE(form.TrackBar1()->minimum(), 0);
  QCOMPARE(form.TrackBar1()->maximum(), 255);
  QCOMPARE(form.TrackBar1()->value(), 128);
  QVERIFY(form.RadioButton1()->isChecked());
  QCOMPARE(form.RadioButton1()->text(), QString("Построчно"));
  QCOMPARE(form.RadioButton2()->text(), QString("Познакоместно"));
  QCOMPARE(form.GroupBox1()->title(), QString("Сохранение"));
  QCOMPARE(form.Label1()->text(), QString("Ширина"));
  QCOMPARE(form.Label2()->text(), QString("Высота"));
  QCOMPARE(form.Label3()->text(), QString("Порог белого"));
  QCOMPARE(form.Button1()->text(), QString("Открыть"));
  QCOMPARE(form.Button2()->text(), QString("Сохранить"));
  QCOMPARE(form.Button3()->text(), QString("Добавить"));
  // Objects that must be findable by these names, including the two dialogs.
  for (const char* name : {"UpDown1", "Edit1", "UpDown2", "Edit2", "TrackBar1", "RadioButton2",
                           "Button3", "OpenDialog1", "SaveDialog1"}) {
    QVERIFY2(form.findChild<QObject*>(name) != nullptr, name);
  }
  QCOMPARE(form.spriteWidth(), 4);
  QCOMPARE(form.spriteHeight(), 4);
  QCOMPARE(form.whiteThreshold(), 128);
  QVERIFY(form.spritePicture().isNull());
}

void Unit2Test::addInsertsDefaultSpriteIntoEmptyEditor() {
  // Shows that the insert goes through the document, which reports the change.
  QSignalSpy changes(editor_->document(), &QTextDocument::contentsChanged);
  QTest::mouseClick(form_->Button3(), Qt::LeftButton);
  // 32 rows of 4 bytes, all 255, because with no picture every pixel comes out white at threshold
  // 128.
  QCOMPARE(editor_->toPlainText(), Repeated(kWhiteRow4, 32).join('\n') + '\n');
  QVERIFY(!changes.isEmpty());
  // The caret stays on the (empty) line it was on, now below the block.
  QCOMPARE(editor_->textCursor().blockNumber(), 32);
  QCOMPARE(editor_->textCursor().positionInBlock(), 0);
}

void Unit2Test::addInsertsBeforeCaretLine_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("anchor");  // -1: no selection
  QTest::addColumn<int>("caret");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<int>("caretBlock");

  const QString eight = "L1\nL2\nL3\nL4\nline five\nL6\nL7\nL8";
  // The start of line five. Offsets +4 and +2 fall inside it, and offset 1 falls inside L1.
  const int lineFive = int(eight.indexOf("line five"));
  const QString block = Repeated(kWhiteRow4, 32).join('\n') + '\n';
  QTest::newRow("caret inside line 5")
      << eight << -1 << lineFive + 4 << "L1\nL2\nL3\nL4\n" + block + "line five\nL6\nL7\nL8" << 36;
  QTest::newRow("selection is dropped, not deleted")
      << eight << 1 << lineFive + 2 << "L1\nL2\nL3\nL4\n" + block + "line five\nL6\nL7\nL8" << 36;
  // The anchor sits in line five but the caret is in L1, so the block goes above L1 and the caret
  // lands on block 32.
  QTest::newRow("backward selection uses the caret's line")
      << eight << lineFive + 2 << 1 << block + eight << 32;
  QTest::newRow("caret at end of last line without line end")
      << "abc" << -1 << 3 << block + "abc" << 32;
  // The caret is on empty block 1, so the block follows "abc\n" and the caret ends at block 1 + 32
  // = 33.
  QTest::newRow("caret on the empty last line") << "abc\n" << -1 << 4 << "abc\n" + block << 33;
}

void Unit2Test::addInsertsBeforeCaretLine() {
  QFETCH(QString, text);
  QFETCH(int, anchor);
  QFETCH(int, caret);
  QFETCH(QString, expected);
  QFETCH(int, caretBlock);
  editor_->setPlainText(text);
  QTextCursor cursor(editor_->document());
  // Setting the anchor first, then moving with KeepAnchor, gives a selection whose direction
  // follows the row; with no anchor it is a bare caret.
  cursor.setPosition(anchor < 0 ? caret : anchor);
  cursor.setPosition(caret, QTextCursor::KeepAnchor);
  editor_->setTextCursor(cursor);

  QTest::mouseClick(form_->Button3(), Qt::LeftButton);

  QCOMPARE(editor_->toPlainText(), expected);
  const QTextCursor after = editor_->textCursor();
  QVERIFY(!after.hasSelection());
  QCOMPARE(after.blockNumber(), caretBlock);
  QCOMPARE(after.positionInBlock(), 0);
}

void Unit2Test::addIsOneUndoableChange() {
  editor_->setPlainText("first\nsecond");
  // Clears the setPlainText history so undo() can only revert the insert.
  editor_->document()->clearUndoRedoStacks();
  QTextCursor cursor(editor_->document()->findBlockByNumber(1));
  editor_->setTextCursor(cursor);
  form_->RadioButton2()->setChecked(true);
  QTest::mouseClick(form_->Button3(), Qt::LeftButton);
  const QString cellLine = "\tDEFB 255,255,255,255,255,255,255,255";
  // In cell order, 4×4 characters give 16 cells of 8 bytes, inserted above "second" where the
  // caret was.
  QCOMPARE(editor_->toPlainText(), "first\n" + Repeated(cellLine, 16).join('\n') + "\nsecond");
  // A single undo restores the text, so the whole block was one edit.
  editor_->undo();
  QCOMPARE(editor_->toPlainText(), QString("first\nsecond"));
}

void Unit2Test::upDownsClampAndResizeTheSprite() {
  TForm2& form = *form_;
  form.UpDown1()->setValue(8);
  // Up at the maximum 8 stays 8, and Down at the minimum 1 stays 1, since wrapping is off.
  QTest::keyClick(form.UpDown1(), Qt::Key_Up);
  QCOMPARE(form.spriteWidth(), 8);
  QCOMPARE(form.Edit1()->text(), QString("8"));
  form.UpDown2()->setValue(1);
  QTest::keyClick(form.UpDown2(), Qt::Key_Down);
  QCOMPARE(form.spriteHeight(), 1);
  QCOMPARE(form.Edit2()->text(), QString("1"));
  // The preview is 8 pixels per character: 8 wide and 1 high gives 64×8.
  QCOMPARE(form.spritePreview().size(), QSize(64, 8));

  // The handlers clamp whatever value they are handed.
  form.UpDown1ChangingEx(0);
  QCOMPARE(form.spriteWidth(), 1);
  form.UpDown2ChangingEx(9);
  QCOMPARE(form.spriteHeight(), 8);
  form.UpDown1ChangingEx(3);
  form.UpDown2ChangingEx(2);
  // 3×2 characters gives 24×16 pixels.
  QCOMPARE(form.spritePreview().size(), QSize(24, 16));

  QTest::mouseClick(form.Button3(), Qt::LeftButton);
  // 3 bytes per row, and 2 characters high gives 16 rows.
  QCOMPARE(editor_->toPlainText(), Repeated("\tDEFB 255,255,255", 16).join('\n') + '\n');
}

void Unit2Test::trackBarSetsThreshold() {
  TForm2& form = *form_;
  // At threshold 0 the pictureless sprite turns black in both the preview and the inserted bytes;
  // one step right to 1 makes it white again.
  form.TrackBar1()->setValue(0);
  QCOMPARE(form.whiteThreshold(), 0);
  QCOMPARE(form.spritePreview().pixel(0, 0), 0xFF000000u);
  QTest::mouseClick(form.Button3(), Qt::LeftButton);
  QCOMPARE(editor_->toPlainText(), Repeated("\tDEFB 0,0,0,0", 32).join('\n') + '\n');
  QTest::keyClick(form.TrackBar1(), Qt::Key_Right);
  QCOMPARE(form.whiteThreshold(), 1);
  QCOMPARE(form.spritePreview().pixel(0, 0), 0xFFFFFFFFu);
}

void Unit2Test::openLoadsBmpAndRedraws() {
  TForm2& form = *form_;
  OpenPicture(LeftHalfWhite(200, 100), "half.bmp");
  QCOMPARE(Dialogs().KindsAndNames(), QStringList("file:OpenDialog1"));
  QCOMPARE(form.OpenDialog1()->acceptMode(), QFileDialog::AcceptOpen);
  QCOMPARE(form.OpenDialog1()->nameFilters().first(), QString("bmp (*.bmp)"));
  QCOMPARE(form.OpenDialog1()->fileMode(), QFileDialog::AnyFile);
  QCOMPARE(form.spritePicture().size(), QSize(200, 100));
  const QImage preview = form.spritePreview();
  // The picture is scaled from 200×100 to the 32×32 preview. Column 15 is the last white one and
  // 16 the first black, on every row down to 31.
  QCOMPARE(preview.pixel(15, 31), 0xFFFFFFFFu);
  QCOMPARE(preview.pixel(16, 0), 0xFF000000u);

  form.UpDown1()->setValue(1);
  QTest::mouseClick(form.Button3(), Qt::LeftButton);
  // At width 1 each row is 8 pixels, 4 white then 4 black, that is 11110000 = 240.
  QCOMPARE(editor_->toPlainText(), Repeated("\tDEFB 240", 32).join('\n') + '\n');
}

void Unit2Test::openAcceptsBmpOfEveryDepth_data() {
  QTest::addColumn<int>("format");
  QTest::newRow("1 bit") << int(QImage::Format_Mono);
  QTest::newRow("8 bit indexed") << int(QImage::Format_Indexed8);
  QTest::newRow("24 bit") << int(QImage::Format_RGB888);
  QTest::newRow("32 bit with alpha") << int(QImage::Format_ARGB32);
}

void Unit2Test::openAcceptsBmpOfEveryDepth() {
  QFETCH(int, format);
  // ThresholdDither keeps pixels pure black or white in the 1-bit and indexed formats, so every
  // row row converts alike.
  const QImage picture = LeftHalfWhite(24, 9).convertToFormat(static_cast<QImage::Format>(format),
                                                              Qt::ThresholdDither);
  OpenPicture(picture, "depth.bmp");
  form_->UpDown1()->setValue(1);
  form_->UpDown2()->setValue(1);
  QTest::mouseClick(form_->Button3(), Qt::LeftButton);
  // 24×9 is scaled to 8×8, so every row reads 240.
  QCOMPARE(editor_->toPlainText(), Repeated("\tDEFB 240", 8).join('\n') + '\n');
}

// 8 × 2 pixels, 24 bits, rows stored bottom-up as the format has it: the white row is the top.
void Unit2Test::openReadsBottomUpBmpWrittenByHand() {
  QByteArray bmp;
  QDataStream out(&bmp, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  // 8 pixels × 3 bytes = 24 bytes per row, already a multiple of 4, so rows need no padding.
  const quint32 rowBytes = 8 * 3;
  out.writeRawData("BM", 2);
  // File size, two reserved zero words, and pixel data starting at 54, just after the 14-byte file
  // header and 40-byte info header.
  out << quint32(54 + 2 * rowBytes) << quint32(0) << quint32(54);
  // Info header: size 40, width 8, positive height 2 (which makes the rows bottom-up), one plane,
  // 24 bits, no compression, image size, two resolution fields and empty palette counts.
  out << quint32(40) << qint32(8) << qint32(2) << quint16(1) << quint16(24) << quint32(0)
      << quint32(2 * rowBytes) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
  // The first stored row is the bottom row, black; the second is the top row, white.
  bmp.append(QByteArray(rowBytes, '\x00'));
  bmp.append(QByteArray(rowBytes, '\xFF'));
  const QString path = Path("hand.bmp");
  {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bmp);
  }
  Dialogs().files << path;
  QTest::mouseClick(form_->Button1(), Qt::LeftButton);
  QVERIFY(Dialogs().Boxes().isEmpty());
  form_->UpDown1()->setValue(1);
  form_->UpDown2()->setValue(1);
  QTest::mouseClick(form_->Button3(), Qt::LeftButton);
  // 1×1 character from a 2-row picture: the top half, rows 0–3, reads 255 and the bottom half
  // reads 0.
  QCOMPARE(editor_->toPlainText(),
           (Repeated("\tDEFB 255", 4) + Repeated("\tDEFB 0", 4)).join('\n') + '\n');
}

// The BMP filter first, "all files" last, and between them every format the installed
// image plugins read, each under its own name.
void Unit2Test::openOffersEveryPictureFormatQtReads() {
  const QStringList filters = form_->OpenDialog1()->nameFilters();
  QCOMPARE(filters.first(), QString("bmp (*.bmp)"));
  QCOMPARE(filters.last(), QString("Все файлы (*)"));
  QVERIFY2(filters.contains("png (*.png)"), qPrintable(filters.join(", ")));
  QVERIFY2(filters.contains("gif (*.gif)"), qPrintable(filters.join(", ")));
  const QMimeDatabase types;
  for (const QByteArray& name : QImageReader::supportedMimeTypes()) {
    for (const QString& suffix : types.mimeTypeForName(QString::fromLatin1(name)).suffixes()) {
      const QString pattern = "*." + suffix;
      // Every filter but the last "all files" one is searched; a filter's patterns are the text
      // inside its parentheses, split at spaces.
      const bool offered = std::any_of(filters.begin(), filters.end() - 1, [&](const QString& f) {
        return f.sliced(f.indexOf('(') + 1).chopped(1).split(' ').contains(pattern);
      });
      QVERIFY2(offered || suffix == "dib", qPrintable(pattern));
    }
  }
}

// A transparent pixel reads as white, as it would in the same picture saved as BMP with white
// there: left half transparent, then black, then white.
void Unit2Test::transparentPngConvertsLikeTheSameBmp() {
  QImage png(16, 16, QImage::Format_ARGB32);
  // Every pixel starts fully transparent, and columns 0–7 stay so.
  png.fill(0x00000000u);
  for (int y = 0; y < 16; ++y) {
    // Columns 8–11 are black and 12–15 are white.
    for (int x = 8; x < 16; ++x) png.setPixel(x, y, x < 12 ? 0xFF000000u : 0xFFFFFFFFu);
  }
  // The same picture, with white where the PNG is transparent.
  QImage bmp = png.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) bmp.setPixel(x, y, 0xFFFFFFFFu);
  }
  // 2×2 characters is 16×16 pixels, so nothing is scaled. Each row is 8 white pixels (255), then 4
  // black and 4 white, 00001111 = 15.
  form_->UpDown1()->setValue(2);
  form_->UpDown2()->setValue(2);
  QString converted[2];
  for (int k = 0; k < 2; ++k) {
    // Clears the editor so each conversion's text stands alone.
    editor_->clear();
    if (k == 0) {
      OpenPicture(png, "sprite.png", "PNG");
    } else {
      OpenPicture(bmp, "sprite.bmp");
    }
    QTest::mouseClick(form_->Button3(), Qt::LeftButton);
    converted[k] = editor_->toPlainText();
  }
  QCOMPARE(converted[0], Repeated("\tDEFB 255,15", 16).join('\n') + '\n');
  QCOMPARE(converted[0], converted[1]);
}

void Unit2Test::openReportsMissingAndInvalidFiles_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("content");  // empty: the file does not exist
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("text");
  // An error box, with the error icon, like the other errors under the title "Ошибка".
  QTest::newRow("missing") << "gone.bmp" << QByteArray() << "error"
                           << "Ошибка"
                           << "Файл не существует";
  QTest::newRow("not a picture") << "text.bmp" << QByteArray("\tDEFB 1,2,3\r\n") << "error"
                                 << "Ошибка"
                                 << "text.bmp";
  // Refused before anything reads it, as the editor's Open refuses it.
  QTest::newRow("a device") << "/dev/null" << QByteArray() << "error"
                            << "Ошибка"
                            << "Это не обычный файл";
}

void Unit2Test::openReportsMissingAndInvalidFiles() {
  QFETCH(QString, name);
  QFETCH(QByteArray, content);
  QFETCH(QString, kind);
  QFETCH(QString, title);
  QFETCH(QString, text);
  // A good picture is loaded first so the test can show that a failed open leaves it in place.
  OpenPicture(LeftHalfWhite(16, 16), "before.bmp");
  const QImage before = form_->spritePicture();
  const QString path = QDir::isAbsolutePath(name) ? name : Path(name);
  if (!content.isEmpty()) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  Dialogs().files << path;
  QTest::mouseClick(form_->Button1(), Qt::LeftButton);
  QCOMPARE(Dialogs().Boxes().size(), 1);
  QCOMPARE(Dialogs().Boxes()[0].kind, kind);
  QCOMPARE(Dialogs().Boxes()[0].name, title);
  QVERIFY2(Dialogs().Boxes()[0].text.contains(text), qPrintable(Dialogs().Boxes()[0].text));
  QCOMPARE(form_->spritePicture(), before);
}

void Unit2Test::saveWritesDefbFileInChosenOrder_data() {
  QTest::addColumn<bool>("cellOrder");
  QTest::addColumn<QByteArray>("expected");
  // 2×1 characters of a 16×8 picture: each of the 8 rows is 255,0, with CRLF line ends.
  QTest::newRow("rows") << false << QByteArray("\tDEFB 255,0\r\n").repeated(8);
  // In cell order, the first cell's 8 rows are all white and the second cell's are all black.
  QTest::newRow("cells") << true
                         << QByteArray(
                                "\tDEFB 255,255,255,255,255,255,255,255\r\n"
                                "\tDEFB 0,0,0,0,0,0,0,0\r\n");
}

void Unit2Test::saveWritesDefbFileInChosenOrder() {
  QFETCH(bool, cellOrder);
  QFETCH(QByteArray, expected);
  OpenPicture(LeftHalfWhite(16, 8), "cells.bmp");
  form_->UpDown1()->setValue(2);
  form_->UpDown2()->setValue(1);
  form_->RadioButton2()->setChecked(cellOrder);
  // An existing, longer file is replaced, not overwritten in place.
  const QString path = Path("sprite.txt");
  {
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // 4096 bytes is far longer than any expected content, so leftover bytes would show if the file
    // were only overwritten in place.
    old.write(QByteArray(4096, 'x'));
  }
  Dialogs().files << path;
  QTest::mouseClick(form_->Button2(), Qt::LeftButton);
  QCOMPARE(ReadAll(path), expected);
  QVERIFY(Dialogs().Boxes().isEmpty());
  QCOMPARE(Dialogs().KindsAndNames().last(), QString("file:SaveDialog1"));
  QCOMPARE(form_->SaveDialog1()->acceptMode(), QFileDialog::AcceptSave);
  QCOMPARE(form_->SaveDialog1()->defaultSuffix(), QString("txt"));
  QCOMPARE(form_->SaveDialog1()->nameFilters(), QStringList("Текстовый файл (*.txt)"));
  QVERIFY(form_->SaveDialog1()->testOption(QFileDialog::DontConfirmOverwrite));
  // Save writes only the file and leaves the editor empty.
  QVERIFY(editor_->toPlainText().isEmpty());
}

void Unit2Test::saveReportsUncreatableFileAndCancelWritesNothing() {
  // Nothing is queued, so the dialog returns no file; that counts as a cancel, and the folder
  // stays empty.
  QTest::mouseClick(form_->Button2(), Qt::LeftButton);  // no answer: cancelled
  QCOMPARE(QDir(Folder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  QVERIFY(Dialogs().Boxes().isEmpty());

  const QString path = Path("no such folder/sprite.txt");
  Dialogs().files << path;
  QTest::mouseClick(form_->Button2(), Qt::LeftButton);
  QVERIFY(!QFileInfo::exists(path));
  QCOMPARE(Dialogs().Boxes().size(), 1);
  const ScriptedDialogs::Shown shown = Dialogs().Boxes().first();
  QCOMPARE(shown.kind, QString("error"));
  QVERIFY2(shown.text.contains("sprite.txt"), qPrintable(shown.text));
  // The system's reason follows the name.
  QVERIFY2(shown.text.section('\n', 1).trimmed().size() > 0, qPrintable(shown.text));
}

void Unit2Test::previewIsPaintedAtOffsetOneToOne() {
  TForm2& form = *form_;
  OpenPicture(LeftHalfWhite(50, 50), "preview.bmp");
  form.UpDown1()->setValue(1);
  form.UpDown2()->setValue(1);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // Converted to RGB32 so pixels compare against opaque values.
  QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // A 1×1 sprite is 8×8 pixels, drawn unscaled with its corner at previewOffset on both axes.
  const int o = TForm2::previewOffset;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const QRgb want = x < 4 ? 0xFFFFFFFFu : 0xFF000000u;
      QCOMPARE(shot.pixel(o + x, o + y), want);
    }
  }
  // The window must repaint after the threshold changes, and at 0 the top-left pixel turns black.
  form.TrackBar1()->setValue(0);
  shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(shot.pixel(o, o), 0xFF000000u);
}

void Unit2Test::stateIsKeptBetweenOpenings() {
  TForm2& form = *form_;
  OpenPicture(LeftHalfWhite(20, 20), "kept.bmp");
  form.UpDown1()->setValue(1);
  form.UpDown2()->setValue(2);
  form.TrackBar1()->setValue(200);
  form.RadioButton2()->setChecked(true);
  for (int opening = 0; opening < 2; ++opening) {
    // The queued close runs once exec's event loop starts, so exec returns. Two rounds show the
    // state survives repeated openings.
    QTimer::singleShot(0, &form, [&form] { form.close(); });
    form.exec();
  }
  QCOMPARE(form.spriteWidth(), 1);
  QCOMPARE(form.spriteHeight(), 2);
  QCOMPARE(form.whiteThreshold(), 200);
  QCOMPARE(form.UpDown1()->value(), 1);
  QCOMPARE(form.UpDown2()->value(), 2);
  QCOMPARE(form.TrackBar1()->value(), 200);
  QVERIFY(form.RadioButton2()->isChecked());
  QCOMPARE(form.spritePicture().size(), QSize(20, 20));
  QTest::mouseClick(form.Button3(), Qt::LeftButton);
  // 20×20 is scaled to 8×16 at threshold 200, left half white. In cell order that is 2 cells of 8
  // rows, each row 240.
  QCOMPARE(editor_->toPlainText(),
           Repeated("\tDEFB 240,240,240,240,240,240,240,240", 2).join('\n') + '\n');
}

QTEST_MAIN(Unit2Test)
#include "tst_unit2.moc"

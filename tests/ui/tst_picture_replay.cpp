// The picture fuzzer's run over its seeds, everything it found (tests/fuzz/picture) and BMP
// files broken in every header field and at every length, and the worst of those opened
// through the sprite converter's window.
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "../../fuzz/PictureHarness.h"
#include "ScriptedDialogs.h"
#include "Unit2.h"

namespace {

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string Run(const QByteArray& bytes) {
  return fuzzing::RunPicture(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                             static_cast<std::size_t>(bytes.size()));
}

QStringList FilesIn(const QString& folder) {
  QStringList files;
  for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
    files << info.filePath();
  }
  return files;
}

const QString Root = QStringLiteral(ZXMIRT_SOURCE_DIR);

QStringList SeedPictures() {
  QStringList bmp;
  for (const QString& file : FilesIn(Root + "/fuzz/seeds/picture")) {
    if (file.endsWith(".bmp")) bmp << file;
  }
  return bmp;
}

// One header field of a BMP file overwritten: offset, width in bytes, value.
struct Corruption {
  const char* name;
  int offset;
  int size;
  qint64 value;
};

const Corruption Corruptions[] = {
    {"pixel offset zero", 10, 4, 0},
    {"pixel offset past the end", 10, 4, 0x7FFFFFFF},
    {"info header size zero", 14, 4, 0},
    {"info header size huge", 14, 4, 0xFFFFFFFF},
    {"info header of OS/2 size", 14, 4, 12},
    {"width zero", 18, 4, 0},
    {"width negative", 18, 4, -16},
    {"width huge", 18, 4, 0x7FFFFFFF},
    {"height zero", 22, 4, 0},
    {"height most negative", 22, 4, -0x7FFFFFFF - 1},
    {"height huge", 22, 4, 0x7FFFFFFF},
    {"giant square", 18, 8, 0x0000400000004000},
    {"planes zero", 26, 2, 0},
    {"depth zero", 28, 2, 0},
    {"depth three", 28, 2, 3},
    {"depth sixty-four", 28, 2, 64},
    {"unknown compression", 30, 4, 99},
    {"run-length coding on 24 bits", 30, 4, 1},
    {"bit fields without masks", 30, 4, 3},
    {"image size huge", 34, 4, 0x7FFFFFFF},
    {"palette count huge", 46, 4, 0x7FFFFFFF},
    {"important colours huge", 50, 4, 0xFFFFFFFF},
};

QByteArray Corrupted(QByteArray bmp, const Corruption& c) {
  for (int i = 0; i < c.size && c.offset + i < bmp.size(); ++i) {
    bmp[c.offset + i] = static_cast<char>((static_cast<quint64>(c.value) >> (8 * i)) & 0xFF);
  }
  return bmp;
}

}  // namespace

class TestPictureReplay : public QObject {
  Q_OBJECT

 private slots:
  void everySeedAndFoundInputKeepsEveryRule() {
    QStringList files = FilesIn(Root + "/fuzz/seeds/picture");
    files << FilesIn(Root + "/tests/fuzz/picture");
    QVERIFY(files.size() >= 10);
    for (const QString& file : files) {
      const std::string broken = Run(ReadFile(file));
      QVERIFY2(broken.empty(), qPrintable(file + ": " + QString::fromStdString(broken)));
    }
  }

  // A seed Qt refuses would fuzz nothing of the loader.
  void everySeedPictureLoads() {
    const QStringList seeds = SeedPictures();
    QVERIFY(seeds.size() >= 8);
    for (const QString& file : seeds) {
      QImageReader reader(file, "BMP");
      QVERIFY2(!reader.read().isNull(), qPrintable(file + ": " + reader.errorString()));
    }
  }

  void brokenHeadersKeepEveryRule() {
    for (const QString& file : SeedPictures()) {
      const QByteArray seed = ReadFile(file);
      for (const Corruption& c : Corruptions) {
        const std::string broken = Run(Corrupted(seed, c));
        QVERIFY2(broken.empty(), qPrintable(file + ", " + c.name + ": " + broken.c_str()));
      }
    }
  }

  void everyTruncationKeepsEveryRule() {
    for (const QString& file : SeedPictures()) {
      const QByteArray seed = ReadFile(file);
      for (qsizetype length = 0; length < seed.size(); ++length) {
        // Keep the "BM" so the cut file still goes to the loader.
        QByteArray cut = seed.left(std::max<qsizetype>(length, 2));
        const std::string broken = Run(cut);
        QVERIFY2(broken.empty(),
                 qPrintable(file + " cut at " + QString::number(length) + ": " + broken.c_str()));
      }
    }
  }

  // The window opens what Qt's loader accepts and refuses the rest with an error, keeping
  // the picture it had.
  void windowOpensOrRefusesBrokenFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray seed = ReadFile(Root + "/fuzz/seeds/picture/rgb24.bmp");
    QVERIFY(!seed.isEmpty());
    QTest::newRow("header only") << seed.left(54);
    QTest::newRow("cut in the pixels") << seed.left(seed.size() / 2);
    for (const Corruption& c : Corruptions) QTest::newRow(c.name) << Corrupted(seed, c);
  }

  void windowOpensOrRefusesBrokenFiles() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ScriptedDialogs dialogs;
    QPlainTextEdit editor;
    TForm2 form(dialogs, editor);

    const QString good = dir.filePath("good.bmp");
    QFile::copy(Root + "/fuzz/seeds/picture/pal1.bmp", good);
    dialogs.files << good;
    QTest::mouseClick(form.Button1(), Qt::LeftButton);
    QCOMPARE(dialogs.shown.size(), 1);  // the open dialog, and no error
    const QImage before = form.spritePicture();
    QVERIFY(!before.isNull());

    const QString broken = dir.filePath("broken.bmp");
    {
      QFile file(broken);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    }
    QImageReader reader(broken);
    const QImage loaded = reader.read();
    dialogs.shown.clear();
    dialogs.files << broken;
    QTest::mouseClick(form.Button1(), Qt::LeftButton);

    if (loaded.isNull()) {
      QCOMPARE(dialogs.Kinds(), (QStringList{"file", "error"}));
      QVERIFY2(dialogs.shown[1].text.contains("broken.bmp"), qPrintable(dialogs.shown[1].text));
      QCOMPARE(form.spritePicture(), before);
    } else {
      QCOMPARE(dialogs.Kinds(), QStringList{"file"});
      // Not pixel for pixel: Qt 6.4 accepts a BMP cut short and leaves the pixels it could not
      // read as they were in memory, so two loads of such a file differ there.
      QCOMPARE(form.spritePicture().size(), loaded.size());
      QCOMPARE(form.spritePicture().format(), QImage::Format_ARGB32);
    }
    // Whatever the picture, the sprite is whole.
    QCOMPARE(form.spritePreview().size(), QSize(32, 32));
  }
};

QTEST_MAIN(TestPictureReplay)
#include "tst_picture_replay.moc"

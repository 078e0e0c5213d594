// The picture -> DEFB conversion on small generated pictures; no window involved.
#include <QtTest>
#include <functional>
#include <random>

#include "SpriteConversion.h"

namespace {

// Tests the conversion of a 32-bit ARGB pixel buffer into a one-bit sprite and its DEFB text, with
// no window or QImage involved. Each case builds a Picture from a function of (x, y), hands its
// PixelView to BuildSprite with a cell width, a cell height and a threshold, and compares what
// SpriteRowLines and SpriteCellLines print against expected strings. Row lines hold one byte per
// 8-pixel cell across, for each pixel row. Cell lines hold the eight bytes of one cell, with cells
// taken left to right and then top to bottom. DefbFileText is checked for how it joins lines.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// Pixels are stored row-major with no padding, which is why View passes width again as the stride.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  // The view borrows the vector's data, so the Picture must outlive every sprite built from the
  // view.
  PixelView View() const { return {pixels.data(), width, height, width}; }
};

// Pixels are pushed with x varying fastest within each row, which matches the row-major layout
// View describes.
Picture Generate(int width, int height, const std::function<std::uint32_t(int, int)>& pixel) {
  Picture picture{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.pixels.push_back(pixel(x, y));
  return picture;
}

// The channels need not be equal, despite the name: Grey(255, 129, 0) gives the opaque colour
// 0xFFFF8100.
std::uint32_t Grey(int r, int g, int b) {
  return 0xFF000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b);
}

QStringList ToQt(const std::vector<std::string>& lines) {
  QStringList list;
  for (const std::string& line : lines) list << QString::fromStdString(line);
  return list;
}

QStringList Repeated(const QString& line, int count) {
  QStringList list;
  for (int i = 0; i < count; ++i) list << line;
  return list;
}

}  // namespace

class SpriteConversionTest : public QObject {
  Q_OBJECT

 private slots:
  void thresholdRule_data();
  void thresholdRule();
  void uniformPictures_data();
  void uniformPictures();
  void leftHalfWhiteGives240_data();
  void leftHalfWhiteGives240();
  void pictureIsSqueezedWithoutKeepingProportions();
  void smallPictureIsEnlargedBlockwise();
  void bitOrderIsLeftmostPixelHighest_data();
  void bitOrderIsLeftmostPixelHighest();
  void rowAndCellOrderOfKnownBytes();
  void orderShapesForTwoByOne();
  void rowPaddingOfTheViewIsIgnored();
  void cellsAndThresholdAreClamped_data();
  void cellsAndThresholdAreClamped();
  void fileTextEndsEveryLineWithCrLf();
  void randomPicturesGiveWellFormedLines();
};

// One 1 × 1 picture scaled to a single cell: every pixel of it has the colour under test.
void SpriteConversionTest::thresholdRule_data() {
  QTest::addColumn<uint>("colour");
  QTest::addColumn<int>("threshold");
  QTest::addColumn<bool>("white");
  // Brightness is the mean of the three channels. At T=128, a mean of 128 is white and 127 is
  // black.
  QTest::newRow("128 at T=128 is white") << uint(Grey(128, 128, 128)) << 128 << true;
  QTest::newRow("127 at T=128 is black") << uint(Grey(127, 127, 127)) << 128 << false;
  // 383 / 3 = 127.67: rounding instead of truncating would call this white.
  QTest::newRow("mean rounds down") << uint(Grey(128, 128, 127)) << 128 << false;
  // The mean is (255 + 0 + 0) / 3 = 85, so a saturated channel alone stays black.
  QTest::newRow("channels are summed, not maxed") << uint(Grey(255, 0, 0)) << 128 << false;
  QTest::newRow("channels sum to 128") << uint(Grey(255, 129, 0)) << 128 << true;
  // These rows fit a cut at 256 − T. T=0 needs a mean of 256, so nothing is white. T=1 needs 255,
  // and T=255 needs only 1. Grey(2, 0, 0) has a mean of 2 / 3 = 0.
  QTest::newRow("T=0 blackens white") << uint(kWhite) << 0 << false;
  QTest::newRow("T=1 keeps white") << uint(kWhite) << 1 << true;
  QTest::newRow("T=1 blackens 254") << uint(Grey(254, 254, 254)) << 1 << false;
  QTest::newRow("T=255 whitens brightness 1") << uint(Grey(3, 0, 0)) << 255 << true;
  QTest::newRow("T=255 keeps brightness 0 black") << uint(Grey(2, 0, 0)) << 255 << false;
  // Alpha is blended over white. Fully transparent is white, black at alpha 0x80 ends near 127 and
  // falls below 128, and black at alpha 0x40 stays well above it.
  QTest::newRow("transparent lies over white") << uint(0x00000000u) << 128 << true;
  QTest::newRow("half transparent black is grey") << uint(0x80000000u) << 128 << false;
  QTest::newRow("quarter opaque black is light") << uint(0x40000000u) << 128 << true;
}

void SpriteConversionTest::thresholdRule() {
  QFETCH(uint, colour);
  QFETCH(int, threshold);
  QFETCH(bool, white);
  // One cell makes an 8 × 8 sprite, so the single pixel is enlarged to fill it and every byte is 0
  // or 255.
  const Picture picture = Generate(1, 1, [&](int, int) { return std::uint32_t(colour); });
  const SpriteBitmap sprite = BuildSprite(picture.View(), 1, 1, threshold);
  QCOMPARE(sprite.width, 8);
  QCOMPARE(sprite.height, 8);
  const QString value = white ? "255" : "0";
  QCOMPARE(ToQt(SpriteRowLines(sprite)), Repeated("\tDEFB " + value, 8));
}

void SpriteConversionTest::uniformPictures_data() {
  QTest::addColumn<bool>("noPicture");
  QTest::addColumn<uint>("colour");
  QTest::addColumn<int>("threshold");
  QTest::addColumn<QString>("value");
  // An empty PixelView converts as if it were all white. T=0 still blackens it, matching the 256 −
  // T cut.
  QTest::newRow("no picture, defaults") << true << 0u << 128 << "255";
  QTest::newRow("no picture, T=0") << true << 0u << 0 << "0";
  QTest::newRow("all white") << false << uint(kWhite) << 128 << "255";
  QTest::newRow("all black") << false << uint(kBlack) << 128 << "0";
  QTest::newRow("all black, T=255") << false << uint(kBlack) << 255 << "0";
  QTest::newRow("all white, T=0") << false << uint(kWhite) << 0 << "0";
  QTest::newRow("dark grey, T=255") << false << uint(Grey(10, 10, 10)) << 255 << "255";
}

// Default size W = H = 4: 32 rows of four bytes each.
void SpriteConversionTest::uniformPictures() {
  QFETCH(bool, noPicture);
  QFETCH(uint, colour);
  QFETCH(int, threshold);
  QFETCH(QString, value);
  // 13 × 21 is not a multiple of 8 either way, so the uniform result must survive uneven scaling.
  const Picture picture = Generate(13, 21, [&](int, int) { return std::uint32_t(colour); });
  const PixelView view = noPicture ? PixelView{} : picture.View();
  const SpriteBitmap sprite = BuildSprite(view, 4, 4, threshold);
  const QString line = "\tDEFB " + QStringList(Repeated(value, 4)).join(',');
  QCOMPARE(ToQt(SpriteRowLines(sprite)), Repeated(line, 32));
  const QString cellLine = "\tDEFB " + QStringList(Repeated(value, 8)).join(',');
  // 4 × 4 cells give 16 cell lines of eight bytes each.
  QCOMPARE(ToQt(SpriteCellLines(sprite)), Repeated(cellLine, 16));
}

void SpriteConversionTest::leftHalfWhiteGives240_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("cellsHigh");
  QTest::newRow("2 x 1, enlarged") << 2 << 1 << 1;
  QTest::newRow("10 x 7") << 10 << 7 << 2;
  QTest::newRow("16 x 8, exact") << 16 << 8 << 1;
  QTest::newRow("200 x 100") << 200 << 100 << 3;
}

void SpriteConversionTest::leftHalfWhiteGives240() {
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(int, cellsHigh);
  const Picture picture =
      Generate(width, height, [&](int x, int) { return x < width / 2 ? kWhite : kBlack; });
  const SpriteBitmap sprite = BuildSprite(picture.View(), 1, cellsHigh, 128);
  // White in columns 0 to 3 of each cell sets bits 7 to 4: 128 + 64 + 32 + 16 = 240.
  QCOMPARE(ToQt(SpriteRowLines(sprite)), Repeated("\tDEFB 240", cellsHigh * 8));
}

// 200 × 100 into 32 × 32: quadrants stay quadrants, so the height is stretched, not letterboxed.
void SpriteConversionTest::pictureIsSqueezedWithoutKeepingProportions() {
  // The top-left quadrant is black, since (x < 100) equals (y < 50) there. The top 16 sprite rows
  // therefore read 0,0 then 255,255.
  const Picture picture =
      Generate(200, 100, [](int x, int y) { return (x < 100) != (y < 50) ? kWhite : kBlack; });
  const SpriteBitmap sprite = BuildSprite(picture.View(), 4, 4, 128);
  QCOMPARE(sprite.width, 32);
  QCOMPARE(sprite.height, 32);
  const QStringList expected =
      Repeated("\tDEFB 0,0,255,255", 16) + Repeated("\tDEFB 255,255,0,0", 16);
  QCOMPARE(ToQt(SpriteRowLines(sprite)), expected);
}

void SpriteConversionTest::smallPictureIsEnlargedBlockwise() {
  const Picture checker =
      Generate(2, 2, [](int x, int y) { return (x + y) % 2 == 0 ? kWhite : kBlack; });
  const SpriteBitmap sprite = BuildSprite(checker.View(), 2, 2, 128);
  // Each source pixel becomes an 8 × 8 block. The top-left pixel is white, so the upper rows read
  // 255,0 and the lower ones 0,255.
  QCOMPARE(ToQt(SpriteRowLines(sprite)), Repeated("\tDEFB 255,0", 8) + Repeated("\tDEFB 0,255", 8));
}

void SpriteConversionTest::bitOrderIsLeftmostPixelHighest_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("value");
  const char* values[] = {"128", "64", "32", "16", "8", "4", "2", "1"};
  for (int column = 0; column < 8; ++column)
    QTest::addRow("column %d", column) << column << QString(values[column]);
}

void SpriteConversionTest::bitOrderIsLeftmostPixelHighest() {
  QFETCH(int, column);
  QFETCH(QString, value);
  // A white pixel in column c sets bit 7 − c: column 0 gives 128 and column 7 gives 1.
  const Picture picture = Generate(8, 8, [&](int x, int) { return x == column ? kWhite : kBlack; });
  QCOMPARE(ToQt(SpriteRowLines(BuildSprite(picture.View(), 1, 1, 128))),
           Repeated("\tDEFB " + value, 8));
}

// A 3 × 2-cell sprite drawn at 1:1 from known bytes: every byte must come back in its place,
// once in row order and once in cell order.
void SpriteConversionTest::rowAndCellOrderOfKnownBytes() {
  constexpr int kCellsWide = 3;
  constexpr int kCellsHigh = 2;
  // The fixed seed makes the random bytes the same on every run, so a failure can be reproduced.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  int bytes[kCellsHigh * 8][kCellsWide];
  for (auto& row : bytes)
    for (int& value : row) value = byte(random);
  const Picture picture = Generate(kCellsWide * 8, kCellsHigh * 8, [&](int x, int y) {
    // This draws byte x / 8 of row y with its highest bit leftmost, the inverse of the conversion
    // under test.
    return (bytes[y][x / 8] & (0x80 >> (x % 8))) != 0 ? kWhite : kBlack;
  });
  const SpriteBitmap sprite = BuildSprite(picture.View(), kCellsWide, kCellsHigh, 128);

  QStringList rows;
  for (int y = 0; y < kCellsHigh * 8; ++y) {
    QStringList values;
    for (int cx = 0; cx < kCellsWide; ++cx) values << QString::number(bytes[y][cx]);
    rows << "\tDEFB " + values.join(',');
  }
  QCOMPARE(ToQt(SpriteRowLines(sprite)), rows);

  QStringList cells;
  for (int cy = 0; cy < kCellsHigh; ++cy) {
    for (int cx = 0; cx < kCellsWide; ++cx) {
      QStringList values;
      // A cell line lists the eight pixel rows of one cell from top to bottom.
      for (int r = 0; r < 8; ++r) values << QString::number(bytes[cy * 8 + r][cx]);
      cells << "\tDEFB " + values.join(',');
    }
  }
  QCOMPARE(ToQt(SpriteCellLines(sprite)), cells);
}

void SpriteConversionTest::orderShapesForTwoByOne() {
  const Picture leftWhite = Generate(16, 8, [](int x, int) { return x < 8 ? kWhite : kBlack; });
  const SpriteBitmap sprite = BuildSprite(leftWhite.View(), 2, 1, 128);
  QCOMPARE(ToQt(SpriteRowLines(sprite)), Repeated("\tDEFB 255,0", 8));
  // The same sprite read by cells: the first cell is eight 255s and the second eight 0s.
  QCOMPARE(ToQt(SpriteCellLines(sprite)),
           QStringList({"\tDEFB 255,255,255,255,255,255,255,255", "\tDEFB 0,0,0,0,0,0,0,0"}));
}

void SpriteConversionTest::rowPaddingOfTheViewIsIgnored() {
  // Two visible columns (white, black) and a white padding column that must never be sampled.
  const std::vector<std::uint32_t> pixels = {kWhite, kBlack, kWhite, kWhite, kBlack, kWhite};
  // The stride is 3, so each row is white, black and then a white padding pixel. Sampling the
  // padding would whiten the right half and break 240.
  const PixelView view{pixels.data(), 2, 2, 3};
  QCOMPARE(ToQt(SpriteRowLines(BuildSprite(view, 1, 1, 128))), Repeated("\tDEFB 240", 8));
}

void SpriteConversionTest::cellsAndThresholdAreClamped_data() {
  QTest::addColumn<int>("cellsWide");
  QTest::addColumn<int>("cellsHigh");
  QTest::addColumn<int>("threshold");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<bool>("white");
  // Cell counts are clamped to 1..8 and the threshold to 0..255. A threshold of −1 acts as 0,
  // which blackens the mean-1 grey, while 300 acts as 255 and whitens it.
  QTest::newRow("below range") << 0 << -3 << -1 << 8 << 8 << false;
  QTest::newRow("above range") << 9 << 100 << 300 << 64 << 64 << true;
  QTest::newRow("edges") << 1 << 8 << 255 << 8 << 64 << true;
}

void SpriteConversionTest::cellsAndThresholdAreClamped() {
  QFETCH(int, cellsWide);
  QFETCH(int, cellsHigh);
  QFETCH(int, threshold);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(bool, white);
  const Picture picture = Generate(3, 3, [](int, int) { return Grey(1, 1, 1); });
  const SpriteBitmap sprite = BuildSprite(picture.View(), cellsWide, cellsHigh, threshold);
  QCOMPARE(sprite.width, width);
  QCOMPARE(sprite.height, height);
  // sprite.white holds one byte per sprite pixel, nonzero where the pixel is white.
  for (std::uint8_t pixel : sprite.white) QCOMPARE(pixel != 0, white);
}

void SpriteConversionTest::fileTextEndsEveryLineWithCrLf() {
  // The last line also ends in CRLF, and an empty list gives an empty string.
  QCOMPARE(DefbFileText({"\tDEFB 1,2", "\tDEFB 255"}), std::string("\tDEFB 1,2\r\n\tDEFB 255\r\n"));
  QCOMPARE(DefbFileText({}), std::string());
}

// Odd sizes, odd thresholds, any colours: the output keeps its shape and its values stay bytes.
void SpriteConversionTest::randomPicturesGiveWellFormedLines() {
  std::mt19937 random(7);
  // The pattern takes up to three digits with no leading zero. The limit of 255 is checked
  // separately below.
  const QRegularExpression rowLine(R"(^\tDEFB (0|[1-9]\d{0,2})(,(0|[1-9]\d{0,2}))*$)");
  for (int round = 0; round < 200; ++round) {
    const int width = std::uniform_int_distribution<int>(1, 300)(random);
    const int height = std::uniform_int_distribution<int>(1, 300)(random);
    // The ranges reach below 1 and above 8 cells, and outside 0..255 for the threshold, so
    // clamping is exercised as well as scaling.
    const int cellsWide = std::uniform_int_distribution<int>(-2, 10)(random);
    const int cellsHigh = std::uniform_int_distribution<int>(-2, 10)(random);
    const int threshold = std::uniform_int_distribution<int>(-10, 270)(random);
    std::uniform_int_distribution<std::uint32_t> colour;
    const Picture picture = Generate(width, height, [&](int, int) { return colour(random); });
    const SpriteBitmap sprite = BuildSprite(picture.View(), cellsWide, cellsHigh, threshold);
    // The expected sizes repeat the 1..8 clamp that cellsAndThresholdAreClamped shows.
    const int w = std::clamp(cellsWide, 1, 8);
    const int h = std::clamp(cellsHigh, 1, 8);
    const std::vector<std::string> rows = SpriteRowLines(sprite);
    const std::vector<std::string> cells = SpriteCellLines(sprite);
    QCOMPARE(int(rows.size()), h * 8);
    QCOMPARE(int(cells.size()), w * h);
    for (const std::string& line : rows) {
      const QString text = QString::fromStdString(line);
      QVERIFY2(rowLine.match(text).hasMatch(), qPrintable(text));
      QCOMPARE(text.count(','), w - 1);
      // mid(6) drops the six characters of the tab, "DEFB" and the space before the values are
      // split.
      for (const QString& value : text.mid(6).split(',')) QVERIFY(value.toInt() <= 255);
    }
    // Every cell line carries exactly eight bytes, so seven commas, whatever the width.
    for (const std::string& line : cells) QCOMPARE(QString::fromStdString(line).count(','), 7);
  }
}

QTEST_APPLESS_MAIN(SpriteConversionTest)
#include "tst_spriteconversion.moc"

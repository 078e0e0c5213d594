#pragma once
// One run of the picture fuzzer, shared with the test that replays what it found.
//
// An input that starts with "BM" is a picture file for Qt's BMP loader, whole; its last three
// bytes also give the sprite's width and height in cells and the white threshold, so a BMP
// file is an input as it stands. Any other input describes raw pixels: three bytes of
// settings, two of width, two of height, one of extra stride, then the pixel data, repeated
// as often as the picture needs. Settings reach the conversion unclamped, as signed values.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SpriteConversion.h"

namespace fuzzing {

// Keeps one run's picture small enough that a run takes milliseconds, not seconds.
constexpr std::size_t MaxRawPixels = std::size_t{1} << 17;

inline bool IsDefbLine(const std::string& line, std::size_t values) {
  const std::string head = "\tDEFB ";
  if (line.compare(0, head.size(), head) != 0) return false;
  std::size_t count = 0;
  std::size_t at = head.size();
  while (at <= line.size()) {
    const std::size_t comma = std::min(line.find(',', at), line.size());
    const std::string number = line.substr(at, comma - at);
    if (number.empty() || number.size() > 3 ||
        number.find_first_not_of("0123456789") != std::string::npos ||
        (number.size() > 1 && number[0] == '0') || std::stoi(number) > 255) {
      return false;
    }
    ++count;
    at = comma + 1;
  }
  return count == values;
}

// The sprite and both DEFB forms of it for one picture and one set of settings.
inline std::string CheckConversion(const PixelView& picture, int cellsWide, int cellsHigh,
                                   int threshold) {
  const SpriteBitmap sprite = BuildSprite(picture, cellsWide, cellsHigh, threshold);
  const int wide = std::clamp(cellsWide, kMinSpriteCells, kMaxSpriteCells);
  const int high = std::clamp(cellsHigh, kMinSpriteCells, kMaxSpriteCells);
  if (sprite.width != wide * kCellPixels || sprite.height != high * kCellPixels ||
      sprite.white.size() != static_cast<std::size_t>(sprite.width) * sprite.height) {
    return "the sprite does not have the size of its cells";
  }
  // A threshold of 0 or below leaves no pixel white; no picture at all is white everywhere.
  const bool anyWhite =
      std::any_of(sprite.white.begin(), sprite.white.end(), [](std::uint8_t w) { return w != 0; });
  const bool allWhite =
      std::all_of(sprite.white.begin(), sprite.white.end(), [](std::uint8_t w) { return w == 1; });
  if (threshold <= 0 && anyWhite) return "a threshold of 0 left a white pixel";
  if (picture.IsEmpty() && threshold > 0 && !allWhite) return "no picture gave a black pixel";

  const std::vector<std::string> rows = SpriteRowLines(sprite);
  if (rows.size() != static_cast<std::size_t>(sprite.height)) return "wrong number of row lines";
  for (const std::string& line : rows) {
    if (!IsDefbLine(line, static_cast<std::size_t>(wide))) return "a malformed row line";
  }
  const std::vector<std::string> cells = SpriteCellLines(sprite);
  if (cells.size() != static_cast<std::size_t>(wide * high)) return "wrong number of cell lines";
  for (const std::string& line : cells) {
    if (!IsDefbLine(line, kCellPixels)) return "a malformed cell line";
  }
  std::size_t expected = 0;
  for (const std::string& line : rows) expected += line.size() + 2;
  const std::string file = DefbFileText(rows);
  if (file.size() != expected || file.compare(file.size() - 2, 2, "\r\n") != 0) {
    return "the DEFB file text is not the lines with CR LF";
  }
  return {};
}

inline std::string CheckPictureFile(const QByteArray& bytes, int cellsWide, int cellsHigh,
                                    int threshold) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "BMP");
  const QImage loaded = reader.read();
  if (loaded.isNull()) return {};  // refused: the window keeps its previous picture
  // The window keeps its picture in this form.
  const QImage picture = loaded.convertToFormat(QImage::Format_ARGB32);
  if (picture.isNull()) return {};
  const PixelView view{reinterpret_cast<const std::uint32_t*>(picture.constBits()), picture.width(),
                       picture.height(), picture.bytesPerLine() / 4};
  return CheckConversion(view, cellsWide, cellsHigh, threshold);
}

inline int Setting(std::uint8_t byte) { return static_cast<std::int8_t>(byte); }
inline int Threshold(std::uint8_t byte) { return byte * 3 - 128; }

inline std::string RunPicture(const std::uint8_t* data, std::size_t size) {
  if (size >= 5 && data[0] == 'B' && data[1] == 'M') {
    const std::uint8_t* settings = data + size - 3;
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    return CheckPictureFile(file, Setting(settings[0]), Setting(settings[1]),
                            Threshold(settings[2]));
  }
  if (size < 8) return CheckConversion(PixelView{}, 4, 4, 128);
  const int cellsWide = Setting(data[0]);
  const int cellsHigh = Setting(data[1]);
  const int threshold = Threshold(data[2]);
  const int width = data[3] | data[4] << 8;
  int height = data[5] | data[6] << 8;
  const int extraStride = data[7] & 3;
  if (width == 0 || height == 0) {
    // A picture without pixels counts as none.
    const std::uint32_t pixel = 0xFF000000u;
    return CheckConversion(PixelView{&pixel, width, height, width}, cellsWide, cellsHigh,
                           threshold);
  }
  const std::ptrdiff_t stride = width + extraStride;
  height = std::min<int>(height, std::max<int>(1, static_cast<int>(MaxRawPixels / stride)));
  // Exactly as many pixels as the view reaches, so a read past the picture is caught.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(stride) * (height - 1) +
                                    static_cast<std::size_t>(width));
  const std::uint8_t* source = data + 8;
  const std::size_t available = (size - 8) / 4;
  for (std::size_t i = 0, k = 0; i < pixels.size(); ++i, k = k + 1 == available ? 0 : k + 1) {
    if (available == 0) {
      pixels[i] = static_cast<std::uint32_t>(i * 0x9E3779B9u);
      continue;
    }
    const std::uint8_t* p = source + 4 * k;
    pixels[i] = static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
                static_cast<std::uint32_t>(p[2]) << 8 | p[3];
  }
  return CheckConversion(PixelView{pixels.data(), width, height, stride}, cellsWide, cellsHigh,
                         threshold);
}

}  // namespace fuzzing

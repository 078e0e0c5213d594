/*
 * Turns a picture into a ZX Spectrum sprite and its DEFB text. BuildSprite clamps the size and
 * threshold. ScalePicture samples the nearest pixels and lays them over white, and ThresholdSprite
 * makes one byte per pixel. SpriteByte packs eight pixels into a byte for the row or cell line
 * order, and DefbFileText joins the lines.
 */
#include "SpriteConversion.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// The source index whose pixel centre lies nearest to the target pixel's centre. 64-bit so
// that huge pictures cannot overflow; the result is always below `source`.
int NearestSource(int target, int targetSize, int source) {
  // For example, 16 target pixels from 4 source pixels: target 0 gives 1·4/32 = 0, and target 15
  // gives 31·4/32 = 3.
  return static_cast<int>((2 * static_cast<std::int64_t>(target) + 1) * source /
                          (2 * static_cast<std::int64_t>(targetSize)));
}

std::uint32_t OverWhite(std::uint32_t argb) {
  const std::uint32_t alpha = argb >> 24;
  if (alpha == 0xFF) return argb;
  auto channel = [alpha](std::uint32_t c) {
    // Blends with white and rounds. Alpha 128 over black gives (0 + 255·127 + 127)/255 = 127, and
    // alpha 0 gives 255 whatever the colour.
    return (c * alpha + 255u * (255u - alpha) + 127u) / 255u;
  };
  return 0xFF000000u | channel((argb >> 16) & 0xFF) << 16 | channel((argb >> 8) & 0xFF) << 8 |
         channel(argb & 0xFF);
}

void AppendDefbLine(std::vector<std::string>& lines, const std::vector<std::uint8_t>& bytes) {
  // Bytes {0, 255} give a tab, DEFB and 0,255.
  std::string line = "\tDEFB ";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i != 0) line += ',';
    line += std::to_string(bytes[i]);
  }
  lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::uint32_t> ScalePicture(const PixelView& picture, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // Starts all opaque white, which is also the whole answer for an empty picture.
  std::vector<std::uint32_t> scaled(static_cast<std::size_t>(width) * height, kOpaqueWhite);
  if (picture.IsEmpty()) return scaled;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row =
        picture.pixels + NearestSource(y, height, picture.height) * picture.stride;
    for (int x = 0; x < width; ++x) {
      scaled[static_cast<std::size_t>(y) * width + x] =
          OverWhite(row[NearestSource(x, width, picture.width)]);
    }
  }
  return scaled;
}

SpriteBitmap ThresholdSprite(const std::vector<std::uint32_t>& scaled, int width, int height,
                             int threshold) {
  if (width <= 0 || height <= 0 ||
      scaled.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return {};
  }
  SpriteBitmap sprite{width, height, {}};
  sprite.white.resize(static_cast<std::size_t>(width) * height);
  // Threshold 0 gives limit 255, which no average exceeds, so every pixel is black. Threshold 255
  // gives limit 0, so only pure black stays black.
  const int limit = kMaxWhiteThreshold - threshold;
  for (std::size_t i = 0; i < sprite.white.size(); ++i) {
    const std::uint32_t p = scaled[i];
    const int brightness =
        static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
    sprite.white[i] = brightness > limit ? 1 : 0;
  }
  return sprite;
}

SpriteBitmap BuildSprite(const PixelView& picture, int cellsWide, int cellsHigh, int threshold) {
  // Cells of 0 become 1 (8 pixels), and cells of 20 become 8 (64 pixels).
  const int width = std::clamp(cellsWide, kMinSpriteCells, kMaxSpriteCells) * kCellPixels;
  const int height = std::clamp(cellsHigh, kMinSpriteCells, kMaxSpriteCells) * kCellPixels;
  return ThresholdSprite(ScalePicture(picture, width, height), width, height,
                         std::clamp(threshold, 0, kMaxWhiteThreshold));
}

std::uint8_t SpriteByte(const SpriteBitmap& sprite, int x0, int y) {
  std::uint8_t value = 0;
  for (int bit = 0; bit < kCellPixels; ++bit) {
    const int x = x0 + bit;
    // Pixels past the right edge stay 0 bits. A white pixel at x0 alone gives 0x80.
    if (x < sprite.width && sprite.IsWhite(x, y)) value |= static_cast<std::uint8_t>(0x80 >> bit);
  }
  return value;
}

std::vector<std::string> SpriteRowLines(const SpriteBitmap& sprite) {
  std::vector<std::string> lines;
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < sprite.height; ++y) {
    bytes.clear();
    for (int x0 = 0; x0 < sprite.width; x0 += kCellPixels)
      bytes.push_back(SpriteByte(sprite, x0, y));
    AppendDefbLine(lines, bytes);
  }
  return lines;
}

std::vector<std::string> SpriteCellLines(const SpriteBitmap& sprite) {
  std::vector<std::string> lines;
  std::vector<std::uint8_t> bytes;
  // Only full bands of 8 rows give cells, so rows below the last full band give no line.
  for (int top = 0; top + kCellPixels <= sprite.height; top += kCellPixels) {
    for (int x0 = 0; x0 < sprite.width; x0 += kCellPixels) {
      bytes.clear();
      for (int y = top; y < top + kCellPixels; ++y) bytes.push_back(SpriteByte(sprite, x0, y));
      AppendDefbLine(lines, bytes);
    }
  }
  return lines;
}

std::string DefbFileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

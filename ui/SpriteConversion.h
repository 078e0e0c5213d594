#pragma once
// Picture -> one-bit ZX Spectrum sprite -> DEFB source lines. Plain data in, plain data out:
// no widgets and no Qt, so the whole conversion is testable without a window.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A read-only view of 32-bit 0xAARRGGBB pixels (the memory layout of QImage::Format_ARGB32),
// rows `stride` pixels apart. A view without pixels stands for "no picture opened yet".
struct PixelView {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;

  bool IsEmpty() const { return pixels == nullptr || width <= 0 || height <= 0; }
};

// The black-and-white sprite, one byte per pixel (1 = white), row by row.
struct SpriteBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> white;

  bool IsWhite(int x, int y) const { return white[static_cast<std::size_t>(y) * width + x] != 0; }
};

inline constexpr int kMinSpriteCells = 1;
inline constexpr int kMaxSpriteCells = 8;
inline constexpr int kCellPixels = 8;
inline constexpr int kMaxWhiteThreshold = 255;

// Scales the whole picture to exactly width × height by nearest pixel (aspect ratio not kept,
// no smoothing). Pixels are laid over white by their alpha, as onto the white scratch picture;
// an empty picture gives all white. Returns 0xFFRRGGBB pixels, row by row.
std::vector<std::uint32_t> ScalePicture(const PixelView& picture, int width, int height);

// A pixel is white when (R + G + B) div 3 > 255 - threshold.
SpriteBitmap ThresholdSprite(const std::vector<std::uint32_t>& scaled, int width, int height,
                             int threshold);

// Scale to cellsWide·8 × cellsHigh·8, then threshold. Cells are clamped to 1..8 and the
// threshold to 0..255, so any input gives a well-formed sprite.
SpriteBitmap BuildSprite(const PixelView& picture, int cellsWide, int cellsHigh, int threshold);

// Bit 7 is pixel x0, bit 0 is pixel x0 + 7; a white pixel is a 1 bit.
std::uint8_t SpriteByte(const SpriteBitmap& sprite, int x0, int y);

// One line per pixel row: the bytes of every cell column, left to right.
std::vector<std::string> SpriteRowLines(const SpriteBitmap& sprite);
// One line per cell, rows of cells top to bottom, cells left to right: its 8 bytes top down.
std::vector<std::string> SpriteCellLines(const SpriteBitmap& sprite);

// The file form: every line followed by CR LF, the last one too, nothing else.
std::string DefbFileText(const std::vector<std::string>& lines);

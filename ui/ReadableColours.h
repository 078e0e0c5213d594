#pragma once
// Colours that stay readable on whatever background and text colours the options window set,
// measured by the contrast ratio of the web's accessibility guidelines (WCAG 2).

#include <QColor>

// From 1 (the same luminance) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The guidelines' minimum for ordinary text.
inline constexpr double ReadableContrast = 4.5;

// `wanted`'s hue and saturation, its lightness moved only as far as `background` needs for
// `minimum`. Any background allows 4.5 on one side or the other.
QColor ReadableOn(const QColor& wanted, const QColor& background,
                  double minimum = ReadableContrast);

// `base` tinted towards `tint`, its lightness moved where `text` stays readable on it (or as
// readable as it was on `base`, when that was less).
QColor TintedBehind(const QColor& base, const QColor& tint, const QColor& text);

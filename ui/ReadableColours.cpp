/*
 * Computes WCAG contrast between colours and shifts a colour's HSL lightness until it reaches a
 * wanted contrast against a background. TintedBehind mixes a base colour 30% of the way towards a
 * tint, then adjusts the mix against the text colour.
 */
#include "ReadableColours.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(double channel) {
  // Turns an sRGB channel from 0 to 1 into linear light, so the luminance weights apply to light
  // rather than to encoded values.
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
         0.0722 * Linear(colour.blueF());
}

QColor WithLightness(const QColor& colour, int lightness) {
  return QColor::fromHsl(colour.hslHue(), colour.hslSaturation(), lightness).toRgb();
}

QColor Mixed(const QColor& from, const QColor& to, double amount) {
  const auto channel = [amount](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * amount));
  };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                channel(from.blue(), to.blue()));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // The 0.05 offsets keep the ratio finite for black: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background, double minimum) {
  const QColor start = wanted.toRgb();
  if (ContrastRatio(start, background) >= minimum) return start;
  const int lightness = start.lightness();
  // The nearest lightness that reads, darker or lighter; failing both, the better extreme.
  for (int step = 1; step <= 255; ++step) {
    // Darker comes before lighter at each distance: from lightness 100 the order is 99, 101, 98,
    // 102, and so on.
    for (const int candidate : {lightness - step, lightness + step}) {
      if (candidate < 0 || candidate > 255) continue;
      const QColor moved = WithLightness(start, candidate);
      if (ContrastRatio(moved, background) >= minimum) return moved;
    }
  }
  const QColor darkest = WithLightness(start, 0);
  const QColor lightest = WithLightness(start, 255);
  return ContrastRatio(darkest, background) >= ContrastRatio(lightest, background) ? darkest
                                                                                   : lightest;
}

QColor TintedBehind(const QColor& base, const QColor& tint, const QColor& text) {
  constexpr double strength = 0.3;
  // Text at 3.0 on base asks for only 3.0 on the tint; text at 12 asks for 4.5.
  const double needed = std::min(ReadableContrast, ContrastRatio(text, base));
  return ReadableOn(Mixed(base.toRgb(), tint.toRgb(), strength), text, needed);
}

/*
 * Converts design sizes in twips or 96-DPI pixels to device pixels, rounding by adding one half
 * and taking the floor, and treats a DPI of 0 or less as 96.
 */
#include "picture/scale.h"

#include <cmath>

namespace vantro {

int TwipsToPixels(double twips, int dpi) {
  if (dpi <= 0) dpi = kDesignDpi;
  return static_cast<int>(std::floor(twips * dpi / 1440.0 + 0.5));
}

double PixelsToTwips(int pixels, int dpi) {
  if (dpi <= 0) dpi = kDesignDpi;
  return static_cast<double>(pixels) * 1440.0 / dpi;
}

int Scale::Px(double design_px) const {
  return static_cast<int>(std::floor(design_px * dpi_ / kDesignDpi + 0.5));
}

ScaledRect Scale::PxRect(double left, double top, double width, double height) const {
  return ScaledRect{Px(left), Px(top), Px(left + width), Px(top + height)};
}

ScaledRect Scale::TwRect(double left, double top, double width, double height) const {
  return ScaledRect{Tw(left), Tw(top), Tw(left + width), Tw(top + height)};
}

int Scale::FontHeight(double points) const {
  // The height comes back negative. For example, 12 points at 144 DPI gives floor(24 + 0.5) = 24,
  // returned as -24.
  return -static_cast<int>(std::floor(points * dpi_ / 72.0 + 0.5));
}

}  // namespace vantro

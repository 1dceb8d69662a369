// Display scaling: every place and size of every window is designed in twips (1/1440 inch) or in
// pixels of a 96 DPI screen, and goes through a Scale to become device pixels. A window keeps one
// Scale for the DPI it is shown at and makes a new one when that DPI changes.
#pragma once

namespace vantro {

inline constexpr int kDesignDpi = 96;

// Twips <-> pixels at a given resolution (dots per inch); a DPI of 0 or less counts as 96.
int TwipsToPixels(double twips, int dpi);
double PixelsToTwips(int pixels, int dpi);

struct ScaledRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const ScaledRect&) const = default;
};

class Scale {
 public:
  explicit Scale(int dpi = kDesignDpi) : dpi_(dpi > 0 ? dpi : kDesignDpi) {}

  int dpi() const { return dpi_; }
  // DPI / 96: 1.0 at 100 %, 1.5 at 150 %.
  double factor() const { return static_cast<double>(dpi_) / kDesignDpi; }

  // 96-DPI pixels to device pixels, rounded to the nearest (a half away from zero).
  int Px(double design_px) const;
  // Twips to device pixels.
  int Tw(double twips) const { return TwipsToPixels(twips, dpi_); }
  // Device pixels back to twips.
  double ToTwips(int px) const { return PixelsToTwips(px, dpi_); }

  // A box given by its design place and size. Its edges are scaled, not its size, so boxes that
  // touch at design touch at every scale.
  ScaledRect PxRect(double left, double top, double width, double height) const;
  ScaledRect TwRect(double left, double top, double width, double height) const;

  // A font size in points to the (negative) character height of a font at this DPI.
  int FontHeight(double points) const;

  bool operator==(const Scale&) const = default;

 private:
  int dpi_;
};

}  // namespace vantro

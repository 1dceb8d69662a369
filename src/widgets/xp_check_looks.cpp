/*
 * Holds the colours of the 14 looks and paints each look's 12-cell strip in code, one pixel at a
 * time, so the box is sharp at any size. CellPainter decides the colour of any point in a cell
 * from its distance to the borders: outer frame, optional inner ring, then the tick, mixed square
 * or gradient box, with pressed, hot and disabled changes on top. DrawCheckStrip averages 4 x 4
 * samples per pixel through it and packs them into the strip. CellPainter keeps a reference to a
 * row of the static table.
 */
#include "widgets/xp_check_looks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "widgets/xp_check_state.h"

namespace vantro {
namespace {

constexpr Rgb kBlack{0x00, 0x00, 0x00};
constexpr Rgb kOrange{0xF8, 0xB3, 0x30};

// clang-format off
constexpr std::array<CheckLookColors, kCheckLookCount> kLooks{{
    // frame, 2nd ring?, ring, box top, box bottom, glow?, glow, tick, tick edge?, square
    {{0x1C, 0x51, 0x80}, false, {}, {0xFF, 0xFF, 0xFF}, {0xD4, 0xD4, 0xCC}, true, kOrange,
     {0x21, 0xA1, 0x21}, false, {0x21, 0xA1, 0x21}},                                      // 0
    {kBlack, false, {}, {0xFF, 0xFF, 0xFF}, {0xD4, 0xD4, 0xCC}, true, kOrange,
     {0x3C, 0xC0, 0x3C}, true, {0x21, 0xA1, 0x21}},                                       // 1
    {kBlack, false, {}, {0xE4, 0xE4, 0xE4}, {0xCC, 0xCC, 0xCC}, false, {},
     kBlack, false, {0x55, 0x55, 0x55}},                                                  // 2
    {{0x00, 0x00, 0x80}, false, {}, {0xEE, 0xF4, 0xFF}, {0xC4, 0xD8, 0xF6}, true,
     {0x7E, 0xAE, 0xF8}, {0x00, 0x00, 0x80}, false, {0x20, 0x50, 0xE0}},                  // 3
    {{0x00, 0xE0, 0xE0}, false, {}, {0x00, 0x00, 0x00}, {0x18, 0x18, 0x18}, true,
     {0x00, 0xE0, 0xE0}, {0x00, 0xE8, 0xE8}, false, {0x00, 0xE0, 0xE0}},                  // 4
    {{0x1E, 0x5A, 0x1E}, false, {}, {0xDE, 0xE8, 0xD6}, {0xB4, 0xC6, 0xAC}, true,
     {0x9C, 0xDC, 0x8C}, {0x2C, 0xA0, 0x2C}, false, {0x2C, 0xA0, 0x2C}},                  // 5
    {{0xA0, 0x98, 0x8A}, false, {}, {0xF4, 0xF0, 0xE6}, {0xD8, 0xD2, 0xC2}, true, kOrange,
     {0x1E, 0x64, 0x1E}, false, {0x1E, 0x64, 0x1E}},                                      // 6
    {{0x70, 0x20, 0x90}, false, {}, {0xFF, 0xD4, 0xEC}, {0xE0, 0x58, 0xC0}, true,
     {0xFF, 0xA8, 0xE8}, {0x48, 0x00, 0x58}, false, {0x48, 0x00, 0x58}},                  // 7
    {{0xB0, 0x60, 0x20}, false, {}, {0xDC, 0xDC, 0xDC}, {0xB4, 0xB4, 0xB4}, false, {},
     {0x80, 0x20, 0xA0}, false, {0x80, 0x20, 0xA0}},                                      // 8
    {{0xD8, 0xC0, 0x70}, false, {}, {0xFF, 0xFC, 0xEC}, {0xF4, 0xEA, 0xC4}, false, {},
     {0xC4, 0xB4, 0x88}, false, {0xD4, 0xC6, 0x9C}},                                      // 9
    {{0xB0, 0x10, 0x30}, false, {}, {0xFF, 0xE8, 0xEE}, {0xF8, 0xBC, 0xCC}, false, {},
     {0xB0, 0x10, 0x30}, false, {0xE0, 0x10, 0x10}},                                      // 10
    {{0x84, 0xC4, 0xF4}, false, {}, {0x58, 0x58, 0x58}, {0x36, 0x36, 0x36}, false, {},
     {0x40, 0xE0, 0x40}, false, {0x40, 0xE0, 0x40}},                                      // 11
    {{0x80, 0x30, 0xA0}, true, {0xF0, 0xD0, 0x20}, {0x90, 0xE0, 0x70}, {0xF4, 0xF0, 0x80},
     false, {}, {0xE0, 0x00, 0xA0}, false, {0xE0, 0x00, 0xA0}},                           // 12
    {{0xE8, 0xC0, 0x00}, false, {}, {0xFF, 0xFF, 0xFF}, {0xFF, 0xF0, 0x80}, false, {},
     {0xD8, 0xB0, 0x00}, false, {0xD8, 0xB0, 0x00}},                                      // 13
}};
// clang-format on

struct Color {
  // Colours are doubles so that mixing and summing samples neither clip nor round until Pack.
  double r = 0, g = 0, b = 0;
};

Color C(Rgb c) {
  return {double(c.r), double(c.g), double(c.b)};
}
// Linear blend: t 0 gives a, t 1 gives b; mixing 0 and 200 at 0.55 gives 110.
Color Mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Color Times(Color a, double f) {
  return {a.r * f, a.g * f, a.b * f};
}

// Disabled cells: colours washed out towards a pale grey.
constexpr Color kPale{0xF0, 0xEF, 0xEA};

// Projects the point onto segment a to b, clamping the projection to the segment, so past an end
// the distance is to that end point.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Distance of a design point to the tick's two strokes.
double TickDistance(double u, double v) {
  // Design pixels on the 13-pixel grid: a short stroke down from (3.4, 6.2) to (5.4, 8.4), then a
  // long one up to (9.6, 4.0).
  return std::min(SegmentDistance(u, v, 3.4, 6.2, 5.4, 8.4),
                  SegmentDistance(u, v, 5.4, 8.4, 9.6, 4.0));
}

class CellPainter {
 public:
  // k_ is device pixels per design pixel; for size 26, k_ is 2, so frame_ 2, glow_ 4 and the
  // square spans 6 to 20. Without a second frame ring_ equals frame_, so the inner-ring test never
  // matches.
  CellPainter(const CheckLookColors& look, int size, int value, int state)
      : look_(look), size_(size), value_(value), state_(state), k_(size / 13.0) {
    frame_ = std::max(1, static_cast<int>(std::lround(k_)));
    ring_ = frame_ * (look.second_frame ? 2 : 1);
    glow_ = std::max(1, static_cast<int>(std::lround(2 * k_)));
    square_lo_ = static_cast<int>(std::lround(3 * k_));
    square_hi_ = size - square_lo_;
  }

  // The colour at a point of the cell, in device pixels from its top-left corner.
  Color At(double x, double y) const {
    const bool disabled = state_ == kCellDisabled;
    // Distance to the nearest side of the cell, which makes the frame, ring and glow concentric
    // square bands.
    const double edge = std::min(std::min(x, y), std::min(size_ - x, size_ - y));
    if (edge < frame_) return Pale(C(look_.frame), disabled ? 0.65 : 0);
    if (edge < ring_) return Pale(C(look_.inner_frame), disabled ? 0.65 : 0);
    const double u = x / k_, v = y / k_;  // design pixels
    if (value_ == kChecked) {
      const double d = TickDistance(u, v);
      // The tick is about 2.1 design pixels wide; a tick edge adds a black band out to 1.75.
      if (d <= 1.05) return Pale(C(look_.tick), disabled ? 0.6 : 0);
      if (look_.tick_edge && d <= 1.75) return Pale(C(kBlack), disabled ? 0.6 : 0);
    } else if (value_ == kMixed && x >= square_lo_ && x < square_hi_ && y >= square_lo_ &&
               y < square_hi_) {
      return Pale(C(look_.square), disabled ? 0.6 : 0);
    }
    // The gradient runs from design row 1 (t 0) to row 12 (t 1) and is flat outside it.
    const double t = std::clamp((v - 1) / 11.0, 0.0, 1.0);
    Color box = Mix(C(look_.box_top), C(look_.box_bottom), t);
    if (state_ == kCellPressed) {
      // A darker gradient, running the other way; a black box takes a tint of its frame.
      box = Times(Mix(C(look_.box_bottom), C(look_.box_top), t), 0.78);
      const Color top = C(look_.box_top), bottom = C(look_.box_bottom);
      // A box whose six channels sum below 480 (an average under 80) counts as dark; look 4 sums
      // to 72 and so takes 30% of its frame colour.
      if (top.r + top.g + top.b + bottom.r + bottom.g + bottom.b < 6 * 80) {
        box = Mix(box, C(look_.frame), 0.3);
      }
    }
    // Measured from the inside of the ring. With a glow the first half of the glow band is solid
    // glow and the rest a 55% blend; without one, a band one frame wide shows the frame lightened
    // 55% towards white.
    if (state_ == kCellHot) {
      const double inner = edge - ring_;
      const Color glow =
          look_.glow ? C(look_.glow_color) : Mix(C(look_.frame), C({255, 255, 255}), 0.55);
      if (inner < glow_ / 2.0 || (!look_.glow && inner < frame_)) return glow;
      if (look_.glow && inner < glow_) return Mix(box, glow, 0.55);
    }
    // Disabled cells wash the box 75% towards pale, the frames 65% and the tick and square 60%.
    return disabled ? Mix(box, kPale, 0.75) : box;
  }

 private:
  static Color Pale(Color c, double amount) { return Mix(c, kPale, amount); }

  const CheckLookColors& look_;
  int size_, value_, state_;
  double k_;
  int frame_, ring_, glow_, square_lo_, square_hi_;
};

// Rounds and clamps each channel to 0 to 255 and always sets alpha to 0xFF, giving 0xAARRGGBB.
uint32_t Pack(Color c) {
  auto byte = [](double v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
  return 0xFF000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

}  // namespace

const CheckLookColors* CheckLook(int look) {
  if (look < 0 || look >= kCheckLookCount) return nullptr;
  return &kLooks[static_cast<size_t>(look)];
}

PictureStrip DrawCheckStrip(int look, int cell_size) {
  const CheckLookColors* colors = CheckLook(look);
  // An unknown look or a size below 1 gives an empty strip.
  if (colors == nullptr || cell_size < 1) return {};
  PictureStrip strip;
  strip.cell_width = strip.cell_height = cell_size;
  strip.cells = kCheckCellCount;
  // One row-major buffer whose rows hold all cells side by side, as the index below lays them out.
  strip.bgra.resize(static_cast<size_t>(strip.width()) * cell_size);
  // Samples sit at sub-pixel offsets 0.125, 0.375, 0.625 and 0.875 in each direction.
  constexpr int kSamples = 4;  // per side, for smooth edges at every size
  for (int cell = 0; cell < kCheckCellCount; ++cell) {
    // Cell index splits into value and state; cell 6 is checked (1) and pressed (2).
    const CellPainter painter(*colors, cell_size, cell / 4, cell % 4);
    for (int y = 0; y < cell_size; ++y) {
      for (int x = 0; x < cell_size; ++x) {
        Color sum;
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            const Color c = painter.At(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
          }
        }
        strip.bgra[static_cast<size_t>(y) * strip.width() + cell * cell_size + x] =
            Pack(Times(sum, 1.0 / (kSamples * kSamples)));
      }
    }
  }
  return strip;
}

}  // namespace vantro

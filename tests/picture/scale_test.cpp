#include "picture/scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/resample.h"

namespace vantro {
namespace {

TEST(ScaleTest, DesignUnitsToDevicePixels) {
  struct Case {
    int dpi;
    double px96, twips;
    int px, tw;
  } cases[] = {
      {96, 120, 1800, 120, 120}, {120, 120, 1800, 150, 150}, {144, 120, 1800, 180, 180},
      {168, 22, 330, 39, 39},    {192, 22, 330, 44, 44},     {288, 136, 2040, 408, 408},
      {144, 0.5, 7.5, 1, 1},     {0, 10, 150, 10, 10},
  };
  for (const Case& c : cases) {
    const Scale s(c.dpi);
    EXPECT_EQ(s.Px(c.px96), c.px) << c.dpi;
    EXPECT_EQ(s.Tw(c.twips), c.tw) << c.dpi;
  }
  EXPECT_EQ(Scale(144).FontHeight(9), -18);
  EXPECT_EQ(Scale(96).FontHeight(9), -12);
}

TEST(ScaleTest, BoxesThatTouchAtDesignTouchAtEveryScale) {
  for (int dpi = 96; dpi <= 288; dpi += 12) {
    const Scale s(dpi);
    const ScaledRect a = s.TwRect(525, 1635, 1095, 225);
    const ScaledRect b = s.TwRect(1620, 1635, 100, 225);
    EXPECT_EQ(a.right, b.left) << dpi;
    EXPECT_NEAR(a.width(), 1095.0 * dpi / 1440, 1.0) << dpi;
  }
}

uint32_t Bgra(int b, int g, int r, int a) {
  return static_cast<uint32_t>(b | (g << 8) | (r << 16) | (a << 24));
}
int Channel(uint32_t p, int k) {
  return static_cast<int>((p >> (8 * k)) & 0xFF);
}

TEST(ResampleTest, FlatColourStaysFlatAtAnySize) {
  const uint32_t colour = Bgra(40, 90, 200, 255);
  const std::vector<uint32_t> src(7 * 5, colour);
  for (auto [w, h] : {std::pair{7, 5}, {3, 2}, {1, 1}, {15, 11}, {22, 9}}) {
    std::vector<uint32_t> dst(static_cast<size_t>(w) * h, 0);
    ResampleBgra(src.data(), 7, 5, 7, dst.data(), w, h);
    for (uint32_t p : dst) EXPECT_EQ(p, colour) << w << "x" << h;
  }
}

TEST(ResampleTest, ShrinkingAveragesTheCoveredArea) {
  // A 4 x 2 picture: left half white, right half black; at 2 x 1 each half keeps its colour,
  // at 1 x 1 the two mix evenly.
  const uint32_t w = Bgra(255, 255, 255, 255), k = Bgra(0, 0, 0, 255);
  const std::vector<uint32_t> src = {w, w, k, k, w, w, k, k};
  std::vector<uint32_t> two(2), one(1);
  ResampleBgra(src.data(), 4, 2, 4, two.data(), 2, 1);
  EXPECT_EQ(two[0], w);
  EXPECT_EQ(two[1], k);
  ResampleBgra(src.data(), 4, 2, 4, one.data(), 1, 1);
  EXPECT_EQ(Channel(one[0], 0), 128);
  EXPECT_EQ(Channel(one[0], 3), 255);
}

TEST(ResampleTest, SeeThroughEdgesStayPremultiplied) {
  // An opaque red pixel beside a fully clear one, grown 5 times: alpha falls off smoothly and no
  // colour channel ever exceeds alpha (which AlphaBlend would show as a bright fringe).
  const std::vector<uint32_t> src = {Bgra(0, 0, 255, 255), Bgra(0, 0, 0, 0)};
  std::vector<uint32_t> dst(10);
  ResampleBgra(src.data(), 2, 1, 2, dst.data(), 10, 1);
  int previous = 256;
  for (uint32_t p : dst) {
    EXPECT_LE(Channel(p, 2), Channel(p, 3));
    EXPECT_LE(Channel(p, 3), previous);
    previous = Channel(p, 3);
  }
  EXPECT_EQ(Channel(dst.front(), 3), 255);
  EXPECT_EQ(Channel(dst.back(), 3), 0);
}

TEST(ResampleTest, PicturesFitTheirBoxKeepingTheirShape) {
  struct Case {
    int w, h;
    double factor;
    int box_w, box_h;
    PixelSize want;
  } cases[] = {
      {78, 79, 1.0, 78, 79, {78, 79}},         // the design picture in its box
      {78, 79, 1.5, 117, 119, {117, 119}},     // scaled with the display
      {1280, 960, 1.0, 78, 79, {78, 59}},      // a large picture shrinks to fit, centred later
      {1280, 960, 2.0, 156, 158, {156, 117}},  // the same at 200 %
      {10, 400, 1.0, 78, 79, {2, 79}},         // tall and thin
      {0, 5, 1.0, 78, 79, {1, 1}},             // nothing to show
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPicture(c.w, c.h, c.factor, c.box_w, c.box_h), c.want) << c.w << "x" << c.h;
  }
}

TEST(ResampleTest, FramesAreKeptWithinTheirBudget) {
  constexpr size_t kMB = 1 << 20;
  struct Case {
    PixelSize shown;
    size_t frames;
    size_t budget;
    PixelSize want;
  } cases[] = {
      {{78, 59}, 300, 16 * kMB, {78, 59}},        // 300 frames in the drop window at 100 %
      {{234, 176}, 300, 16 * kMB, {136, 102}},    // the same at 300 %: kept smaller
      {{4000, 3000}, 1, 16 * kMB, {2364, 1773}},  // one large still
      {{10, 10}, 1, 400, {10, 10}},               // exactly the budget
      {{10, 10}, 1, 399, {9, 9}},                 // one byte over it
      {{78, 59}, 1000000, 16 * kMB, {2, 1}},      // a million frames
      {{78, 59}, 0, 16 * kMB, {78, 59}},          // no frames counted as one
      {{0, -3}, 5, 16 * kMB, {1, 1}},             // nothing to show
      {{50, 50}, 10, 0, {1, 1}},                  // no budget at all
  };
  for (const Case& c : cases) {
    const PixelSize got = FrameStoreSize(c.shown, c.frames, c.budget);
    EXPECT_EQ(got, c.want) << c.shown.width << "x" << c.shown.height << " x " << c.frames;
    if (got.width > 1 && got.height > 1) {
      EXPECT_LE(4.0 * got.width * got.height * std::max<size_t>(1, c.frames), c.budget);
    }
  }
}

}  // namespace
}  // namespace vantro

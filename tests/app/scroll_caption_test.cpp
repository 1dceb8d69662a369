// One tick of the scrolling caption, and a full round through the box.
#include "app/scroll_caption.h"

#include <gtest/gtest.h>

namespace vantro {
namespace {

TEST(ScrollCaptionTest, OneTick) {
  const struct {
    float left, width, box, after;
  } kCases[] = {
      {600, 720, 1095, 590},      {0, 720, 1095, -10},     {-710, 720, 1095, -720},
      {-720, 720, 1095, 1085},    {-725, 720, 1095, 1085}, {-2000, 1900, 1095, 1085},
      {-1890, 1900, 1095, -1900},
  };
  for (const auto& c : kCases) {
    EXPECT_FLOAT_EQ(ScrollCaptionStep(c.left, c.width, c.box), c.after) << c.left;
  }
}

TEST(ScrollCaptionTest, WideCaptionLeavesCompletelyBeforeReentering) {
  const float width = 1905, box = 1095;  // wider than the box
  float left = kCaptionStartTwips;
  int ticks = 0;
  while (left > -width) left = ScrollCaptionStep(left, width, box), ++ticks;
  EXPECT_EQ(ticks, 251);  // 600 down to -1910, the first Left at or below -1905
  left = ScrollCaptionStep(left, width, box);
  EXPECT_FLOAT_EQ(left, box - 10);
  int round = 1;
  while (left > -width) left = ScrollCaptionStep(left, width, box), ++round;
  EXPECT_EQ(round, 300);  // (1095 + 1905) / 10
}

}  // namespace
}  // namespace vantro

/*
 * Checks the outline reader: OutlineLineValue takes the number at the start of one line,
 * RoundHalfEven rounds exact halves to the even neighbour, and ParseOutline reads a count line and
 * then an x line and a y line for each point, rounding each value. Lines end at a CR, with or
 * without a following LF. ParseOutline gives no value when the outline is unusable: fewer than
 * three points, lines missing, or a value too wide for its field.
 */
#include "picture/outline.h"

#include <gtest/gtest.h>

#include <string>

namespace vantro {
namespace {

// Leading blanks, tabs and newlines are skipped, and the number stops at the first character that
// cannot continue it, so "1,5" and "1e3" both give 1; "- 4" gives 0 because the sign must touch
// the digits.
TEST(OutlineTest, LineValueTakesTheNumberAtTheStart) {
  struct Case {
    const char* line;
    double value;
  } cases[] = {
      {"12", 12},  {" 12.5abc", 12.5}, {"-7", -7},     {"+3.25", 3.25}, {"abc", 0}, {"", 0},
      {".5", 0.5}, {"1,5", 1},         {"\t\n42", 42}, {"3.", 3},       {"1e3", 1}, {"- 4", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(OutlineLineValue(c.line), c.value) << c.line;
}

TEST(OutlineTest, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    double in, out;
  } cases[] = {{12.5, 12}, {13.5, 14}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {7, 7}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

// A count of 4 uses the next eight lines as four x, y pairs, so the tenth line is never read.
TEST(OutlineTest, SquareOfFourPointsAndLaterLinesIgnored) {
  const auto points =
      ParseOutline("4\r\n0\r\n0\r\n100\r\n0\r\n100\r\n100\r\n0\r\n100\r\ngarbage\r\n");
  ASSERT_TRUE(points.has_value());
  const std::vector<OutlinePoint> expected = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  EXPECT_EQ(*points, expected);
}

// Traced: the count is 3; then " 12.5abc" gives 12.5, which rounds to 12, then 1; next 2 and 3.5,
// which rounds to 4; last 4 and 5. The final "5" has no line end and is still read.
TEST(OutlineTest, LoneCrEndsALineAndTheLastLineNeedsNoEnd) {
  const auto points = ParseOutline("3\r 12.5abc\r1\r2\r3.5\r4\r5");
  ASSERT_TRUE(points.has_value());
  const std::vector<OutlinePoint> expected = {{12, 1}, {2, 4}, {4, 5}};
  EXPECT_EQ(*points, expected);
}

TEST(OutlineTest, UnusableOutlinesGiveNothing) {
  const char* bad[] = {
      "",                                              // empty file
      "2\r\n0\r\n0\r\n1\r\n1\r\n",                     // fewer than three points
      "2.5\r\n0\r\n0\r\n1\r\n1\r\n2\r\n2\r\n",         // 2.5 rounds to 2
      "abc\r\n0\r\n0\r\n",                             // no number: 0 points
      "4\r\n0\r\n0\r\n100\r\n0\r\n100\r\n",            // lines missing
      "4\n0\n0\n100\n0\n100\n100\n0\n100\n",           // line feeds alone do not end lines
      "40000\r\n1\r\n",                                // count beyond 16 bits
      "3\r\n0\r\n0\r\n9999999999\r\n0\r\n5\r\n5\r\n",  // coordinate beyond 32 bits
  };
  for (const char* text : bad) EXPECT_FALSE(ParseOutline(text).has_value()) << text;
  // 3.5 rounds up to 4 points.
  const auto four = ParseOutline("3.5\r\n0\r\n0\r\n9\r\n0\r\n9\r\n9\r\n0\r\n9\r\n");
  ASSERT_TRUE(four.has_value());
  EXPECT_EQ(four->size(), 4u);
}

}  // namespace
}  // namespace vantro

// The outline file of a shaped window: line 1 holds the number of points N, then x and y of each
// point on lines of their own, in pixels relative to the window's top-left corner.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "picture/scale.h"

namespace vantro {

struct OutlinePoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const OutlinePoint&) const = default;
};

// Reads the number written at the start of an outline line: leading blanks, tabs and line feeds
// are skipped, then an optional sign, digits and an optional "." with more digits; anything after
// it is ignored and a line that starts with no number counts as 0.
double OutlineLineValue(std::string_view line);

// Rounds to the nearest whole number, a half going to the even neighbour.
double RoundHalfEven(double value);

// Parses a whole outline file. Lines end with CR LF or a lone CR; lines after 2N + 1 are not read.
// Returns nothing when the file is not a usable outline: fewer than 3 points, a count or a
// coordinate out of range, or fewer lines than the count asks for.
std::optional<std::vector<OutlinePoint>> ParseOutline(std::string_view text);

// The outline's points are 96-DPI pixels; these are the same points at the scale's DPI.
std::vector<OutlinePoint> ScaleOutline(const std::vector<OutlinePoint>& points, const Scale& scale);

}  // namespace vantro

/*
 * Parses outline text into integer points and scales them. ParseOutline reads lines through a
 * lambda, converts each one with OutlineLineValue and RoundHalfEven, and returns nothing on the
 * first failed check. ScaleOutline maps each coordinate through Scale::Px.
 */
#include "picture/outline.h"

#include <cmath>
#include <limits>

namespace vantro {

double OutlineLineValue(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\n')) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
    negative = line[i] == '-';
    ++i;
  }
  double value = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    value = value * 10 + (line[i] - '0');
    ++i;
  }
  // "12.5" gives 12 + 5 * 0.1. A second "." stops the reading.
  if (i < line.size() && line[i] == '.') {
    ++i;
    double scale = 0.1;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
      value += (line[i] - '0') * scale;
      scale /= 10;
      ++i;
    }
  }
  return negative ? -value : value;
}

double RoundHalfEven(double value) {
  const double floor_value = std::floor(value);
  const double diff = value - floor_value;
  if (diff > 0.5) return floor_value + 1;
  if (diff < 0.5) return floor_value;
  // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd)
  // gives -2.
  return std::fmod(floor_value, 2.0) == 0 ? floor_value : floor_value + 1;
}

std::optional<std::vector<OutlinePoint>> ParseOutline(std::string_view text) {
  size_t pos = 0;
  // Hands out the next line; false once the text is used up.
  auto next_line = [&](std::string_view* line) {
    if (pos >= text.size()) return false;
    // Only CR ends a line. An LF right after it is consumed with it, and an LF on its own stays
    // inside the line.
    const size_t end = text.find('\r', pos);
    if (end == std::string_view::npos) {
      *line = text.substr(pos);
      pos = text.size();
    } else {
      *line = text.substr(pos, end - pos);
      pos = end + 1;
      if (pos < text.size() && text[pos] == '\n') ++pos;
    }
    return true;
  };

  std::string_view line;
  if (!next_line(&line)) return std::nullopt;
  const double count = RoundHalfEven(OutlineLineValue(line));
  // The count is checked before allocating, so at most 32767 points are created. "2.5" rounds to 2
  // and is refused.
  if (count < 3 || count > std::numeric_limits<int16_t>::max()) return std::nullopt;

  std::vector<OutlinePoint> points(static_cast<size_t>(count));
  for (auto& point : points) {
    int32_t* coords[2] = {&point.x, &point.y};
    for (int32_t* coord : coords) {
      if (!next_line(&line)) return std::nullopt;
      const double v = RoundHalfEven(OutlineLineValue(line));
      // Values outside int32 are refused before the cast, which could not represent them.
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
      }
      *coord = static_cast<int32_t>(v);
    }
  }
  return points;
}

std::vector<OutlinePoint> ScaleOutline(const std::vector<OutlinePoint>& points,
                                       const Scale& scale) {
  std::vector<OutlinePoint> scaled;
  scaled.reserve(points.size());
  for (const OutlinePoint& p : points) scaled.push_back(OutlinePoint{scale.Px(p.x), scale.Px(p.y)});
  return scaled;
}

}  // namespace vantro

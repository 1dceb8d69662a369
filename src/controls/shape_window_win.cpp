/*
 * Reads outline points from a file, scales them to the window's display scale, and turns the
 * polygon into the window's size and region. The region handle is released to the system only once
 * SetWindowRgn accepts it.
 */
#include "controls/shape_window_win.h"

#include "base/dpi_win.h"
#include "base/handles_win.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace vantro {

bool ShapeWindow(HWND hwnd, const std::vector<OutlinePoint>& points) {
  if (points.size() < 3) return false;
  std::vector<POINT> pts;
  pts.reserve(points.size());
  // Starting at 1 keeps the window at least 1×1. The size is the largest x and y measured from the
  // origin, so (0,0),(100,0),(50,80) gives 100×80.
  LONG right = 1, bottom = 1;
  for (const auto& p : points) {
    pts.push_back(POINT{p.x, p.y});
    right = std::max<LONG>(right, p.x);
    bottom = std::max<LONG>(bottom, p.y);
  }
  UniqueRegion region(CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), WINDING));
  if (!region) return false;
  SetWindowPos(hwnd, nullptr, 0, 0, right, bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (SetWindowRgn(hwnd, region.get(), TRUE) == 0) return false;
  // From here on the region belongs to the system.
  region.release();
  return true;
}

std::optional<std::vector<OutlinePoint>> ReadOutlineFile(
    const std::filesystem::path& outline_file) {
  std::ifstream in(outline_file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text(std::istreambuf_iterator<char>(in), {});
  return ParseOutline(text);
}

bool ShapeWindow(HWND hwnd, const std::filesystem::path& outline_file) {
  const auto points = ReadOutlineFile(outline_file);
  return points && ShapeWindow(hwnd, ScaleOutline(*points, WindowScale(hwnd)));
}

}  // namespace vantro

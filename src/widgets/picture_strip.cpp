/*
 * Cuts one cell's pixels out of the strip's single row-major picture.
 */
#include "widgets/picture_strip.h"

#include <algorithm>

namespace vantro {

std::vector<uint32_t> PictureStrip::Cell(int index) const {
  if (empty() || index < 0 || index >= cells) return {};
  std::vector<uint32_t> cell(static_cast<std::size_t>(cell_width) * cell_height);
  for (int y = 0; y < cell_height; ++y) {
    // Cell row y starts at y × width() + index × cell_width. With width 13 and 4 cells, cell 2's
    // row 1 starts at 52 + 26 = 78.
    const auto row = bgra.begin() + static_cast<std::ptrdiff_t>(y) * width() + index * cell_width;
    std::copy_n(row, cell_width, cell.begin() + static_cast<std::ptrdiff_t>(y) * cell_width);
  }
  return cell;
}

}  // namespace vantro

// A picture strip: one picture holding equal cells side by side, numbered from 0 at the left,
// that hands out the picture of one cell by its index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantro {

struct PictureStrip {
  int cell_width = 0;
  int cell_height = 0;
  int cells = 0;
  std::vector<uint32_t> bgra;  // top-down, (cell_width x cells) x cell_height, 0xAARRGGBB

  int width() const { return cell_width * cells; }
  bool empty() const { return cells <= 0 || bgra.empty(); }
  // One pixel of the whole strip.
  uint32_t At(int x, int y) const { return bgra[static_cast<std::size_t>(y) * width() + x]; }
  // The pixels of one cell, top-down; empty for an index outside the strip.
  std::vector<uint32_t> Cell(int index) const;
};

}  // namespace vantro

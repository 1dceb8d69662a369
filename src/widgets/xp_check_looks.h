// The 14 colour looks of the XP-look check box, drawn in code: for each look a strip of 12 cells
// (cell 4 x value + state: unchecked, checked, mixed; normal, hot, pressed, disabled). The box
// is 13 x 13 pixels at 96 DPI and is drawn directly at the size it is shown at.
#pragma once

#include <cstdint>

#include "widgets/picture_strip.h"

namespace vantro {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

struct CheckLookColors {
  Rgb frame;
  bool second_frame = false;  // a second ring inside the frame, in `inner_frame`
  Rgb inner_frame;
  Rgb box_top;  // the box is a gradient from top to bottom
  Rgb box_bottom;
  bool glow = false;  // hot cells: a glow of this colour, else a lighter inner frame
  Rgb glow_color;
  Rgb tick;
  bool tick_edge = false;  // a black edge around the tick
  Rgb square;              // the mixed value's filled square
};

// The colours of a look; nullptr for a look outside 0 to 13.
const CheckLookColors* CheckLook(int look);

// The strip of a look, its cells `cell_size` pixels square; empty for a look outside 0 to 13
// or a size below 1.
PictureStrip DrawCheckStrip(int look, int cell_size);

}  // namespace vantro

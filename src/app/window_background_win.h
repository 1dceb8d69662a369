// The drop window's background: the skin's picture (or the built-in one) over a plain colour,
// scaled to the display.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

#include "base/handles_win.h"
#include "controls/picture_win.h"
#include "picture/scale.h"

namespace vantro {

class WindowBackground {
 public:
  // The picture Skin\<skin_picture>; the built-in one for "default", for none, or when the
  // file cannot be read.
  void Load(const std::filesystem::path& program_folder, const std::string& skin_picture);
  // Scales the picture for a display scale.
  void Layout(const Scale& scale);
  // Paints the part of `window`'s client area that dc draws (its clip box).
  void Paint(HDC dc, HWND window) const;

 private:
  Pixels source_;         // built-in picture (drawn larger), or the skin's
  SIZE design_{};         // its size at 96 DPI
  UniqueBitmap picture_;  // scaled to the display, premultiplied
  SIZE size_{};
};

}  // namespace vantro

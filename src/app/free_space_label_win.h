// The drop window's free-space label: the free space of one drive, computed once at start-up,
// and a click on it that opens the drive in the explorer.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "picture/scale.h"

namespace vantro {

class FreeSpaceLabel {
 public:
  // The setting ViewFreeSpaceDrive ("default": the program folder's drive).
  void Start(std::string setting, std::string program_folder);
  // Its text ("E:12.34GB").
  const std::string& text() const { return text_; }
  // Its box in the window's client area, in pixels.
  static RECT Box(const Scale& scale);
  // White bold text, centred in its box.
  void Paint(HDC dc, const Scale& scale, HFONT font) const;
  // The click: the drive opens in the explorer.
  void Open() const;

 private:
  std::string setting_;
  std::string program_folder_;
  std::string text_;
};

}  // namespace vantro

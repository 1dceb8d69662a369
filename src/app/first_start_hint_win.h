// The first start's note beside the drop window (app/first_start_hint.h), in the bubble that a
// drag over the window shows as well.
#pragma once

#include <windows.h>

#include <filesystem>

#include "controls/bubble_win.h"
#include "picture/scale.h"

namespace vantro {

class FirstStartHint : public Bubble {
 public:
  // Shows the note beside `drop_window` when it is due for the program in `program_folder`,
  // hides it again after kFirstStartHintMs, and records in the settings file that it was shown.
  // True when it shows.
  bool ShowIfDue(HWND drop_window, const Scale& scale, const std::filesystem::path& program_folder);
};

}  // namespace vantro

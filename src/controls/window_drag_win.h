// Moving a borderless window with the mouse: the window follows the pointer until the button
// that started it is released, as if its caption bar had been grabbed. Tracked by the window
// itself rather than through the system's move loop, which not every system runs for a window
// without a caption; the cursor and the button are polled too, since a system may take the
// capture away from a window that moves under the cursor.
#pragma once

#include <windows.h>

namespace vantro {

class WindowDrag {
 public:
  // The timer the drag runs on; the window's own timers must use other identifiers.
  static constexpr UINT_PTR kTimerId = 0x7D01;

  // Starts: `button` is the virtual key of the button held (VK_LBUTTON, VK_RBUTTON, ...).
  void Begin(HWND window, int button);
  // The window's mouse and timer messages while a drag runs; true when the message was the
  // drag's (the window then returns 0).
  bool Handle(UINT msg, WPARAM wp);
  void End();
  bool active() const { return window_ != nullptr; }

 private:
  void Follow();
  HWND window_ = nullptr;
  POINT offset_{};
  int button_ = VK_LBUTTON;
};

}  // namespace vantro

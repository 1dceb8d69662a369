/*
 * Drags a window by keeping the cursor's offset from the window's top-left corner fixed. Begin
 * captures the mouse and starts a 15 ms timer, Handle moves the window on each mouse move or tick,
 * and End stops both.
 */
#include "controls/window_drag_win.h"

#include "base/gui_counts_win.h"

namespace vantro {

void WindowDrag::Begin(HWND window, int button) {
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT wr{};
  GetWindowRect(window, &wr);
  window_ = window;
  // A cursor at (500,300) over a window at (450,280) gives an offset of (50,20), so a later cursor
  // at (600,320) places the window at (550,300).
  offset_ = POINT{cursor.x - wr.left, cursor.y - wr.top};
  button_ = button;
  SetCapture(window);
  SetWindowTimer(window, kTimerId, 15);
}

void WindowDrag::Follow() {
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT wr{};
  GetWindowRect(window_, &wr);
  if (cursor.x - offset_.x == wr.left && cursor.y - offset_.y == wr.top) return;
  SetWindowPos(window_, nullptr, cursor.x - offset_.x, cursor.y - offset_.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowDrag::End() {
  if (window_ == nullptr) return;
  HWND window = window_;
  window_ = nullptr;
  KillWindowTimer(window, kTimerId);
  if (GetCapture() == window) ReleaseCapture();
}

bool WindowDrag::Handle(UINT msg, WPARAM wp) {
  if (window_ == nullptr) return false;
  switch (msg) {
    case WM_MOUSEMOVE:
      Follow();
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      Follow();
      End();
      return true;
    case WM_TIMER:
      if (wp != kTimerId) return false;
      Follow();
      // Polling the button's high bit ends a drag whose button-up message never arrived.
      if ((GetAsyncKeyState(button_) & 0x8000) == 0) End();
      return true;
    default:
      return false;
  }
}

}  // namespace vantro

// Pieces shared by the program's own owner-drawn child controls: painting the parent's
// background behind a control that has see-through parts, and the press-then-release-inside
// logic of a click.
#pragma once

#include <windows.h>

#include "base/handles_win.h"
#include "base/window_win.h"

namespace vantro {

// Base of the owner-drawn child controls: one paint routine serves WM_PAINT and WM_PRINTCLIENT,
// the background is never erased (the control paints every pixel), and the right and middle
// buttons do nothing and never reach the parent, so a press on a control never drags its window.
class ChildControl : public Window {
 public:
  // Paints the control's current look into dc, at the control's client size, through an
  // off-screen buffer.
  void PaintTo(HDC dc);

 protected:
  // Draws the whole control into `buffer` (width x height, the client size).
  virtual void Draw(HDC buffer, int width, int height) = 0;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  BackBuffer buffer_;  // kept between paints: an animated control paints often
};

// Paints into dc (of the child's client size) what the parent shows under the child: the
// parent's class brush first, then whatever the parent paints when sent WM_PRINTCLIENT with
// PRF_CLIENT and dc's viewport origin moved so that the parent's client coordinates land in
// place (the child's top-left corner maps to 0, 0 of dc).
void PaintParentBackground(HWND child, HDC dc, int width, int height);

// True when the client point lies inside the window's client area.
bool ClientContains(HWND hwnd, POINT pt);

// Tracks a left-button press: it begins inside the control (the control captures the mouse)
// and makes a click when the button is released inside it again.
class PressTracker {
 public:
  // WM_LBUTTONDOWN / WM_LBUTTONDBLCLK.
  void Down(HWND hwnd);
  // WM_MOUSEMOVE while pressed; returns true when "inside" changed.
  bool Move(HWND hwnd, POINT pt);
  // WM_LBUTTONUP; returns true when this completes a click. Releases the capture.
  bool Up(HWND hwnd, POINT pt);
  // WM_CAPTURECHANGED (someone else took the mouse): the press is cancelled.
  void Cancel() { pressed_ = false; }

  bool pressed() const { return pressed_; }
  // Pressed and the mouse still over the control: the "held down" look.
  bool held_inside() const { return pressed_ && inside_; }

 private:
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace vantro

// ImageButton: a small button drawn from a strip of three equal cells side by side (normal,
// hover, pressed). Pixels of the mask colour are see-through and show the parent's background.
// The button takes the size of one cell, or the cell size it is given, to which the strip is
// scaled with clean edges (artwork drawn larger scales down for every display scale). It never
// takes the keyboard focus. Screen readers read it as a push button named by its window text.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "base/accessible_win.h"
#include "controls/child_control_win.h"
#include "base/handles_win.h"
#include "controls/picture_win.h"
#include "base/window_win.h"

namespace vantro {

class ImageButton : public ChildControl, private AccessibleSource {
 public:
  enum State { kNormal = 0, kHover = 1, kPressed = 2 };

  ImageButton() = default;

  // Creates the button as a visible child window with its top-left corner at x, y. Its size is
  // that of one cell of the picture (zero until a picture is set).
  bool Create(HWND parent, int x, int y, int id);

  // Sets the three-state strip and the colour that stays see-through. The button draws from its
  // own copy; the caller keeps (and frees) strip. Resizes the button to one cell: the strip's own
  // cell size, or cell_width x cell_height when given.
  void SetPicture(HBITMAP strip, COLORREF mask, int cell_width = 0, int cell_height = 0);
  // Shows the same strip at another cell size (a new display scale).
  void SetCellSize(int cell_width, int cell_height);

  // The name a screen reader reads (the window text).
  void SetName(const std::wstring& name) { SetWindowTextW(hwnd(), name.c_str()); }

  // Left button pressed over the button and released over it.
  std::function<void()> on_click;

  // The look shown now (a State).
  int state() const;
  int cell_width() const { return cell_width_; }
  int cell_height() const { return cell_height_; }

 protected:
  void Draw(HDC buffer, int width, int height) override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  long AccessibleRole() const override { return ROLE_SYSTEM_PUSHBUTTON; }
  long AccessibleState(long standard) const override;

  void TrackLeave();
  void SetHover(bool hover);
  void Redraw();

  Pixels source_;       // the strip as given, see-through where it had the mask colour
  UniqueBitmap strip_;  // scaled to three cells of the button's size
  int cell_width_ = 0;
  int cell_height_ = 0;
  bool hover_ = false;
  PressTracker press_;
};

}  // namespace vantro

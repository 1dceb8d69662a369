// ImageButton: a small button drawn from a strip of three equal cells side by side (normal,
// hover, pressed). Pixels of the mask colour are see-through and show the parent's background.
// The button takes the size of one cell. It never takes the keyboard focus.
#pragma once

#include <windows.h>

#include <functional>

#include "controls/child_control_win.h"
#include "controls/handles_win.h"
#include "controls/window_win.h"

namespace vantro {

class ImageButton : public ChildControl {
 public:
  enum State { kNormal = 0, kHover = 1, kPressed = 2 };

  ImageButton() = default;

  // Creates the button as a visible child window with its top-left corner at x, y. Its size is
  // that of one cell of the picture (zero until a picture is set).
  bool Create(HWND parent, int x, int y, int id);

  // Sets the three-state strip and the colour that stays see-through. The button draws from its
  // own copy; the caller keeps (and frees) strip. Resizes the button to one cell.
  void SetPicture(HBITMAP strip, COLORREF mask);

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
  void TrackLeave();
  void SetHover(bool hover);
  void Redraw();

  UniqueBitmap strip_;
  COLORREF mask_ = RGB(0, 0, 0);
  int cell_width_ = 0;
  int cell_height_ = 0;
  bool hover_ = false;
  PressTracker press_;
};

}  // namespace vantro

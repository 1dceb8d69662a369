// XpCheckBox: the program's own check box, which looks like a Windows XP check box in one of 14
// colour looks whatever the system's style is. The box shows one cell of its look's strip for
// its value (unchecked, checked, mixed) and state (normal, hot, pressed, disabled); the caption
// is drawn to its right. Hovering is watched by a 10 ms timer that stops itself once the pointer
// has left; a click or the space key (once, at its release) toggles the value. Screen readers
// read it as a check box named by its caption, and hear every change of its value.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "base/accessible_win.h"
#include "controls/child_control_win.h"
#include "base/handles_win.h"
#include "picture/scale.h"
#include "widgets/xp_check_state.h"

namespace vantro {

// The strip of a look as a 32-bit bitmap, its cells 13 x 13 pixels at 96 DPI scaled for
// `scale`; empty for a look outside 0 to 13.
UniqueBitmap CheckStripBitmap(int look, const Scale& scale);

class XpCheckBox : public ChildControl, private AccessibleSource {
 public:
  XpCheckBox();

  // Creates the control as a visible child window, in device pixels; sizes are laid out for
  // `scale`.
  bool Create(HWND parent, int x, int y, int width, int height, int id, const std::wstring& caption,
              const Scale& scale = Scale());

  // 0 unchecked, 1 checked, 2 mixed. Setting it redraws the box and raises no click; a value
  // outside 0 to 2 is kept but leaves the picture as it is.
  int Value() const { return state_.value(); }
  void SetValue(int value);

  // Looks 0 to 13; any other look is refused (false) and the previous one stays.
  bool SetLook(int look);
  int look() const { return state_.look(); }

  // Enables or disables the control (the window itself): a disabled control shows its value's
  // disabled cell, greys its caption and takes no input.
  void SetEnabled(bool enabled);

  void SetCaption(const std::wstring& caption);
  const std::wstring& caption() const { return caption_; }
  // The caption's colour while enabled (black at first).
  void SetForeColor(COLORREF color);

  // Lays the control out for another display scale: box, caption font and gap.
  void SetScale(const Scale& scale);
  const Scale& scale() const { return scale_; }
  // The size that holds the box and the whole caption at the current scale.
  SIZE IdealSize() const;

  // The click: the value has already changed; a value the handler sets stays.
  std::function<void()> on_click;
  // The hover watch found the pointer outside the control.
  std::function<void()> on_mouse_out;
  // Every event the control raises, in order (the click and the mouse-out as well).
  std::function<void(const CheckEventArgs&)> on_event;

  // What the box shows now: the cell 4 x value + state.
  int cell() const { return state_.cell(); }
  bool pressed() const { return state_.pressed(); }
  bool hover_watch_running() const { return state_.watching(); }
  // The box's place in the control's client area.
  RECT BoxRect() const;

 protected:
  void Draw(HDC buffer, int width, int height) override;
  // The box in high contrast, drawn in the system's colours instead of the look's picture strip.
  void DrawContrastBox(HDC dc, const RECT& box) const;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  // What a screen reader reads (AccessibleSource).
  long AccessibleRole() const override { return ROLE_SYSTEM_CHECKBUTTON; }
  std::optional<std::wstring> AccessibleName() const override { return caption_; }
  long AccessibleState(long standard) const override;
  // Tells readers when the value differs from the one they last heard of.
  void AnnounceValue();

  void Redraw();
  void MakeStrip();
  void MakeFont();
  void OnWatch(bool on);
  void OnEvent(const CheckEventArgs& args);

  XpCheckState state_;
  Scale scale_;
  std::wstring caption_;
  COLORREF fore_color_ = RGB(0, 0, 0);
  UniqueFont font_;
  BitmapDc strip_;  // the look's 12 cells at the current scale
  int cell_size_ = 0;
  PressTracker press_;
  int announced_value_ = 0;
};

}  // namespace vantro

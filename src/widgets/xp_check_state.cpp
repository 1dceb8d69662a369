#include "widgets/xp_check_state.h"

namespace vantro {
namespace {

bool Drawable(int value) {
  return value >= kUnchecked && value <= kMixed;
}

}  // namespace

void XpCheckState::ShowCell(int cell) {
  cell_ = cell;
  if (on_cell) on_cell();
}

void XpCheckState::ShowNormal() {
  if (!Drawable(value_)) return;
  ShowCell(CheckCell(value_, enabled_ ? kCellNormal : kCellDisabled));
}

void XpCheckState::RefreshLook() {
  ShowNormal();
  if (!enabled_) Watch(false);
}

void XpCheckState::Watch(bool on) {
  if (watching_ == on) return;
  watching_ = on;
  if (on_watch) on_watch(on);
}

void XpCheckState::Raise(CheckEvent event, int code, int shift, float x, float y) {
  if (on_event) on_event(CheckEventArgs{event, code, shift, x, y});
}

void XpCheckState::SetValue(int value) {
  value_ = value;
  ShowNormal();
}

void XpCheckState::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) pressed_ = false;
  RefreshLook();
}

bool XpCheckState::SetLook(int look) {
  if (look < 0 || look >= kCheckLookCount) return false;
  look_ = look;
  RefreshLook();
  return true;
}

void XpCheckState::MouseDown(int button, int shift, float x, float y) {
  if (!enabled_) return;
  if (Drawable(value_)) ShowCell(CheckCell(value_, kCellPressed));
  pressed_ = true;
  Raise(CheckEvent::kMouseDown, button, shift, x, y);
}

void XpCheckState::MouseMove(int button, int shift, float x, float y) {
  if (!enabled_) return;
  if (cell_ == hot_cell_ || pressed_) return;
  Watch(true);
  if (Drawable(value_)) {
    hot_cell_ = CheckCell(value_, kCellHot);
    ShowCell(hot_cell_);
  }
  Raise(CheckEvent::kMouseMove, button, shift, x, y);
}

void XpCheckState::MouseUp(int button, int shift, float x, float y) {
  if (!enabled_) return;
  Raise(CheckEvent::kMouseUp, button, shift, x, y);
  pressed_ = false;
  // A press takes the focus, and the focus stops the watch; the watch runs again so that its
  // next tick restores the normal cell when the button was released away from the control.
  Watch(true);
}

void XpCheckState::Click() {
  if (!enabled_) return;
  if (value_ == kChecked || value_ == kMixed) {
    value_ = kUnchecked;
  } else if (value_ == kUnchecked) {
    value_ = kChecked;
  }
  ShowNormal();
  // Last, so that a handler sees the new value and a value it sets stays.
  Raise(CheckEvent::kClick);
}

void XpCheckState::KeyDown(int key, int shift) {
  if (!enabled_) return;
  Raise(CheckEvent::kKeyDown, key, shift);
}

void XpCheckState::Char(int character) {
  if (!enabled_ || character != kSpaceKey) return;
  Raise(CheckEvent::kKeyPress, character);
  MouseDown(1, 0, 0, 0);
}

void XpCheckState::KeyUp(int key, int shift) {
  if (!enabled_ || key != kSpaceKey) return;
  Raise(CheckEvent::kKeyUp, key, shift);
  Click();
  pressed_ = false;
}

void XpCheckState::GotFocus() {
  MouseMove(0, 0, 0, 0);
  // The hot cell stays as the mark of the focus, wherever the pointer is.
  Watch(false);
}

void XpCheckState::LostFocus() {
  hot_cell_ = kCheckCellCount - 1;  // so that the move step cannot skip
  MouseMove(0, 0, 0, 0);
}

void XpCheckState::HoverTick(bool inside) {
  if (inside || pressed_) return;
  ShowNormal();
  Watch(false);
  Raise(CheckEvent::kMouseOut);
}

}  // namespace vantro

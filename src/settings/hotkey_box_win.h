// A hotkey capture box: a text box that cannot be typed into; pressing a key combination in it
// shows the combination's display text (Ctrl+Alt+A), and releasing only modifiers empties it.
// It takes every key while it has the focus (Alt and F10 combinations included), Tab and
// Shift+Tab excepted, which move the focus and leave the text as it was. The input method is off
// in it so that a Chinese input method does not swallow the keys.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "base/handles_win.h"
#include "picture/scale.h"
#include "base/window_win.h"
#include "hotkeys/hotkey_capture.h"

namespace vantro {

class HotKeyBox : public Window {
 public:
  bool Create(HWND parent, int id);
  void Place(int x, int y, int width, int height) const;
  void SetFont(HFONT font);

  // The display text shown (empty: no hotkey pressed).
  const std::string& Text() const { return capture_.text(); }
  void SetText(std::string_view display);

  bool TakesAllKeys() const override { return true; }

  // Told when the box takes the focus (true) and when it loses it (false): while it listens,
  // the program lets go of its own hotkeys so that the box receives them.
  std::function<void(bool listening)> on_focus;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnPaint(HDC buffer, const RECT& client, const RECT& dirty) override;

 private:
  HotKeyCapture capture_;
  HFONT font_ = nullptr;  // the page's
  bool focused_ = false;
};

}  // namespace vantro

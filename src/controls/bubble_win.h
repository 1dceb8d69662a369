// A small note beside a window: a topmost popup of one line of text that never takes the focus
// nor the mouse, drawn in the Chinese UI font on the drop window's blue, laid out at a scale.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "base/handles_win.h"
#include "picture/scale.h"
#include "base/window_win.h"

namespace vantro {

class Bubble : public Window {
 public:
  // Shows `text` beside the window `anchor` (owned by it): right of it, or left of it when the
  // right has no room on its monitor's work area, its middle level with the anchor's. Created
  // the first time; sized for the text at `scale`. The window's title is the text.
  // A text of several lines ("\n" between them) is drawn left-aligned.
  bool Show(HWND anchor, const Scale& scale, std::string_view text_utf8);
  // Shows it the same way, and hides it again after `ms` milliseconds.
  bool ShowFor(HWND anchor, const Scale& scale, std::string_view text_utf8, UINT ms);
  void Hide();
  bool visible() const { return hwnd() != nullptr && IsWindowVisible(hwnd()); }
  const std::wstring& text() const { return text_; }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnPaint(HDC buffer, const RECT& client, const RECT& dirty) override;

 private:
  static constexpr UINT_PTR kHideTimer = 1;
  bool multi_line() const { return text_.find(L'\n') != std::wstring::npos; }

  std::wstring text_;
  Scale scale_;
  UniqueFont font_;
};

}  // namespace vantro

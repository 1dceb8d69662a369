// Thin, non-owning wrappers of the system's standard controls that the settings pages use:
// made as children of one of our windows, with texts in UTF-8. The parent window owns them (they
// go with it); these only hold the handle.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "picture/scale.h"

namespace vantro {

class StdControl {
 public:
  HWND hwnd() const { return hwnd_; }
  int id() const { return GetDlgCtrlID(hwnd_); }
  std::string Text() const;
  void SetText(std::string_view utf8) const;
  // Empties the text. A control that is empty already is left alone: no repaint, no change
  // notice.
  void ClearText() const {
    if (GetWindowTextLengthW(hwnd_) > 0) SetWindowTextW(hwnd_, L"");
  }
  void Enable(bool on) const { EnableWindow(hwnd_, on ? TRUE : FALSE); }
  void Show(bool on) const { ShowWindow(hwnd_, on ? SW_SHOWNA : SW_HIDE); }
  void SetFont(HFONT font) const {
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  // Places the control at a box in device pixels.
  void Place(const ScaledRect& r) const {
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.width(), r.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void Focus() const { SetFocus(hwnd_); }

 protected:
  bool CreateChild(const wchar_t* class_name, DWORD style, DWORD ex_style, HWND parent, int id,
                   std::string_view text);
  HWND hwnd_ = nullptr;
};

// A single-line text box; `limit` characters at most (0: no limit).
class Edit : public StdControl {
 public:
  bool Create(HWND parent, int id, int limit = 0, DWORD extra_style = 0);
  void SetReadOnly(bool on) const { SendMessageW(hwnd_, EM_SETREADONLY, on ? TRUE : FALSE, 0); }
  bool ReadOnly() const { return (GetWindowLongW(hwnd_, GWL_STYLE) & ES_READONLY) != 0; }
};

// A text label. `&` in its text underlines the next letter, which moves the focus to the control
// that follows the label in the tab order (as in a dialog).
class Static : public StdControl {
 public:
  bool Create(HWND parent, int id, std::string_view text, DWORD extra_style = 0);
};

// For a window about to be destroyed (from its WM_DESTROY): lets every text label among its
// descendants free what it holds. Wine's label keeps a small block for its font after it is
// gone, unless it is an icon label then; the labels are turned into empty icon labels, which
// Windows frees in the same way. A window that is opened and closed again and again (the
// settings center, with dozens of labels) would otherwise grow with every opening.
void ReleaseLabels(HWND window);

// A push button, or with BS_GROUPBOX a frame with a title. "添加(&A)" answers to Alt+A.
class Button : public StdControl {
 public:
  bool Create(HWND parent, int id, std::string_view text, DWORD style = BS_PUSHBUTTON);
};

}  // namespace vantro

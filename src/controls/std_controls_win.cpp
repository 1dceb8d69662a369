/*
 * Creates the standard Edit, Static and Button controls as children through one shared
 * CreateChild, and converts their texts between UTF-8 and the system's UTF-16.
 */
#include "controls/std_controls_win.h"

#include "base/window_win.h"
#include "data/wide_win.h"

namespace vantro {

std::string StdControl::Text() const {
  const int length = GetWindowTextLengthW(hwnd_);
  // The reported length can exceed what is actually copied, so the buffer holds that length plus
  // the terminator and is then cut to the count GetWindowTextW returns.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd_, text.data(), length + 1)));
  return Narrow(text);
}

void StdControl::SetText(std::string_view utf8) const {
  SetWindowTextW(hwnd_, Widen(utf8).c_str());
}

bool StdControl::CreateChild(const wchar_t* class_name, DWORD style, DWORD ex_style, HWND parent,
                             int id, std::string_view text) {
  // The 10×10 box at the origin holds only until Place is called. For a child window, the control
  // id travels in the menu parameter.
  hwnd_ = CreateWindowExW(ex_style, class_name, Widen(text).c_str(), WS_CHILD | WS_VISIBLE | style,
                          0, 0, 10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          ModuleInstance(), nullptr);
  return hwnd_ != nullptr;
}

bool Edit::Create(HWND parent, int id, int limit, DWORD extra_style) {
  if (!CreateChild(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | extra_style, WS_EX_CLIENTEDGE, parent, id,
                   "")) {
    return false;
  }
  if (limit > 0) SendMessageW(hwnd_, EM_SETLIMITTEXT, static_cast<WPARAM>(limit), 0);
  return true;
}

bool Static::Create(HWND parent, int id, std::string_view text, DWORD extra_style) {
  return CreateChild(L"STATIC", SS_LEFT | extra_style, 0, parent, id, text);
}

namespace {

BOOL CALLBACK ReleaseLabel(HWND child, LPARAM) {
  wchar_t name[8] = {};
  const LONG style = GetWindowLongW(child, GWL_STYLE);
  // Requiring a result of exactly 6 characters rules out longer class names that the 8-character
  // buffer would truncate.
  if (GetClassNameW(child, name, 8) == 6 && lstrcmpiW(name, L"STATIC") == 0 &&
      (style & SS_TYPEMASK) != SS_ICON) {
    SetWindowLongW(child, GWL_STYLE, (style & ~SS_TYPEMASK) | SS_ICON);
  }
  return TRUE;
}

}  // namespace

void ReleaseLabels(HWND window) {
  EnumChildWindows(window, &ReleaseLabel, 0);
}

bool Button::Create(HWND parent, int id, std::string_view text, DWORD style) {
  // The low four bits hold the button type, and a group box gets no tab stop.
  const DWORD tab = (style & 0xF) == BS_GROUPBOX ? 0 : WS_TABSTOP;
  return CreateChild(L"BUTTON", tab | style, 0, parent, id, text);
}

}  // namespace vantro

#include "settings/hotkey_box_win.h"

#include <imm.h>

#include "data/wide_win.h"

namespace vantro {

bool HotKeyBox::Create(HWND parent, int id) {
  if (!CreateWindowObject(L"VantroHotKeyBox", WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                          0, 0, 10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          0)) {
    return false;
  }
  ImmAssociateContext(hwnd(), nullptr);  // no input method in here
  return true;
}

void HotKeyBox::Place(int x, int y, int width, int height) const {
  SetWindowPos(hwnd(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void HotKeyBox::SetFont(HFONT font) {
  font_ = font;
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void HotKeyBox::SetText(std::string_view display) {
  if (capture_.text() == display) return;
  capture_.set_text(std::string(display));
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void HotKeyBox::OnPaint(HDC dc, const RECT& client, const RECT&) {
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  if (focused_) {
    // The box that listens for keys shows it with a frame in the selection colour.
    UniqueBrush frame(CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT)));
    FrameRect(dc, &client, frame.get());
  }
  const std::wstring text = Widen(capture_.text());
  HGDIOBJ old = font_ != nullptr ? SelectObject(dc, font_) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  RECT box = client;
  InflateRect(&box, -3, 0);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (old != nullptr) SelectObject(dc, old);
}

LRESULT HotKeyBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE:
      // Every key is the box's, Tab excepted, which moves on as in any dialog.
      if (lp != 0 && reinterpret_cast<const MSG*>(lp)->wParam == VK_TAB) return DLGC_WANTCHARS;
      return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      // Alt combinations and F10 come as system keys: the modifiers are read from the key state.
      const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
      const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
      capture_.KeyDown(static_cast<int>(wp), HotKeyModifierState(shift, ctrl, alt));
      InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      capture_.KeyUp();
      InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
      return 0;  // nothing is typed into the box
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const bool focused = msg == WM_SETFOCUS;
      if (!focused) capture_.FocusLost();
      InvalidateRect(hwnd(), nullptr, FALSE);
      if (focused == focused_) return 0;
      focused_ = focused;
      if (on_focus) on_focus(focused);
      return 0;
    }

    case WM_LBUTTONDOWN:
      SetFocus(hwnd());
      return 0;
    default:
      break;
  }
  return Window::HandleMessage(msg, wp, lp);
}

}  // namespace vantro

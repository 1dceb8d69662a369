/*
 * Wraps one tooltip control that serves several rectangular tools of an owner window. Create makes
 * the popup, and Set and Move register each tool by the owner and an id. Relay forwards the
 * owner's mouse messages so the control can time and place its tips.
 */
#include "controls/tooltips_win.h"

#include <commctrl.h>

#include <string>

#include "data/wide_win.h"

namespace vantro {

namespace {

TTTOOLINFOW ToolInfo(HWND owner, UINT id) {
  TTTOOLINFOW info{};
  info.cbSize = sizeof info;
  info.uFlags = 0;  // the owner hands its mouse messages on (Relay)
  info.hwnd = owner;
  info.uId = id;
  return info;
}

}  // namespace

bool Tooltips::Create(HWND owner) {
  owner_ = owner;
  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                          nullptr, GetModuleHandleW(nullptr), nullptr);
  return tips_ != nullptr;
}

Tooltips::~Tooltips() {
  if (tips_ != nullptr) DestroyWindow(tips_);
}

void Tooltips::Set(UINT id, const RECT& rect, std::string_view text_utf8) {
  if (tips_ == nullptr) return;
  std::wstring text = Widen(text_utf8);
  TTTOOLINFOW info = ToolInfo(owner_, id);
  info.rect = rect;
  info.lpszText = text.data();
  // Deleting first makes a repeated Set for the same id replace that tool's rectangle and text
  // instead of adding a second tool.
  SendMessageW(tips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void Tooltips::Relay(UINT msg, WPARAM wp, LPARAM lp) const {
  if (tips_ == nullptr) return;
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
      MSG message{owner_, msg, wp, lp, static_cast<DWORD>(GetMessageTime()), {}};
      const DWORD pos = GetMessagePos();
      // The screen position is split into signed shorts, so a cursor left of or above the primary
      // display keeps its negative coordinates.
      message.pt = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
      SendMessageW(tips_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
      break;
    }
    default:
      break;
  }
}

void Tooltips::Move(UINT id, const RECT& rect) {
  if (tips_ == nullptr) return;
  TTTOOLINFOW info = ToolInfo(owner_, id);
  info.rect = rect;
  SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace vantro

#include "controls/tooltips_win.h"

#include <commctrl.h>

#include <string>

#include "data/wide_win.h"

namespace vantro {

namespace {

TTTOOLINFOW ToolInfo(HWND owner, UINT id) {
  TTTOOLINFOW info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_SUBCLASS;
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
  SendMessageW(tips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void Tooltips::Move(UINT id, const RECT& rect) {
  if (tips_ == nullptr) return;
  TTTOOLINFOW info = ToolInfo(owner_, id);
  info.rect = rect;
  SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace vantro

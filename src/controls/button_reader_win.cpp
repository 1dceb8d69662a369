#include "controls/button_reader_win.h"

#include <oleacc.h>

#include <string>
#include <utility>

namespace vantro {

ButtonReader::~ButtonReader() {
  Detach();
}

void ButtonReader::Attach(HWND button, std::function<bool()> selected) {
  Detach();
  if (button == nullptr) return;
  button_ = button;
  selected_ = std::move(selected);
  // The button's own procedure goes on doing everything else. The reader is found through the
  // button's user data, which the system's button leaves to its program: the common controls'
  // SetWindowSubclass would look its data up as a window property at every message, and under
  // Wine each such lookup is a round trip to the server (a millisecond a click).
  SetWindowLongPtrW(button_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  button_proc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(button_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ButtonReader::Proc)));
}

void ButtonReader::Detach() {
  if (button_ == nullptr) return;
  SetWindowLongPtrW(button_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(button_proc_));
  SetWindowLongPtrW(button_, GWLP_USERDATA, 0);
  button_ = nullptr;
  button_proc_ = nullptr;
}

std::optional<std::wstring> ButtonReader::AccessibleName() const {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(button_)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(button_, text.data(), static_cast<int>(text.size()))));
  return text;
}

long ButtonReader::AccessibleState(long standard) const {
  standard &= ~STATE_SYSTEM_SELECTED;
  if (selected_ && selected_()) standard |= STATE_SYSTEM_SELECTED;
  return standard;
}

LRESULT CALLBACK ButtonReader::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* reader = reinterpret_cast<ButtonReader*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (reader == nullptr) return DefWindowProcW(hwnd, msg, wp, lp);  // never: detached, unhooked
  const WNDPROC own = reader->button_proc_;
  if (msg == WM_GETOBJECT) {
    if (const auto answer = reader->AnswerGetObject(hwnd, wp, lp)) return *answer;
  } else if (msg == WM_NCDESTROY) {
    reader->Detach();
  }
  return CallWindowProcW(own, hwnd, msg, wp, lp);
}

}  // namespace vantro

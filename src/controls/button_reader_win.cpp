#include "controls/button_reader_win.h"

#include <commctrl.h>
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
  SetWindowSubclass(button_, &ButtonReader::Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
}

void ButtonReader::Detach() {
  if (button_ == nullptr) return;
  RemoveWindowSubclass(button_, &ButtonReader::Subclass, 0);
  button_ = nullptr;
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

LRESULT CALLBACK ButtonReader::Subclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                        DWORD_PTR self) {
  auto* reader = reinterpret_cast<ButtonReader*>(self);
  if (msg == WM_GETOBJECT) {
    if (const auto answer = reader->AnswerGetObject(hwnd, wp, lp)) return *answer;
  } else if (msg == WM_NCDESTROY) {
    reader->Detach();
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace vantro

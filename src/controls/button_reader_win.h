// What a screen reader reads of a standard push button the program draws itself (BS_OWNERDRAW):
// a push button named by its text, selected while `selected` says so (the button of the page on
// show). The button's own window procedure is extended for WM_GETOBJECT only; the button's user
// data (GWLP_USERDATA) holds the reader.
#pragma once

#include <windows.h>

#include <functional>

#include "base/accessible_win.h"

namespace vantro {

class ButtonReader : private AccessibleSource {
 public:
  ButtonReader() = default;
  ~ButtonReader() override;

  // Serves `button` from now until it is destroyed or this object ends.
  void Attach(HWND button, std::function<bool()> selected);

 private:
  long AccessibleRole() const override { return ROLE_SYSTEM_PUSHBUTTON; }
  std::optional<std::wstring> AccessibleName() const override;
  long AccessibleState(long standard) const override;
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Detach();

  HWND button_ = nullptr;
  WNDPROC button_proc_ = nullptr;  // the button's own procedure, called for everything else
  std::function<bool()> selected_;
};

}  // namespace vantro

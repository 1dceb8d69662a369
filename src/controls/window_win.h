// The one window-object pattern: a C++ object bound to its HWND at WM_NCCREATE, one virtual
// message dispatch, DefWindowProc for everything the object does not handle.
#pragma once

#include <windows.h>

namespace vantro {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND hwnd() const { return hwnd_; }

 protected:
  // Registers the class (once per process) and creates the window bound to this object.
  bool CreateWindowObject(const wchar_t* class_name, DWORD ex_style, DWORD style, int x, int y,
                          int width, int height, HWND parent, HMENU id_or_menu,
                          UINT class_style = CS_DBLCLKS, HICON icon = nullptr);

  // Everything the object does not handle goes to DefWindowProc.
  virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Default(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd_, msg, wp, lp); }

 private:
  static LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  HWND hwnd_ = nullptr;
};

// Instance handle of the running module.
HINSTANCE ModuleInstance();

}  // namespace vantro

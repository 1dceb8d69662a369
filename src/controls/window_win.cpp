/*
 * Binds a C++ Window object to its HWND through the window's user data, so one static procedure
 * forwards each message to the object's virtual handler.
 */
#include "controls/window_win.h"

namespace vantro {

HINSTANCE ModuleInstance() {
  return GetModuleHandleW(nullptr);
}

Window::~Window() {
  if (hwnd_ != nullptr) {
    // Unbinding before DestroyWindow sends the destroy messages to DefWindowProc, because the
    // derived part of the object is already gone inside this destructor.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

bool Window::CreateWindowObject(const wchar_t* class_name, DWORD ex_style, DWORD style, int x,
                                int y, int width, int height, HWND parent, HMENU id_or_menu,
                                UINT class_style, HICON icon) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // A class that is already registered is reused as it is, so class_style and icon take effect
  // only on the first creation under that class name.
  if (!GetClassInfoExW(ModuleInstance(), class_name, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.style = class_style;
    wc.lpfnWndProc = &Window::StaticProc;
    wc.hInstance = ModuleInstance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = icon;
    wc.hIconSm = icon;
    wc.lpszClassName = class_name;
    if (!RegisterClassExW(&wc)) return false;
  }
  return CreateWindowExW(ex_style, class_name, L"", style, x, y, width, height, parent, id_or_menu,
                         ModuleInstance(), this) != nullptr;
}

LRESULT Window::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  return Default(msg, wp, lp);
}

LRESULT CALLBACK Window::StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Window* self = nullptr;
  if (msg == WM_NCCREATE) {
    self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  // Messages that arrive before WM_NCCREATE find no object and take the default path.
  if (self == nullptr) return DefWindowProcW(hwnd, msg, wp, lp);
  const LRESULT result = self->HandleMessage(msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

}  // namespace vantro

/*
 * Binds each Window object to its HWND. CreateWindowObject registers the class with StaticProc as
 * its procedure and passes the object as the creation parameter. StaticProc stores that pointer in
 * GWLP_USERDATA at WM_NCCREATE, forwards every later message to the virtual HandleMessage, and
 * unbinds at WM_NCDESTROY. HandleMessage routes commands, notifications, context menus and owner
 * drawing to virtual hooks, and paints through a back buffer.
 */
#include "base/window_win.h"

namespace vantro {

HINSTANCE ModuleInstance() {
  return GetModuleHandleW(nullptr);
}

Window::~Window() {
  if (hwnd_ != nullptr) {
    // Unbound first: the window's last messages no longer reach this object, WM_NCDESTROY
    // included, so the window is counted gone here.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
    CountWindowGone(hwnd_);
    CountGuiObject(GuiKind::kWindow, -1);
  }
}

bool Window::CreateWindowObject(const wchar_t* class_name, DWORD ex_style, DWORD style, int x,
                                int y, int width, int height, HWND parent, HMENU id_or_menu,
                                UINT class_style, HICON icon) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // A class already registered under this name is reused as it is, so class_style and icon only
  // take effect for the first window of each name.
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

Window* Window::FromHandle(HWND hwnd) {
  // Only windows whose class procedure is StaticProc carry a Window pointer in GWLP_USERDATA.
  // Checking the class first keeps another window's user data from being read as one.
  if (hwnd == nullptr || static_cast<ULONG_PTR>(GetClassLongPtrW(hwnd, GCLP_WNDPROC)) !=
                             reinterpret_cast<ULONG_PTR>(&Window::StaticProc)) {
    return nullptr;
  }
  return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

bool Window::TranslateDialogKeys(MSG& msg) {
  if (msg.hwnd == nullptr || msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  // While a TakesAllKeys control has the focus, every key except Tab goes to that control
  // untouched.
  if (const Window* focus = FromHandle(GetFocus());
      focus != nullptr && focus->TakesAllKeys() && msg.wParam != VK_TAB) {
    return false;
  }
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  const Window* window = FromHandle(root);
  // IsDialogMessageW runs only when the root window is one of ours and opts in; its result says
  // whether the message was used up.
  return window != nullptr && window->UsesDialogKeys() && IsDialogMessageW(root, &msg);
}

LRESULT Window::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp))) return 0;
      break;
    case WM_NOTIFY:
      // A zero lParam carries no header, so the hook is skipped and the message gets default
      // handling.
      if (lp != 0) {
        if (const auto result = OnNotify(*reinterpret_cast<const NMHDR*>(lp))) return *result;
      }
      break;
    case WM_CONTEXTMENU:
      if (OnContextMenu(reinterpret_cast<HWND>(wp),
                        POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))})) {
        return 0;
      }
      break;
    case WM_DRAWITEM:
      if (lp != 0 && OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp))) return TRUE;
      break;
    case WM_ERASEBKGND:
      return 1;  // the paint path draws every pixel
    case WM_PAINT: {
      PaintScope paint(hwnd_);
      RECT client{};
      GetClientRect(hwnd_, &client);
      HDC buffer = paint_buffer_.Get(paint.dc(), client.right, client.bottom);
      const RECT& dirty = paint.rect();
      // The clip keeps OnPaint within the dirty part, the only part the BitBlt below copies to the
      // screen.
      IntersectClipRect(buffer, dirty.left, dirty.top, dirty.right, dirty.bottom);
      // The class's background first, as the system would erase it.
      auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(hwnd_, GCLP_HBRBACKGROUND));
      // A class brush given as a COLOR_ index plus one is no handle: for example, 6 (COLOR_WINDOW
      // + 1) becomes GetSysColorBrush(5).
      if (reinterpret_cast<ULONG_PTR>(brush) > 0 && reinterpret_cast<ULONG_PTR>(brush) <= 31) {
        brush = GetSysColorBrush(static_cast<int>(reinterpret_cast<ULONG_PTR>(brush)) - 1);
      }
      FillRect(buffer, &dirty, brush != nullptr ? brush : GetSysColorBrush(COLOR_WINDOW));
      OnPaint(buffer, client, dirty);
      BitBlt(paint.dc(), dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top,
             buffer, dirty.left, dirty.top, SRCCOPY);
      return 0;
    }
    default:
      break;
  }
  return Default(msg, wp, lp);
}

LRESULT CALLBACK Window::StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Window* self = nullptr;
  if (msg == WM_NCCREATE) {
    self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    // Set before the first dispatch, so HandleMessage can use hwnd() from WM_NCCREATE on.
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    CountGuiObject(GuiKind::kWindow, +1);
  } else {
    self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  // Messages that come before WM_NCCREATE, or after the destructor has unbound the window, get
  // default handling.
  if (self == nullptr) return DefWindowProcW(hwnd, msg, wp, lp);
  const LRESULT result = self->HandleMessage(msg, wp, lp);
  // Unbinding after the last message clears hwnd_, so the destructor does not destroy or count the
  // window a second time.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    // The system ends the window's timers with it.
    CountWindowGone(hwnd);
    CountGuiObject(GuiKind::kWindow, -1);
  }
  return result;
}

}  // namespace vantro

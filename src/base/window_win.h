// The one window-object pattern: a C++ object bound to its HWND at WM_NCCREATE, one virtual
// message dispatch, DefWindowProc for everything the object does not handle.
#pragma once

#include <windows.h>

#include <optional>

#include "base/handles_win.h"

namespace vantro {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND hwnd() const { return hwnd_; }

  // The object behind a window of ours; nullptr for any other window.
  static Window* FromHandle(HWND hwnd);

  // A window whose keyboard works as in a dialog: Tab and Shift+Tab move between its controls,
  // Alt with an underlined letter presses that control, Enter the default button and Esc
  // cancels (WM_COMMAND IDCANCEL). The message loop asks this of the top-level window.
  virtual bool UsesDialogKeys() const { return false; }
  // A control that takes every key itself while it has the focus (a hotkey capture box): the
  // dialog keyboard leaves such keys alone, Tab excepted.
  virtual bool TakesAllKeys() const { return false; }
  // Hands a message to the dialog keyboard of the top-level window it is for, when that window
  // uses it; true when the message was used up.
  static bool TranslateDialogKeys(MSG& msg);

 protected:
  // Registers the class (once per process) and creates the window bound to this object.
  bool CreateWindowObject(const wchar_t* class_name, DWORD ex_style, DWORD style, int x, int y,
                          int width, int height, HWND parent, HMENU id_or_menu,
                          UINT class_style = CS_DBLCLKS, HICON icon = nullptr);

  // The one dispatch. The default handles WM_COMMAND, WM_NOTIFY, WM_CONTEXTMENU, WM_DRAWITEM
  // and WM_PAINT through the hooks below; everything else goes to DefWindowProc.
  virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  // WM_COMMAND from a control (or a menu, control == nullptr); true when handled.
  virtual bool OnCommand(int /*id*/, int /*code*/, HWND /*control*/) { return false; }
  // WM_NOTIFY; the result of the message when handled.
  virtual std::optional<LRESULT> OnNotify(const NMHDR& /*header*/) { return std::nullopt; }
  // WM_CONTEXTMENU at a screen point (-1, -1 from the keyboard); true when handled.
  virtual bool OnContextMenu(HWND /*window*/, POINT /*screen*/) { return false; }
  // WM_DRAWITEM for an owner-drawn control; true when drawn.
  virtual bool OnDrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }
  // The default paint path: the part `dirty` of the client area drawn into an off-screen
  // buffer of the client's size, which then goes to the screen in one step.
  virtual void OnPaint(HDC /*buffer*/, const RECT& /*client*/, const RECT& /*dirty*/) {}
  LRESULT Default(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd_, msg, wp, lp); }

 private:
  static LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  HWND hwnd_ = nullptr;
  BackBuffer paint_buffer_;
};

// Instance handle of the running module.
HINSTANCE ModuleInstance();

}  // namespace vantro

// The program's popup menu: a list of items (picture, caption, text colour) and separators that
// opens at the mouse pointer and reports the item the user chooses.
//
// It is a popup window of its own with its own modal loop, not a system menu with owner-drawn
// items. A system menu keeps its grey frame and its own window, which the program can neither
// draw nor make translucent reliably, and its modal loop can only be tested from outside. Here
// the loop is ours: while the menu is open it takes the mouse (capture) and every key pressed in
// the thread, so it behaves as any Windows popup menu:
//   Down / Up     next / previous item, wrapping; the first Down picks the first item, an Up
//                 with nothing picked the last; Home / End the first / last item
//   Enter         chooses the picked item (with none picked it just closes)
//   Esc, Alt, F10 close without choosing
//   mouse         the item under the pointer is picked; releasing a button over it chooses it;
//                 a press outside the menu, the mouse taken by another window or another program
//                 coming to the foreground closes it without choosing (that press is not passed
//                 on)
// Other windows keep their timers and painting while the menu is open.
//
// Looks: a light panel with a 1-pixel dark blue frame and a tinted column behind the pictures,
// the picked item in a pale teal with a teal frame, all sizes in 96-DPI pixels through the
// window's Scale (the DPI of the monitor the menu opens on), pictures at the system's small-icon
// size for that DPI, captions in a Chinese UI font (Microsoft YaHei where installed, else SimSun,
// else the system's CJK font). In high contrast it draws in the system's colours.
//
// Screen readers read it as a popup menu whose items are its parts (child id = item index), with
// their shortcut text, greyed and checked states and the picked item focused; opening, closing
// and every move of the pick are announced as a system menu's are.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/accessible_win.h"
#include "base/handles_win.h"
#include "picture/scale.h"
#include "base/window_win.h"

namespace vantro {

class PopupMenu : public Window, private AccessibleSource {
 public:
  PopupMenu() = default;
  ~PopupMenu() override;

  // Removes every item and separator (and the pictures the menu owns).
  void Clear();
  // Makes room for `count` items; what follows adds them.
  void Prepare(int count);
  // Appends an item. `icon` is borrowed: the caller keeps it alive until Clear() or the menu's
  // end; nullptr draws no picture. `color` is the caption's colour.
  void AddItem(const std::string& caption_utf8, HICON icon, COLORREF color);
  // Appends an item whose picture is an icon resource of the program, loaded by the menu at the
  // small-icon size of the DPI it opens at (owned by the menu).
  void AddIconResourceItem(const std::string& caption_utf8, int icon_id, COLORREF color);
  // Appends an item whose picture is a bitmap resource of the program whose pixels of colour
  // `transparent` are see-through (owned by the menu, scaled to the small-icon size).
  void AddBitmapResourceItem(const std::string& caption_utf8, int bitmap_id, COLORREF transparent,
                             COLORREF color);
  // The module the resource pictures are loaded from (the program itself unless set).
  void SetResourceModule(HMODULE module) { resource_module_ = module; }
  // Greys item `index` (1-based) or makes it choosable again. A greyed item shows its caption
  // and picture in grey; the mouse and the keys pass over it and it is never chosen.
  void SetItemEnabled(int index, bool enabled);
  bool item_enabled(int index) const;
  // Item `index` (1-based) shows `text` at its right (the key that does the same, "Ctrl+Alt+1"),
  // and a check mark in its picture column when it is checked.
  void SetItemShortcut(int index, const std::string& text_utf8);
  void SetItemChecked(int index, bool checked);
  bool item_checked(int index) const;
  // Appends a separator line. It is not an item and takes no index.
  void AddSeparator();
  // Translucency of the open menu as its opacity: 1 (almost invisible) to 254 (almost opaque).
  // 0, 255 and every value outside 0..255 give an ordinary, fully opaque menu.
  void SetTranslucency(int value) { translucency_ = value; }

  // Opens the menu at the mouse pointer (flipped left or up where the screen ends) and returns
  // when it closes: the chosen item's 1-based index (separators skipped), or 0 when none was
  // chosen. on_choose is raised with the index after the menu has closed. An empty menu, or a
  // call while the menu is already open, returns 0 at once.
  int PopUp(HWND owner);
  int PopUpAt(HWND owner, POINT screen_point);

  // Raised once for the chosen item, with its 1-based index.
  std::function<void(int index)> on_choose;
  // Raised when the menu is on screen and about to take input (the window is hwnd()).
  std::function<void()> on_open;

  int item_count() const;
  int separator_count() const;
  bool is_open() const { return running_; }
  // The 1-based index of the picked item, 0 for none.
  int picked_item() const;
  // Screen rectangle of item `index` (1-based) while the menu is open; empty otherwise.
  RECT ItemScreenRect(int index) const;
  // The translucency as applied: the opacity 1..254, or 255 for opaque.
  BYTE opacity() const;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  // What a screen reader reads (AccessibleSource).
  long AccessibleRole() const override { return ROLE_SYSTEM_MENUPOPUP; }
  std::vector<AccessiblePart> AccessibleParts() const override;
  long AccessibleFocusedPart() const override { return picked_item(); }
  bool DoAccessibleAction(long child) override;

  struct Entry {
    bool separator = false;
    bool enabled = true;
    std::wstring caption;
    std::wstring shortcut;
    bool checked = false;
    COLORREF color = 0;
    HICON borrowed = nullptr;
    int icon_id = 0;
    int bitmap_id = 0;
    COLORREF transparent = 0;
    UniqueIcon owned;
    int top = 0, bottom = 0;  // client pixels, set by the layout
    HICON icon() const { return owned ? owned.get() : borrowed; }
  };

  void LoadPictures(int size);
  void Layout(HDC dc, int* width, int* height);
  void Draw(HDC dc, int width, int height);
  int EntryAt(POINT client) const;
  bool Choosable(int entry) const;
  int ItemIndexOf(int entry) const;
  int EntryOfItem(int index) const;
  void Pick(int entry);
  void Step(int direction, bool from_end);
  void HandleKey(const MSG& msg);
  void Close(int chosen_entry);

  std::vector<Entry> entries_;
  int translucency_ = 0;
  HMODULE resource_module_ = nullptr;
  Scale scale_;
  UniqueFont font_;
  int icon_size_ = 16;
  int width_ = 0;
  int picked_ = -1;  // entry position, -1 for none
  bool running_ = false;
  int chosen_ = -1;
  POINT last_mouse_{};  // pointer position of the last move that counted
};

}  // namespace vantro

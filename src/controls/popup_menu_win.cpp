/*
 * Implements the popup menu: items and separators live together in one vector of entries, and the
 * public 1-based item index is turned into an entry position by skipping separators. PopUpAt
 * creates the window at the pointer, loads the resource pictures, lays the entries out, moves the
 * window inside the monitor's work area, then runs its own message loop until Close clears
 * running_. Keys are taken from the loop before dispatch, while mouse messages reach HandleMessage
 * through capture; both act through Pick, Step and Close. After the loop the window is destroyed,
 * owned pictures and the font are freed, and the chosen index is reported. Layout must run before
 * Draw, EntryAt or ItemScreenRect, which read each entry's top and bottom and width_.
 */
#include "controls/popup_menu_win.h"

#include "base/ui_font_win.h"

#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "base/dpi_win.h"
#include "base/high_contrast_win.h"
#include "controls/menu_drawing_win.h"
#include "controls/picture_win.h"
#include "data/wide_win.h"

namespace vantro {

namespace {

// Colours that go with the drop window's badge (dark blue to teal).
constexpr COLORREF kPanel = RGB(251, 253, 254);
constexpr COLORREF kGutter = RGB(231, 242, 246);
constexpr COLORREF kFrame = RGB(17, 45, 86);
constexpr COLORREF kSeparator = RGB(196, 216, 226);
constexpr COLORREF kPickFill = RGB(212, 238, 240);
constexpr COLORREF kPickFrame = RGB(18, 148, 158);
constexpr COLORREF kGreyedText = RGB(150, 158, 166);

// Design sizes in 96-DPI pixels.
constexpr int kBorder = 1;
constexpr int kPadY = 3;     // above the first and below the last line
constexpr int kIconPad = 6;  // each side of the picture in the tinted column
constexpr int kTextGap = 8;  // tinted column to caption
constexpr int kTextRight = 28;
constexpr int kItemPadY = 8;  // added to the taller of picture and caption
constexpr int kSeparatorHeight = 7;
constexpr int kPickInset = 2;
constexpr int kMinWidth = 120;
constexpr int kShortcutGap = 24;  // caption to the shortcut at the right
constexpr COLORREF kCheckInk = RGB(17, 45, 86);
constexpr double kFontPoints = 9;

// Compares the foreground window's thread with the calling thread, so a window of another thread
// in this same process does not count as ours.
bool ForegroundIsOurs() {
  HWND foreground = GetForegroundWindow();
  return foreground != nullptr &&
         GetWindowThreadProcessId(foreground, nullptr) == GetCurrentThreadId();
}

// Another program's window came forward: the menu closes as a system menu does. The desktop
// taking the focus (as it does on a display without a window manager) is no other program.
bool AnotherProgramCameForward() {
  HWND foreground = GetForegroundWindow();
  return foreground != nullptr && foreground != GetDesktopWindow() &&
         foreground != GetShellWindow() && !ForegroundIsOurs();
}

}  // namespace

PopupMenu::~PopupMenu() = default;

// picked_ is reset because it is an entry position and every position disappears; owned pictures
// go with the entries.
void PopupMenu::Clear() {
  entries_.clear();
  picked_ = -1;
  if (running_) InvalidateRect(hwnd(), nullptr, FALSE);
}

// Only reserves space, and only for a positive count; nothing is added.
void PopupMenu::Prepare(int count) {
  if (count > 0) entries_.reserve(entries_.size() + static_cast<size_t>(count));
}

// The icon is stored as borrowed; owned stays empty, and Entry::icon() returns owned ahead of
// borrowed.
void PopupMenu::AddItem(const std::string& caption_utf8, HICON icon, COLORREF color) {
  Entry entry;
  entry.caption = Widen(caption_utf8);
  entry.color = color;
  entry.borrowed = icon;
  entries_.push_back(std::move(entry));
}

// Passing nullptr leaves borrowed empty; the icon itself is loaded by LoadPictures when the menu
// opens, at that DPI's size.
void PopupMenu::AddIconResourceItem(const std::string& caption_utf8, int icon_id, COLORREF color) {
  AddItem(caption_utf8, nullptr, color);
  entries_.back().icon_id = icon_id;
}

void PopupMenu::AddBitmapResourceItem(const std::string& caption_utf8, int bitmap_id,
                                      COLORREF transparent, COLORREF color) {
  AddItem(caption_utf8, nullptr, color);
  entries_.back().bitmap_id = bitmap_id;
  entries_.back().transparent = transparent;
}

void PopupMenu::AddSeparator() {
  Entry entry;
  entry.separator = true;
  entries_.push_back(std::move(entry));
}

void PopupMenu::SetItemEnabled(int index, bool enabled) {
  const int entry = EntryOfItem(index);
  if (entry < 0) return;
  entries_[entry].enabled = enabled;
  // A greyed entry loses the pick, so Enter cannot choose it.
  if (!enabled && picked_ == entry) picked_ = -1;
  if (running_) InvalidateRect(hwnd(), nullptr, FALSE);
}

void PopupMenu::SetItemShortcut(int index, const std::string& text_utf8) {
  const int entry = EntryOfItem(index);
  if (entry >= 0) entries_[entry].shortcut = Widen(text_utf8);
}

void PopupMenu::SetItemChecked(int index, bool checked) {
  const int entry = EntryOfItem(index);
  if (entry < 0) return;
  entries_[entry].checked = checked;
  if (running_) InvalidateRect(hwnd(), nullptr, FALSE);
}

bool PopupMenu::item_checked(int index) const {
  const int entry = EntryOfItem(index);
  return entry >= 0 && entries_[entry].checked;
}

bool PopupMenu::item_enabled(int index) const {
  const int entry = EntryOfItem(index);
  return entry >= 0 && entries_[entry].enabled;
}

// The range check lets -1 and out-of-range positions count as not choosable.
bool PopupMenu::Choosable(int entry) const {
  return entry >= 0 && entry < static_cast<int>(entries_.size()) && !entries_[entry].separator &&
         entries_[entry].enabled;
}

int PopupMenu::item_count() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.separator; }));
}

int PopupMenu::separator_count() const {
  return static_cast<int>(entries_.size()) - item_count();
}

BYTE PopupMenu::opacity() const {
  // Only 1..254 are kept; 0, 255, negatives and larger values all give 255, which PopUpAt treats
  // as opaque with no layered style.
  return translucency_ >= 1 && translucency_ <= 254 ? static_cast<BYTE>(translucency_) : 255;
}

// Counts non-separator entries up to and including `entry`: for [item, separator, item], entry 2
// gives item 2. A separator or -1 gives 0, the "none" value PopUpAt and picked_item report.
int PopupMenu::ItemIndexOf(int entry) const {
  if (entry < 0 || entry >= static_cast<int>(entries_.size()) || entries_[entry].separator) {
    return 0;
  }
  int index = 0;
  for (int i = 0; i <= entry; ++i) index += entries_[i].separator ? 0 : 1;
  return index;
}

// The inverse of ItemIndexOf: n is incremented before the comparison, so index 0 or a negative
// index never matches and returns -1.
int PopupMenu::EntryOfItem(int index) const {
  for (int i = 0, n = 0; i < static_cast<int>(entries_.size()); ++i) {
    if (!entries_[i].separator && ++n == index) return i;
  }
  return -1;
}

int PopupMenu::picked_item() const {
  return ItemIndexOf(picked_);
}

// Uses the band Layout stored and the width_ of the open window; the two RECT corners are mapped
// as two POINTs.
RECT PopupMenu::ItemScreenRect(int index) const {
  RECT rect{};
  const int entry = EntryOfItem(index);
  if (!running_ || entry < 0) return rect;
  rect = RECT{0, entries_[entry].top, width_, entries_[entry].bottom};
  MapWindowPoints(hwnd(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Runs on each open with the DPI-dependent size and replaces any earlier owned picture. When
// loading fails, owned stays empty and icon() falls back to the borrowed handle.
void PopupMenu::LoadPictures(int size) {
  HMODULE module = resource_module_ != nullptr ? resource_module_ : ModuleInstance();
  for (Entry& entry : entries_) {
    if (entry.icon_id != 0) {
      entry.owned.reset(static_cast<HICON>(
          LoadImageW(module, MAKEINTRESOURCEW(entry.icon_id), IMAGE_ICON, size, size, 0)));
    } else if (entry.bitmap_id != 0) {
      entry.owned = IconFromBitmapResource(module, entry.bitmap_id, entry.transparent, size);
    }
  }
}

// Measures with the menu's font selected. item_height is the taller of icon and font plus the
// scaled padding: at 100% with a 16-pixel icon and a 17-pixel font it is 17 + 8 = 25.
void PopupMenu::Layout(HDC dc, int* width, int* height) {
  SelectGuard select(dc, font_.get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int item_height =
      std::max(icon_size_, static_cast<int>(metrics.tmHeight)) + scale_.Px(kItemPadY);
  // At 100% with a 16-pixel icon: Px(1 + 12 + 8) + 16 = 37, the caption's left edge, which Draw
  // derives the same way.
  const int text_left = scale_.Px(kBorder + 2 * kIconPad + kTextGap) + icon_size_;
  int widest = 0;
  int widest_shortcut = 0;
  const auto text_width = [dc](const std::wstring& text) {
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    return static_cast<int>(extent.cx);
  };
  // Each entry's top and bottom are recorded so drawing, hit testing and the accessible rectangles
  // all use the same bands.
  int y = scale_.Px(kBorder + kPadY);
  for (Entry& entry : entries_) {
    entry.top = y;
    if (entry.separator) {
      y += scale_.Px(kSeparatorHeight);
    } else {
      widest = std::max(widest, text_width(entry.caption));
      if (!entry.shortcut.empty()) {
        widest_shortcut = std::max(widest_shortcut, text_width(entry.shortcut));
      }
      y += item_height;
    }
    entry.bottom = y;
  }
  // Width = max(120, 37 + widest caption + 24 + widest shortcut + 28) at 100%, so every caption
  // and shortcut fit side by side.
  if (widest_shortcut > 0) widest += scale_.Px(kShortcutGap) + widest_shortcut;
  *width = std::max(scale_.Px(kMinWidth), text_left + widest + scale_.Px(kTextRight));
  *height = y + scale_.Px(kPadY + kBorder);
}

// The panel and gutter are filled first and the frame last, so pick fills never cover the outer
// frame. ContrastColor substitutes the given system colour in high contrast.
void PopupMenu::Draw(HDC dc, int width, int height) {
  const int border = std::max(1, scale_.Px(kBorder));
  const int gutter_right = border + scale_.Px(2 * kIconPad) + icon_size_;
  const int text_left = gutter_right + scale_.Px(kTextGap);
  FillSolid(dc, RECT{0, 0, width, height}, ContrastColor(kPanel, COLOR_WINDOW));
  FillSolid(dc, RECT{border, border, gutter_right, height - border},
            ContrastColor(kGutter, COLOR_WINDOW));
  SelectGuard select(dc, font_.get());
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    const Entry& entry = entries_[i];
    if (entry.separator) {
      const int line = std::max(1, scale_.Px(1));
      const int y = (entry.top + entry.bottom - line) / 2;
      FillSolid(dc, RECT{text_left - scale_.Px(4), y, width - border - scale_.Px(4), y + line},
                ContrastColor(kSeparator, COLOR_GRAYTEXT));
      continue;
    }
    const bool picked = i == picked_;
    if (picked) {
      const RECT pick{border + scale_.Px(kPickInset), entry.top,
                      width - border - scale_.Px(kPickInset), entry.bottom};
      FillSolid(dc, pick, ContrastColor(kPickFill, COLOR_HIGHLIGHT));
      FrameSolid(dc, pick, ContrastColor(kPickFrame, COLOR_HIGHLIGHT), std::max(1, scale_.Px(1)));
    }
    const int ink_index = picked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
    const int x = border + scale_.Px(kIconPad);
    const int y = entry.top + (entry.bottom - entry.top - icon_size_) / 2;
    if (entry.checked) {
      // The check sits in the picture column; with a picture present it is drawn framed, so both
      // remain visible.
      const bool framed = entry.icon() != nullptr;
      DrawCheck(dc, RECT{x, y, x + icon_size_, y + icon_size_}, framed,
                ContrastColor(framed ? kPickFrame : kCheckInk, ink_index));
    }
    if (HICON icon = entry.icon()) {
      if (entry.enabled) {
        DrawIconEx(dc, x, y, icon, icon_size_, icon_size_, 0, nullptr, DI_NORMAL);
      } else {
        DrawGreyedIcon(dc, x, y, icon, icon_size_);
      }
    }
    SetTextColor(dc, entry.enabled ? ContrastColor(entry.color, ink_index)
                                   : ContrastColor(kGreyedText, COLOR_GRAYTEXT));
    // The shortcut is drawn right-aligned and the caption left-aligned in the same rectangle;
    // Layout's width leaves room for both.
    RECT text{text_left, entry.top, width - scale_.Px(kTextRight) / 2, entry.bottom};
    if (!entry.shortcut.empty()) {
      DrawTextW(dc, entry.shortcut.c_str(), static_cast<int>(entry.shortcut.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_RIGHT);
    }
    DrawTextW(dc, entry.caption.c_str(), static_cast<int>(entry.caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  FrameSolid(dc, RECT{0, 0, width, height}, ContrastColor(kFrame, COLOR_WINDOWTEXT), border);
}

// Separators are skipped, so part order matches the 1-based item index used as child id.
std::vector<AccessiblePart> PopupMenu::AccessibleParts() const {
  std::vector<AccessiblePart> parts;
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    const Entry& entry = entries_[i];
    if (entry.separator) continue;
    AccessiblePart part;
    part.name = entry.caption;
    part.role = ROLE_SYSTEM_MENUITEM;
    part.state = STATE_SYSTEM_FOCUSABLE;
    if (!entry.enabled) part.state |= STATE_SYSTEM_UNAVAILABLE;
    if (entry.checked) part.state |= STATE_SYSTEM_CHECKED;
    if (i == picked_) part.state |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED;
    part.client = RECT{0, entry.top, width_, entry.bottom};
    part.shortcut = entry.shortcut;
    parts.push_back(std::move(part));
  }
  return parts;
}

// The child id is taken as a 1-based item index; greyed items and a closed menu refuse the action.
bool PopupMenu::DoAccessibleAction(long child) {
  const int entry = EntryOfItem(static_cast<int>(child));
  if (!running_ || !Choosable(entry)) return false;
  Close(entry);
  return true;
}

// Separators and greyed entries yield -1 as well, so hovering them clears the pick.
int PopupMenu::EntryAt(POINT client) const {
  RECT rect{};
  GetClientRect(hwnd(), &rect);
  if (!PtInRect(&rect, client)) return -1;
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    if (client.y >= entries_[i].top && client.y < entries_[i].bottom) {
      return Choosable(i) ? i : -1;
    }
  }
  return -1;
}

// Returns early when nothing changes, so repeated moves over one item neither repaint nor
// re-announce. The focus event carries the item index as child id.
void PopupMenu::Pick(int entry) {
  if (entry == picked_) return;
  picked_ = entry;
  InvalidateRect(hwnd(), nullptr, FALSE);
  if (running_ && entry >= 0) NotifyAccessibleEvent(EVENT_OBJECT_FOCUS, hwnd(), ItemIndexOf(entry));
}

// Returns when nothing is choosable, since the do-while below would otherwise never end. Starting
// at -1 or count makes the first step land on the first or last entry; with 4 entries, Down from
// entry 3 wraps to 0.
void PopupMenu::Step(int direction, bool from_end) {
  const int count = static_cast<int>(entries_.size());
  bool any = false;
  for (int i = 0; i < count; ++i) any = any || Choosable(i);
  if (!any) return;
  int at = from_end || picked_ < 0 ? (direction > 0 ? -1 : count) : picked_;
  do {
    at += direction;
    if (at < 0) at = count - 1;
    if (at >= count) at = 0;
  } while (!Choosable(at));
  Pick(at);
}

void PopupMenu::HandleKey(const MSG& msg) {
  // Key-up and character messages are dropped here, because the loop never dispatches key
  // messages.
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return;  // the rest is eaten
  switch (msg.wParam) {
    case VK_DOWN:
      Step(+1, false);
      break;
    case VK_UP:
      Step(-1, false);
      break;
    case VK_HOME:
      Step(+1, true);
      break;
    case VK_END:
      Step(-1, true);
      break;
    case VK_RETURN:
      // With nothing picked this passes -1, so the menu just closes.
      Close(picked_);
      break;
    case VK_ESCAPE:
    case VK_MENU:
    case VK_F10:
      Close(-1);
      break;
    default:
      break;
  }
}

// Only records the result; the loop in PopUpAt notices running_ is false after the current message
// and tears down. A call while closed does nothing, so the first Close wins.
void PopupMenu::Close(int chosen_entry) {
  if (!running_) return;
  chosen_ = chosen_entry;
  running_ = false;
}

int PopupMenu::PopUp(HWND owner) {
  POINT pt{};
  GetCursorPos(&pt);
  return PopUpAt(owner, pt);
}

int PopupMenu::PopUpAt(HWND owner, POINT screen_point) {
  // Refuses to reopen while open and refuses an empty menu.
  if (running_ || hwnd() != nullptr || item_count() == 0) return 0;
  const BYTE alpha = opacity();
  // No-activate here and MA_NOACTIVATE below keep the owner the active window while the menu takes
  // input.
  DWORD ex_style = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
  if (alpha < 255) ex_style |= WS_EX_LAYERED;
  // Made at the pointer first, so that it takes the DPI of the monitor it opens on.
  if (!CreateWindowObject(L"VantroPopupMenu", ex_style, WS_POPUP, screen_point.x, screen_point.y, 1,
                          1, owner, nullptr, CS_DROPSHADOW)) {
    return 0;
  }
  if (alpha < 255) SetLayeredWindowAttributes(hwnd(), 0, alpha, LWA_ALPHA);
  // DPI, icon size and font come from the window just created, so pictures and layout match the
  // monitor at the pointer.
  scale_ = WindowScale(hwnd());
  icon_size_ = SmallIconSize(scale_);
  font_ = CreateScaledFont(scale_, ChineseUiFontFace(), kFontPoints);
  LoadPictures(icon_size_);
  int width = 0, height = 0;
  {
    WindowDc dc(hwnd());
    Layout(dc.get(), &width, &height);
  }
  width_ = width;
  // Flipped to the left of / above the pointer where the monitor's work area ends.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromPoint(screen_point, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  int x = screen_point.x, y = screen_point.y;
  // With work.right 1920, x 1800 and width 200, the menu moves to 1600; max keeps it from passing
  // the left edge.
  if (x + width > work.right) x = std::max<int>(work.left, x - width);
  if (y + height > work.bottom) y = std::max<int>(work.top, y - height);

  picked_ = -1;
  chosen_ = -1;
  // Seeds the last position, so the WM_MOUSEMOVE from showing under a still pointer is ignored.
  GetCursorPos(&last_mouse_);
  running_ = true;
  if (owner != nullptr && !ForegroundIsOurs()) SetForegroundWindow(owner);
  // The other-program check in the loop applies only if this thread held the foreground when the
  // menu opened.
  const bool had_foreground = ForegroundIsOurs();
  SetWindowPos(hwnd(), HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow(hwnd());
  // With capture, presses anywhere arrive here, outside ones with client coordinates outside the
  // client rectangle.
  SetCapture(hwnd());
  NotifyAccessibleEvent(EVENT_SYSTEM_MENUPOPUPSTART, hwnd());
  if (on_open) on_open();
  while (running_) {
    MSG msg;
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // WM_QUIT is posted again so the outer loop also ends; an error (-1) just closes.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
      Close(-1);
      break;
    }
    // Keys for any window of the thread go to the menu and are never dispatched.
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
      HandleKey(msg);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    if (had_foreground && AnotherProgramCameForward()) Close(-1);
    if (owner != nullptr && !IsWindow(owner)) Close(-1);
  }
  // The index is computed before picked_ is reset, and on_choose runs only after the window is
  // destroyed and the pictures and font freed.
  running_ = false;
  if (hwnd() != nullptr) {
    NotifyAccessibleEvent(EVENT_SYSTEM_MENUPOPUPEND, hwnd());
    if (GetCapture() == hwnd()) ReleaseCapture();
    DestroyWindow(hwnd());
  }
  const int index = ItemIndexOf(chosen_);
  picked_ = -1;
  for (Entry& entry : entries_) entry.owned.reset();
  font_.reset();
  if (index > 0 && on_choose) on_choose(index);
  return index;
}

LRESULT PopupMenu::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // Repaints when colours may have changed, so high contrast switches take effect while open.
  if (ColorsMayHaveChanged(msg)) InvalidateRect(hwnd(), nullptr, FALSE);
  switch (msg) {
    case WM_GETOBJECT:
      if (const auto answer = AnswerGetObject(hwnd(), wp, lp)) return *answer;
      break;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      // Claims the erase; painting covers the whole client area itself.
      return 1;
    case WM_PAINT: {
      PaintScope paint(hwnd());
      RECT client{};
      GetClientRect(hwnd(), &client);
      BufferedPaint buffer(paint.dc(), client.right, client.bottom);
      Draw(buffer.dc(), client.right, client.bottom);
      return 0;
    }
    // Draws straight into the supplied DC, without the buffer used for WM_PAINT.
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(hwnd(), &client);
      Draw(reinterpret_cast<HDC>(wp), client.right, client.bottom);
      return 0;
    }
    case WM_MOUSEMOVE: {
      // Only a real move picks: a window shown under a still pointer also gets a WM_MOUSEMOVE,
      // which must not undo a pick made with the keyboard.
      POINT screen{};
      GetCursorPos(&screen);
      if (screen.x == last_mouse_.x && screen.y == last_mouse_.y) return 0;
      last_mouse_ = screen;
      Pick(EntryAt(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}));
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      RECT client{};
      GetClientRect(hwnd(), &client);
      // An outside press closes and returns 0, so it reaches no other window.
      if (!PtInRect(&client, pt)) {
        Close(-1);
      } else {
        Pick(EntryAt(pt));
      }
      return 0;
    }
    // Only a release over a choosable entry chooses; elsewhere the menu stays open. Middle-button
    // releases are not handled here.
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      const int entry = EntryAt(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      if (entry >= 0) Close(entry);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // lp is the window gaining capture; any other window taking the mouse closes the menu. The
      // ReleaseCapture during teardown lands here too, after Close no longer acts.
      if (reinterpret_cast<HWND>(lp) != hwnd()) Close(-1);
      return 0;
    case WM_CANCELMODE:
      Close(-1);
      return 0;
    // Ends the loop if the window is destroyed from elsewhere.
    case WM_DESTROY:
      Close(-1);
      break;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

}  // namespace vantro

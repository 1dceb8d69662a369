/*
 * An owner-drawn check box window. Windows messages become calls on state_, which decides the
 * value, the cell to show and the events. state_ calls back through on_cell, on_watch and
 * on_event, set in the constructor. Painting copies the current cell from a bitmap strip, or draws
 * the box with system colours under high contrast, then writes the caption. The font and strip
 * must exist before painting, so Create and SetScale build both. Value changes are reported to
 * accessibility only when they differ from the last value reported.
 */
#include "widgets/xp_check_box_win.h"

#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>

#include "base/dpi_win.h"
#include "base/gui_counts_win.h"
#include "base/handles_win.h"
#include "base/high_contrast_win.h"
#include "controls/picture_win.h"
#include "base/ui_font_win.h"
#include "widgets/xp_check_looks.h"

namespace vantro {
namespace {

constexpr wchar_t kClassName[] = L"VantroXpCheckBox";
constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT kHoverMs = 10;
constexpr int kBoxPx = 13;              // the box, in 96-DPI pixels
constexpr double kCaptionLeftTw = 240;  // the caption's left edge, in twips
constexpr double kFontPoints = 9;

// The shift state as the events carry it: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftState() {
  int shift = 0;
  // GetKeyState is negative while the key is held down.
  if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
  if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
  if (GetKeyState(VK_MENU) < 0) shift |= 4;
  return shift;
}

// The buttons held, as the mouse events carry them: 1 left, 2 right, 4 middle.
int Buttons(WPARAM wp) {
  return ((wp & MK_LBUTTON) ? 1 : 0) | ((wp & MK_RBUTTON) ? 2 : 0) | ((wp & MK_MBUTTON) ? 4 : 0);
}

// The button of a right or middle button message: 2 right, 4 middle.
int OtherButton(UINT msg) {
  // Anything but a right-button message counts as middle, so only right or middle messages may
  // come here.
  return msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK || msg == WM_RBUTTONUP ? 2 : 4;
}

}  // namespace

UniqueBitmap CheckStripBitmap(int look, const Scale& scale) {
  const PictureStrip strip = DrawCheckStrip(look, scale.Px(kBoxPx));
  if (strip.empty()) return {};
  void* bits = nullptr;
  UniqueBitmap bitmap = CreateDib32(strip.width(), strip.cell_height, &bits);
  if (!bitmap || bits == nullptr) return {};
  // The strip's pixels are copied as they are, one uint32_t each, into the strip-sized DIB.
  std::memcpy(bits, strip.bgra.data(), strip.bgra.size() * sizeof(uint32_t));
  GdiFlush();
  return bitmap;
}

XpCheckBox::XpCheckBox() {
  // The callbacks are bound before SetLook, so anything the state reports while taking its look
  // reaches this object; Redraw does nothing to a window not yet made.
  state_.on_cell = [this] { Redraw(); };
  state_.on_watch = [this](bool on) { OnWatch(on); };
  state_.on_event = [this](const CheckEventArgs& args) { OnEvent(args); };
  state_.SetLook(kDefaultCheckLook);
}

bool XpCheckBox::Create(HWND parent, int x, int y, int width, int height, int id,
                        const std::wstring& caption, const Scale& scale) {
  // Font and strip are made before the window, so the first paint has them.
  caption_ = caption;
  scale_ = scale;
  MakeFont();
  MakeStrip();
  return CreateWindowObject(kClassName, WS_EX_NOPARENTNOTIFY, WS_CHILD | WS_VISIBLE | WS_TABSTOP, x,
                            y, width, height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
}

void XpCheckBox::SetValue(int value) {
  state_.SetValue(value);
  AnnounceValue();
}

long XpCheckBox::AccessibleState(long standard) const {
  // Only the checked and mixed bits are replaced; the caller's other state bits stay.
  standard &= ~(STATE_SYSTEM_CHECKED | STATE_SYSTEM_MIXED);
  if (state_.value() == kChecked) standard |= STATE_SYSTEM_CHECKED;
  if (state_.value() == kMixed) standard |= STATE_SYSTEM_MIXED;
  return standard;
}

void XpCheckBox::AnnounceValue() {
  // Redraw also calls this, so a value change reached through any path is announced once.
  if (state_.value() == announced_value_) return;
  announced_value_ = state_.value();
  NotifyAccessibleEvent(EVENT_OBJECT_STATECHANGE, hwnd());
}

bool XpCheckBox::SetLook(int look) {
  if (!state_.SetLook(look)) return false;
  MakeStrip();
  Redraw();
  return true;
}

void XpCheckBox::SetEnabled(bool enabled) {
  if (hwnd() != nullptr) {
    // Before the window exists there is no WM_ENABLE to carry it, so the state is set directly.
    EnableWindow(hwnd(), enabled ? TRUE : FALSE);  // WM_ENABLE tells the state
  } else {
    state_.SetEnabled(enabled);
  }
}

void XpCheckBox::SetCaption(const std::wstring& caption) {
  caption_ = caption;
  Redraw();
}

void XpCheckBox::SetForeColor(COLORREF color) {
  fore_color_ = color;
  Redraw();
}

void XpCheckBox::SetScale(const Scale& scale) {
  scale_ = scale;
  MakeFont();
  MakeStrip();
  Redraw();
}

void XpCheckBox::MakeFont() {
  font_ = CreateScaledFont(scale_, ChineseUiFontFace(), kFontPoints);
}

void XpCheckBox::MakeStrip() {
  cell_size_ = scale_.Px(kBoxPx);
  UniqueBitmap bitmap = CheckStripBitmap(state_.look(), scale_);
  // On failure cell_size_ is already the new size but strip_ keeps its old bitmap.
  if (!bitmap) return;
  WindowDc screen(nullptr);
  strip_.reset(screen.get(), std::move(bitmap));
}

SIZE XpCheckBox::IdealSize() const {
  WindowDc screen(nullptr);
  SelectGuard select(screen.get(), font_.get());
  SIZE text{};
  GetTextExtentPoint32W(screen.get(), caption_.c_str(), static_cast<int>(caption_.size()), &text);
  // The width is the caption's left edge in twips, plus the text width, plus padding; the height
  // is the larger of the box and the padded text.
  const int pad = scale_.Px(2);  // room for the focus rectangle
  return SIZE{scale_.Tw(kCaptionLeftTw) + text.cx + pad,
              std::max(cell_size_, static_cast<int>(text.cy) + pad)};
}

RECT XpCheckBox::BoxRect() const {
  RECT client{};
  if (hwnd() != nullptr) GetClientRect(hwnd(), &client);
  // Centred vertically: client height 20 and cell 13 give top 3. With no window the client height
  // is 0 and top is negative.
  const int top = (client.bottom - cell_size_) / 2;
  return RECT{0, top, cell_size_, top + cell_size_};
}

void XpCheckBox::Redraw() {
  if (hwnd() != nullptr) InvalidateRect(hwnd(), nullptr, FALSE);
  AnnounceValue();
}

void XpCheckBox::OnWatch(bool on) {
  if (hwnd() == nullptr) return;
  if (on) {
    // While state_ watches, the timer polls the cursor every kHoverMs.
    SetWindowTimer(hwnd(), kHoverTimer, kHoverMs);
  } else {
    KillWindowTimer(hwnd(), kHoverTimer);
  }
}

void XpCheckBox::OnEvent(const CheckEventArgs& args) {
  if (on_event) on_event(args);
  if (args.event == CheckEvent::kClick && on_click) on_click();
  if (args.event == CheckEvent::kMouseOut && on_mouse_out) on_mouse_out();
}

void XpCheckBox::DrawContrastBox(HDC dc, const RECT& box) const {
  // The cell's value and state (normal, hot, pressed, disabled) drawn in the system's colours:
  // a box of the window's colour, its frame of the text's (the highlight's while the mouse is on
  // it, grey when disabled), a tick or, for mixed, a square inside.
  const int value = state_.cell() / 4, look = state_.cell() % 4;
  const int ink_index = look == 3 ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
  FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
  const int thin = std::max(1, scale_.Px(1));
  UniquePen frame(CreatePen(PS_INSIDEFRAME, look == 1 || look == 2 ? 2 * thin : thin,
                            GetSysColor(look == 1 || look == 2 ? COLOR_HIGHLIGHT : ink_index)));
  {
    SelectGuard pen(dc, frame.get());
    SelectGuard brush(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
  }
  const int w = box.right - box.left;
  if (value == 1) {
    // For w = 13 the pen is max(2, 1) = 2 wide and the tick runs through (3,6), (5,9), (10,3) from
    // the box corner.
    UniquePen tick(CreatePen(PS_SOLID, std::max(2, w / 7), GetSysColor(ink_index)));
    SelectGuard pen(dc, tick.get());
    const POINT points[] = {{box.left + w * 3 / 13, box.top + w * 6 / 13},
                            {box.left + w * 5 / 13, box.top + w * 9 / 13},
                            {box.left + w * 10 / 13, box.top + w * 3 / 13}};
    Polyline(dc, points, 3);
  } else if (value == 2) {
    RECT inner = box;
    // An inset of 3/13 of w per side: for w = 13, a 7 × 7 square.
    InflateRect(&inner, -w * 3 / 13, -w * 3 / 13);
    FillRect(dc, &inner, GetSysColorBrush(ink_index));
  }
}

void XpCheckBox::Draw(HDC buffer, int width, int height) {
  // The parent's background goes down first, since the caption is drawn transparently.
  PaintParentBackground(hwnd(), buffer, width, height);
  const RECT box = BoxRect();
  const bool contrast = HighContrastOn();
  if (contrast) {
    DrawContrastBox(buffer, box);
  } else if (strip_) {
    BitBlt(buffer, box.left, box.top, cell_size_, cell_size_, strip_.dc(),
           std::clamp(state_.cell(), 0, kCheckCellCount - 1) * cell_size_, 0, SRCCOPY);
  }
  SelectGuard select(buffer, font_.get());
  SetBkMode(buffer, TRANSPARENT);
  // Disabled grey wins over high contrast, which wins over the chosen colour.
  SetTextColor(buffer, !state_.enabled() ? GetSysColor(COLOR_GRAYTEXT)
                       : contrast        ? GetSysColor(COLOR_WINDOWTEXT)
                                         : fore_color_);
  SIZE text{};
  GetTextExtentPoint32W(buffer, caption_.c_str(), static_cast<int>(caption_.size()), &text);
  const int left = scale_.Tw(kCaptionLeftTw);
  const int top = (height - text.cy) / 2;
  RECT label{left, top, left + text.cx, top + text.cy};
  DrawTextW(buffer, caption_.c_str(), static_cast<int>(caption_.size()), &label,
            DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  if (GetFocus() == hwnd()) {
    // The focus rectangle sits one pixel outside the caption but is cut at the window's edge.
    RECT focus{label.left - 1, label.top - 1, std::min<LONG>(label.right + 1, width),
               std::min<LONG>(label.bottom + 1, height)};
    SetTextColor(buffer, RGB(0, 0, 0));
    DrawFocusRect(buffer, &focus);
  }
}

LRESULT XpCheckBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // The coordinates are read for every message but only mean something for mouse messages.
  const auto x = static_cast<float>(GET_X_LPARAM(lp));
  const auto y = static_cast<float>(GET_Y_LPARAM(lp));
  switch (msg) {
    case WM_GETOBJECT:
      if (const auto answer = AnswerGetObject(hwnd(), wp, lp)) return *answer;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Focus is taken first, so the keyboard follows a click.
      if (GetFocus() != hwnd()) SetFocus(hwnd());
      press_.Down(hwnd());
      state_.MouseDown(1, ShiftState(), x, y);
      return 0;
    case WM_MOUSEMOVE:
      if (press_.pressed()) press_.Move(hwnd(), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      state_.MouseMove(Buttons(wp), ShiftState(), x, y);
      return 0;
    case WM_LBUTTONUP: {
      // press_.Up decides whether the release counts as a click, and Click comes only after
      // MouseUp.
      const bool click = press_.Up(hwnd(), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      state_.MouseUp(1, ShiftState(), x, y);
      if (click) state_.Click();
      return 0;
    }
    // The right and the middle button press it as well (the pressed cell, MouseDown and
    // MouseUp with their button); only the left one clicks.
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      press_.Down(hwnd());
      state_.MouseDown(OtherButton(msg), ShiftState(), x, y);
      return 0;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      // Whatever Up returns is ignored, so these buttons never click.
      press_.Up(hwnd(), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      state_.MouseUp(OtherButton(msg), ShiftState(), x, y);
      return 0;
    case WM_CAPTURECHANGED:
      // Someone else took the mouse: the press ends without a click.
      if (press_.pressed()) {
        press_.Cancel();
        // The state is told of a left-button release at 0,0, whichever button was pressed.
        state_.MouseUp(1, ShiftState(), 0, 0);
      }
      return 0;
    case WM_TIMER:
      if (wp == kHoverTimer) {
        POINT pt{};
        GetCursorPos(&pt);
        ScreenToClient(hwnd(), &pt);
        RECT client{};
        GetClientRect(hwnd(), &client);
        // Both edges count as inside.
        state_.HoverTick(pt.x >= 0 && pt.x <= client.right && pt.y >= 0 && pt.y <= client.bottom);
        return 0;
      }
      break;
    case WM_GETDLGCODE:
      // Asks the dialog to pass characters here, so WM_CHAR reaches state_.Char.
      return DLGC_WANTCHARS;
    case WM_KEYDOWN:
      state_.KeyDown(static_cast<int>(wp), ShiftState());
      return 0;
    case WM_CHAR:
      state_.Char(static_cast<int>(wp));
      return 0;
    case WM_KEYUP:
      state_.KeyUp(static_cast<int>(wp), ShiftState());
      return 0;
    case WM_SETFOCUS:
      state_.GotFocus();
      Redraw();
      return 0;
    case WM_KILLFOCUS:
      state_.LostFocus();
      Redraw();
      return 0;
    case WM_ENABLE:
      state_.SetEnabled(wp != 0);
      Redraw();
      return 0;
    case WM_SIZE:
      Redraw();
      return 0;
    case WM_DESTROY:
      // The hover timer is stopped before the window goes; break still lets the base handler see
      // WM_DESTROY.
      KillWindowTimer(hwnd(), kHoverTimer);
      break;
    default:
      break;
  }
  return ChildControl::HandleMessage(msg, wp, lp);
}

}  // namespace vantro

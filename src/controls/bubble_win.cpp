/*
 * Show creates the popup on its first call and reuses it afterwards, measures the text in a font
 * built for the scale, and places a rounded window beside the anchor inside the anchor monitor's
 * work area. ShowFor adds a timer whose tick reaches HandleMessage, which calls Hide. OnPaint
 * draws the rounded body and the text with the same padding Show measured with, so the text fits
 * the window. The note is never activated and lets the mouse through.
 */
#include "controls/bubble_win.h"

#include <algorithm>

#include "base/dpi_win.h"
#include "base/gui_counts_win.h"
#include "base/ui_font_win.h"
#include "data/wide_win.h"

namespace vantro {
namespace {

constexpr wchar_t kClassName[] = L"VantroBubble";
constexpr COLORREF kBackColor = RGB(0x1E, 0x3C, 0x72);  // the drop window's own blue
constexpr COLORREF kRimColor = RGB(0x9C, 0xB8, 0xE6);
constexpr COLORREF kTextColor = RGB(0xFF, 0xFF, 0xFF);
// Design sizes in 96-DPI pixels.
constexpr int kPadX = 10, kPadY = 5, kGap = 6, kCorner = 8;
constexpr double kFontPoints = 9;

}  // namespace

bool Bubble::Show(HWND anchor, const Scale& scale, std::string_view text_utf8) {
  // The popup is owned by the anchor. If creation fails, nothing else changes and Show returns
  // false.
  if (hwnd() == nullptr &&
      !CreateWindowObject(kClassName, WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, WS_POPUP,
                          0, 0, 1, 1, anchor, nullptr)) {
    return false;
  }
  // A new font is built only when there is none yet or the scale changed, so repeated notes at one
  // scale reuse the same GDI font.
  if (!font_ || scale != scale_) {
    scale_ = scale;
    font_ = CreateScaledFont(scale_, ChineseUiFontFace(), kFontPoints);
  }
  text_ = Widen(text_utf8);
  SetWindowTextW(hwnd(), text_.c_str());

  SIZE extent{};
  {
    WindowDc dc(hwnd());
    SelectGuard font(dc.get(), font_.get());
    // Without DT_SINGLELINE, DT_CALCRECT breaks at each "\n" and returns the widest line's width
    // and the height of all lines together.
    if (multi_line()) {
      RECT box{};
      DrawTextW(dc.get(), text_.c_str(), static_cast<int>(text_.size()), &box,
                DT_CALCRECT | DT_NOPREFIX);
      extent = {box.right - box.left, box.bottom - box.top};
    } else {
      GetTextExtentPoint32W(dc.get(), text_.c_str(), static_cast<int>(text_.size()), &extent);
    }
  }
  // At a scale where Px returns its argument, 100 x 16 of text gives a 120 x 26 note.
  const int width = extent.cx + 2 * scale_.Px(kPadX);
  const int height = extent.cy + 2 * scale_.Px(kPadY);

  // Beside the anchor, on the side with room, level with its middle, inside the work area.
  RECT beside{};
  GetWindowRect(anchor, &beside);
  MONITORINFO monitor{sizeof monitor};
  GetMonitorInfoW(MonitorFromWindow(anchor, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const int gap = scale_.Px(kGap);
  int x = beside.right + gap;
  // The note moves left only when the right side overflows and the left side fits. For example,
  // with the work area's right edge at 1920, the anchor spanning 1500 to 1800, a width of 200 and
  // a gap of 6, the right edge would reach 2006, so x becomes 1294.
  if (x + width > work.right && beside.left - gap - width >= work.left) {
    x = beside.left - gap - width;
  }
  // The max is applied last, so a note wider than the work area starts at the work area's left
  // edge.
  x = std::max<int>(work.left, std::min<int>(x, work.right - width));
  int y = (beside.top + beside.bottom - height) / 2;
  y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));

  const int corner = scale_.Px(kCorner);
  // The region reaches one pixel past the window so that RoundRect's rim at the right and bottom
  // edges stays inside it.
  UniqueRegion round(CreateRoundRectRgn(0, 0, width + 1, height + 1, corner, corner));
  // Once set, the region belongs to the system.
  if (round && SetWindowRgn(hwnd(), round.get(), FALSE) != 0) round.release();
  // SWP_NOACTIVATE and the tool-window, no-activate styles keep the focus on the anchor's window.
  SetWindowPos(hwnd(), HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(hwnd(), nullptr, FALSE);
  // The note paints now, so the new text shows before Show returns.
  UpdateWindow(hwnd());
  return true;
}

bool Bubble::ShowFor(HWND anchor, const Scale& scale, std::string_view text_utf8, UINT ms) {
  if (!Show(anchor, scale, text_utf8)) return false;
  SetWindowTimer(hwnd(), kHideTimer, ms);
  return true;
}

void Bubble::Hide() {
  if (hwnd() == nullptr) return;
  // The timer is killed so that a note hidden early, then shown again with Show, is not hidden by
  // an old tick.
  KillWindowTimer(hwnd(), kHideTimer);
  ShowWindow(hwnd(), SW_HIDE);
}

void Bubble::OnPaint(HDC buffer, const RECT& client, const RECT&) {
  UniqueBrush back(CreateSolidBrush(kBackColor));
  // The width is at least 1, so the rim stays visible even if Px(1) rounds to 0.
  UniquePen rim(CreatePen(PS_SOLID, std::max(1, scale_.Px(1)), kRimColor));
  {
    SelectGuard brush(buffer, back.get());
    SelectGuard pen(buffer, rim.get());
    const int corner = scale_.Px(kCorner);
    RoundRect(buffer, client.left, client.top, client.right, client.bottom, corner, corner);
  }
  SelectGuard font(buffer, font_.get());
  SetBkMode(buffer, TRANSPARENT);
  SetTextColor(buffer, kTextColor);
  RECT box = client;
  // Several lines are drawn inside the same padding that Show added. A single line is centred in
  // the whole client area, which gives the same position.
  if (multi_line()) {
    InflateRect(&box, -scale_.Px(kPadX), -scale_.Px(kPadY));
    DrawTextW(buffer, text_.c_str(), static_cast<int>(text_.size()), &box, DT_LEFT | DT_NOPREFIX);
  } else {
    DrawTextW(buffer, text_.c_str(), static_cast<int>(text_.size()), &box,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

LRESULT Bubble::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    // Ticks of other timers go on to the base class.
    case WM_TIMER:
      if (wp == kHideTimer) {
        Hide();
        return 0;
      }
      break;
    case WM_NCHITTEST:
      // The mouse (and a drag) goes through to whatever lies under the note.
      return HTTRANSPARENT;
    default:
      break;
  }
  return Window::HandleMessage(msg, wp, lp);
}

}  // namespace vantro

#include "app/caption_strip_win.h"

#include "base/high_contrast_win.h"

#include <algorithm>
#include <utility>

#include "app/scroll_caption.h"
#include "base/gui_counts_win.h"
#include "controls/picture_win.h"
#include "data/wide_win.h"

namespace vantro {

namespace {

// The box and the caption's line in it, in twips.
constexpr int kBoxLeft = 525, kBoxTop = 1635, kBoxWidth = 1095, kBoxHeight = 225;
constexpr int kTextTop = 30, kTextHeight = 180;

}  // namespace

void CaptionStrip::Attach(HWND window, BackgroundPainter paint_background) {
  window_ = window;
  paint_background_ = std::move(paint_background);
  left_twips_ = kCaptionStartTwips;
}

RECT CaptionStrip::Box() const {
  const ScaledRect r = scale_.TwRect(kBoxLeft, kBoxTop, kBoxWidth, kBoxHeight);
  return RECT{r.left, r.top, r.right, r.bottom};
}

void CaptionStrip::SetText(std::string text) {
  text_ = std::move(text);
  text_width_px_ = -1;
  text_picture_.reset();
  if (window_ != nullptr) {
    const RECT r = Box();
    InvalidateRect(window_, &r, FALSE);
  }
}

void CaptionStrip::SetSpeed(int ms) {
  speed_ms_ = ms;
  StartTimer();
}

void CaptionStrip::Layout(const Scale& scale) {
  scale_ = scale;
  font_ = CreateScaledFont(scale_, L"宋体", 9, FW_NORMAL);
  text_width_px_ = -1;
  text_picture_.reset();
  back_.reset();
  StartTimer();
}

void CaptionStrip::StartTimer() {
  if (window_ == nullptr) return;
  // The caption moves 10 twips every ScrollSpeed ms (and is drawn again only when that makes a
  // whole pixel). A speed of 0 stops it: the caption stands still.
  if (speed_ms_ <= 0) {
    KillWindowTimer(window_, kTimerId);
    return;
  }
  // The timer wakes once per screen pixel of travel (1.5 steps at 96 DPI, one at 144) and
  // takes the steps that are due by then, so nothing runs for a step too small to show.
  const double steps_per_pixel = std::max(1.0, scale_.ToTwips(1) / kCaptionStepTwips);
  steps_per_tick_ = steps_per_pixel;
  SetWindowTimer(window_, kTimerId,
                 static_cast<UINT>(std::clamp(speed_ms_ * steps_per_pixel, 1.0, 2147483647.0)));
}

void CaptionStrip::Stop() {
  if (window_ != nullptr) KillWindowTimer(window_, kTimerId);
}

bool CaptionStrip::OnTimer(UINT_PTR id) {
  if (id != kTimerId) return false;
  Step();
  return true;
}

int CaptionStrip::TextWidthPx() {
  if (text_width_px_ < 0) {
    WindowDc dc(window_);
    SelectGuard font(dc.get(), font_.get());
    const std::wstring w = Widen(text_);
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), w.c_str(), static_cast<int>(w.size()), &size);
    text_width_px_ = size.cx;
  }
  return text_width_px_;
}

void CaptionStrip::Step() {
  // The caption runs from right to left through its box and re-enters at the right edge.
  const int before = scale_.Tw(left_twips_);
  const auto width = static_cast<float>(scale_.ToTwips(TextWidthPx()));
  steps_due_ += steps_per_tick_;
  for (; steps_due_ >= 1; steps_due_ -= 1) {
    left_twips_ = ScrollCaptionStep(left_twips_, width, static_cast<float>(kBoxWidth));
  }
  if (scale_.Tw(left_twips_) == before) return;
  // Straight to the screen: one small picture put together, no repaint of the window.
  WindowDc dc(window_);
  Paint(dc.get());
}

void CaptionStrip::Refresh() {
  text_picture_.reset();
  back_.reset();
}

void CaptionStrip::Prepare(HDC compatible) {
  const RECT box = Box();
  const int w = box.right - box.left, h = box.bottom - box.top;
  if (w <= 0 || h <= 0) return;
  if (HighContrastOn() != high_contrast_) {
    high_contrast_ = !high_contrast_;
    Refresh();
  }
  if (!back_) {
    // What the window shows under the box, at the current scale.
    back_.reset(compatible, UniqueBitmap(CreateCompatibleBitmap(compatible, w, h)));
    if (!back_) return;
    const DcStateGuard state(back_.dc());
    SetViewportOrgEx(back_.dc(), -box.left, -box.top, nullptr);
    if (high_contrast_) {
      FillRect(back_.dc(), &box, GetSysColorBrush(COLOR_WINDOW));
    } else if (paint_background_) {
      paint_background_(back_.dc());
    }
  }
  if (!text_picture_) {
    // White on black, then the lightness becomes the alpha of the ink: black, or in high
    // contrast the window text colour (premultiplied).
    const std::wstring text = Widen(text_);
    const int tw = std::max(1, TextWidthPx() + 2);
    const int th = scale_.Tw(kTextHeight) + scale_.Px(4);
    void* bits = nullptr;
    UniqueBitmap dib = CreateDib32(tw, th, &bits);
    if (!dib || bits == nullptr) return;
    text_picture_.reset(compatible, std::move(dib));
    {
      const DcStateGuard state(text_picture_.dc());
      SelectObject(text_picture_.dc(), font_.get());
      SetBkMode(text_picture_.dc(), TRANSPARENT);
      SetTextColor(text_picture_.dc(), RGB(255, 255, 255));
      RECT line{0, 0, tw, th};
      DrawTextW(text_picture_.dc(), text.c_str(), static_cast<int>(text.size()), &line,
                DT_LEFT | DT_TOP | DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP);
      GdiFlush();
    }
    const COLORREF ink = high_contrast_ ? GetSysColor(COLOR_WINDOWTEXT) : RGB(0, 0, 0);
    auto* px = static_cast<uint32_t*>(bits);
    for (size_t i = 0; i < static_cast<size_t>(tw) * th; ++i) {
      const uint32_t p = px[i];
      const uint32_t a = std::max({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF});
      px[i] = a << 24 | (GetRValue(ink) * a / 255) << 16 | (GetGValue(ink) * a / 255) << 8 |
              (GetBValue(ink) * a / 255);
    }
    text_picture_size_ = {tw, th};
  }
}

void CaptionStrip::Paint(HDC dc) {
  // The box's background, the caption over it where it stands now, and the whole box to dc.
  Prepare(dc);
  if (!back_) return;
  const RECT box = Box();
  const int w = box.right - box.left, h = box.bottom - box.top;
  HDC strip = strip_.Get(dc, w, h);
  BitBlt(strip, 0, 0, w, h, back_.dc(), 0, 0, SRCCOPY);
  if (text_picture_) {
    const int x = scale_.Tw(left_twips_);
    const int y = scale_.Tw(kTextTop);
    const int from = std::max(0, -x);
    const int to = std::min<int>(text_picture_size_.cx, w - x);
    const int rows = std::min<int>(text_picture_size_.cy, h - y);
    if (to > from && rows > 0) {
      const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
      GdiAlphaBlend(strip, x + from, y, to - from, rows, text_picture_.dc(), from, 0, to - from,
                    rows, blend);
    }
  }
  BitBlt(dc, box.left, box.top, w, h, strip, 0, 0, SRCCOPY);
}

}  // namespace vantro

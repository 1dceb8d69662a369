#include "controls/image_button_win.h"

#include <windowsx.h>

#include "controls/picture_win.h"

namespace vantro {
namespace {

constexpr wchar_t kClassName[] = L"VantroImageButton";

// A 32-bit copy of the strip, so the mask colour compares exactly whatever the screen depth.
UniqueBitmap CopyStrip(HBITMAP strip, int width, int height) {
  void* bits = nullptr;
  UniqueBitmap copy = CreateDib32(width, height, &bits);
  if (!copy) return copy;
  UniqueMemDc from(CreateCompatibleDC(nullptr));
  UniqueMemDc to(CreateCompatibleDC(nullptr));
  {
    SelectGuard select_from(from.get(), strip);
    SelectGuard select_to(to.get(), copy.get());
    BitBlt(to.get(), 0, 0, width, height, from.get(), 0, 0, SRCCOPY);
  }
  GdiFlush();
  return copy;
}

}  // namespace

bool ImageButton::Create(HWND parent, int x, int y, int id) {
  return CreateWindowObject(
      kClassName, WS_EX_NOPARENTNOTIFY, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, cell_width_,
      cell_height_, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), 0);
}

void ImageButton::SetPicture(HBITMAP strip, COLORREF mask) {
  BITMAP info{};
  if (strip == nullptr || GetObjectW(strip, sizeof info, &info) == 0) return;
  const int height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  UniqueBitmap copy = CopyStrip(strip, info.bmWidth, height);
  if (!copy) return;
  strip_ = std::move(copy);
  mask_ = mask;
  cell_width_ = info.bmWidth / 3;
  cell_height_ = height;
  if (hwnd() != nullptr) {
    SetWindowPos(hwnd(), nullptr, 0, 0, cell_width_, cell_height_,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Redraw();
  }
}

int ImageButton::state() const {
  if (press_.pressed()) return press_.held_inside() ? kPressed : kNormal;
  return hover_ ? kHover : kNormal;
}

void ImageButton::Redraw() {
  if (hwnd() != nullptr) InvalidateRect(hwnd(), nullptr, FALSE);
}

// Asked again on every move: taking and releasing the capture may end the tracking.
void ImageButton::TrackLeave() {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = hwnd();
  TrackMouseEvent(&track);
}

void ImageButton::SetHover(bool hover) {
  if (hover_ == hover) return;
  hover_ = hover;
  Redraw();
}

void ImageButton::Draw(HDC buffer, int cw, int ch) {
  PaintParentBackground(hwnd(), buffer, cw, ch);
  if (!strip_ || cell_width_ <= 0) return;
  UniqueMemDc source(CreateCompatibleDC(buffer));
  SelectGuard select(source.get(), strip_.get());
  GdiTransparentBlt(buffer, 0, 0, cell_width_, cell_height_, source.get(), cell_width_ * state(), 0,
                    cell_width_, cell_height_, mask_);
}

LRESULT ImageButton::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEMOVE: {
      const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      if (press_.pressed()) {
        if (press_.Move(hwnd(), pt)) Redraw();
        hover_ = ClientContains(hwnd(), pt);
      } else {
        TrackLeave();
        SetHover(true);
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      // While the button is held the capture decides what counts as inside.
      if (!press_.pressed()) SetHover(false);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      press_.Down(hwnd());
      hover_ = true;
      Redraw();
      return 0;
    case WM_LBUTTONUP: {
      const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      const bool click = press_.Up(hwnd(), pt);
      hover_ = ClientContains(hwnd(), pt);
      if (hover_) TrackLeave();
      Redraw();
      if (click && on_click) on_click();
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (press_.pressed()) {
        press_.Cancel();
        Redraw();
      }
      return 0;
    default:
      break;
  }
  return ChildControl::HandleMessage(msg, wp, lp);
}

}  // namespace vantro

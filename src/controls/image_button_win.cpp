/*
 * SetPicture keeps the strip as see-through pixels. SetCellSize scales each of its three cells
 * into a 32-bit bitmap at the button's size. Mouse messages update the hover flag and the
 * PressTracker, state() turns them into a cell index, and Draw paints the parent's background and
 * alpha-blends that cell on top. WM_GETOBJECT is answered through AccessibleSource.
 */
#include "controls/image_button_win.h"

#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "controls/picture_win.h"

namespace vantro {
namespace {

constexpr wchar_t kClassName[] = L"VantroImageButton";

}  // namespace

bool ImageButton::Create(HWND parent, int x, int y, int id) {
  return CreateWindowObject(
      kClassName, WS_EX_NOPARENTNOTIFY, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, cell_width_,
      cell_height_, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), 0);
}

void ImageButton::SetPicture(HBITMAP strip, COLORREF mask, int cell_width, int cell_height) {
  auto pixels = BitmapPixels(strip, mask);
  // A strip narrower than 3 pixels cannot hold three cells. It is ignored and the old picture
  // stays.
  if (!pixels || pixels->width < 3) return;
  source_ = std::move(*pixels);
  // By default a cell is a third of the width at the full height: a 72 x 24 strip gives 24 x 24
  // cells.
  SetCellSize(cell_width > 0 ? cell_width : source_.width / 3,
              cell_height > 0 ? cell_height : source_.height);
}

void ImageButton::SetCellSize(int cell_width, int cell_height) {
  if (source_.bgra.empty() || cell_width <= 0 || cell_height <= 0) return;
  // Each cell is scaled on its own, so that no cell bleeds into its neighbour.
  const int source_cell = source_.width / 3;
  void* bits = nullptr;
  UniqueBitmap strip = CreateDib32(cell_width * 3, cell_height, &bits);
  // If the bitmap cannot be made, the button keeps its current strip and size.
  if (!strip || bits == nullptr) return;
  std::vector<uint32_t> cell(static_cast<size_t>(cell_width) * cell_height);
  for (int i = 0; i < 3; ++i) {
    // Passing source_.width as the row stride makes ResampleBgra read only cell i's columns,
    // starting source_cell * i pixels into each row.
    ResampleBgra(source_.bgra.data() + source_cell * i, source_cell, source_.height, source_.width,
                 cell.data(), cell_width, cell_height);
    for (int y = 0; y < cell_height; ++y) {
      // Each scaled row lands at column cell_width * i of a strip row that is cell_width * 3 wide.
      std::copy_n(cell.data() + static_cast<size_t>(y) * cell_width, cell_width,
                  static_cast<uint32_t*>(bits) + static_cast<size_t>(y) * cell_width * 3 +
                      static_cast<size_t>(cell_width) * i);
    }
  }
  // Pending GDI work is flushed before the bits written directly are handed over for drawing.
  GdiFlush();
  strip_ = std::move(strip);
  cell_width_ = cell_width;
  cell_height_ = cell_height;
  // Before Create, only the size is stored. Create uses it as the window size.
  if (hwnd() != nullptr) {
    SetWindowPos(hwnd(), nullptr, 0, 0, cell_width_, cell_height_,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Redraw();
  }
}

int ImageButton::state() const {
  // While the button is held, the pressed cell shows only while the pointer is over the button.
  // Outside it the normal cell shows, not the hover cell.
  if (press_.pressed()) return press_.held_inside() ? kPressed : kNormal;
  return hover_ ? kHover : kNormal;
}

long ImageButton::AccessibleState(long standard) const {
  if (press_.held_inside()) standard |= STATE_SYSTEM_PRESSED;
  if (hover_) standard |= STATE_SYSTEM_HOTTRACKED;
  // Focusable is removed because the button never takes the keyboard focus.
  return standard & ~STATE_SYSTEM_FOCUSABLE;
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
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // The source x picks the cell. For example, with 24-pixel cells the pressed state reads from x =
  // 48. AC_SRC_ALPHA lets the see-through pixels show the background beneath.
  GdiAlphaBlend(buffer, 0, 0, cell_width_, cell_height_, source.get(), cell_width_ * state(), 0,
                cell_width_, cell_height_, blend);
}

LRESULT ImageButton::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETOBJECT:
      if (const auto answer = AnswerGetObject(hwnd(), wp, lp)) return *answer;
      break;
    case WM_MOUSEMOVE: {
      const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      if (press_.pressed()) {
        if (press_.Move(hwnd(), pt)) Redraw();
        // No redraw is needed here: state() ignores hover while the button is held.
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
      // A double click counts as another press, so quick repeated clicks each make a click.
      press_.Down(hwnd());
      hover_ = true;
      Redraw();
      return 0;
    case WM_LBUTTONUP: {
      const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      const bool click = press_.Up(hwnd(), pt);
      // Hover is taken from the release point. Leave tracking is asked for again because releasing
      // the capture may have ended it.
      hover_ = ClientContains(hwnd(), pt);
      if (hover_) TrackLeave();
      Redraw();
      // on_click runs last, after the button's look is settled.
      if (click && on_click) on_click();
      return 0;
    }
    case WM_CAPTURECHANGED:
      // If another window takes the mouse mid-press, the press ends with no click.
      if (press_.pressed()) {
        press_.Cancel();
        Redraw();
      }
      return 0;
    default:
      break;
  }
  // Painting, erasing and the swallowed right and middle buttons are handled by ChildControl.
  return ChildControl::HandleMessage(msg, wp, lp);
}

}  // namespace vantro

#include "controls/ani_gif_win.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>

#include "base/gui_counts_win.h"
#include "base/handles_win.h"

namespace vantro {
namespace {

constexpr wchar_t kClassName[] = L"VantroAniGIF";
constexpr UINT_PTR kFrameTimer = 1;
// A picture file up to this size is kept in memory to be decoded again at a new size; a larger
// one (a photograph) is read from its file again instead.
constexpr size_t kKeptSourceBytes = size_t{1} << 20;

// The part of a w x h picture drawn at natural size, centred in a cw x ch area and clipped to it.
struct Placement {
  int dest_x, dest_y, src_x, src_y, width, height;
};

Placement Centre(int w, int h, int cw, int ch) {
  Placement p{};
  const int left = (cw - w) / 2;
  const int top = (ch - h) / 2;
  p.dest_x = std::max(left, 0);
  p.dest_y = std::max(top, 0);
  p.src_x = std::max(-left, 0);
  p.src_y = std::max(-top, 0);
  p.width = std::min(w - p.src_x, cw - p.dest_x);
  p.height = std::min(h - p.src_y, ch - p.dest_y);
  return p;
}

// The part of a frame kept `kept` pixels wide that shows as `length` pixels from `start` of a
// picture shown `shown` pixels wide; the same numbers when the frame is kept at the shown size.
struct Span {
  int start, length;
};

Span KeptSpan(int start, int length, int shown, int kept) {
  if (shown <= 0 || kept <= 0 || kept == shown) return Span{start, length};
  const int64_t first = int64_t{start} * kept / shown;
  const int64_t end = (int64_t{start + length} * kept + shown - 1) / shown;
  const int from = static_cast<int>(std::min<int64_t>(first, kept - 1));
  return Span{from, std::max(1, static_cast<int>(std::min<int64_t>(end, kept)) - from)};
}

}  // namespace

bool AniGIF::Create(HWND parent, int x, int y, int width, int height, int id) {
  // No CS_DBLCLKS: a quick second click is a second press, not a double click.
  return CreateWindowObject(kClassName, WS_EX_NOPARENTNOTIFY, WS_CHILD | WS_CLIPSIBLINGS, x, y,
                            width, height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), CS_OWNDC);
}

bool AniGIF::LoadFile(const std::wstring& path) {
  std::vector<unsigned char> bytes;
  return ReadWholeFile(path, &bytes) && TakePicture(std::move(bytes), path);
}

bool AniGIF::LoadResource(int rcdata_id, HMODULE module) {
  auto bytes = ResourceBytes(rcdata_id, module);
  return bytes && TakePicture(std::move(*bytes));
}

bool AniGIF::LoadMemory(const void* data, size_t size) {
  const auto* begin = static_cast<const unsigned char*>(data);
  return data != nullptr && TakePicture(std::vector<unsigned char>(begin, begin + size));
}

std::optional<DecodedPicture> AniGIF::Decode(const std::vector<unsigned char>& bytes) const {
  RECT client{};
  if (hwnd() != nullptr) GetClientRect(hwnd(), &client);
  return DecodePicture(bytes.data(), bytes.size(),
                       PictureFit{scale_, client.right, client.bottom, stretch_});
}

bool AniGIF::TakePicture(std::vector<unsigned char> bytes, const std::wstring& path) {
  auto picture = Decode(bytes);
  if (!picture) return false;
  StopTimer();
  if (!path.empty() && bytes.size() > kKeptSourceBytes) {
    source_ = std::vector<unsigned char>();
    source_path_ = path;
  } else {
    source_ = std::move(bytes);
    source_path_.clear();
  }
  picture_ = std::move(*picture);
  current_ = 0;
  UpdateTimer();
  Redraw();
  return true;
}

void AniGIF::Redecode() {
  std::vector<unsigned char> reread;
  if (!source_path_.empty() && !ReadWholeFile(source_path_, &reread)) return;
  const std::vector<unsigned char>& bytes = source_path_.empty() ? source_ : reread;
  if (bytes.empty()) return;
  // A file changed since (other frames) or gone keeps the frames as they are.
  auto picture = Decode(bytes);
  if (!picture || picture->frames.size() != picture_.frames.size()) return;
  // Same frames at a new size: the animation goes on where it was.
  for (size_t i = 0; i < picture->frames.size(); ++i) {
    picture->frames[i].delay_ms = picture_.frames[i].delay_ms;
  }
  picture_ = std::move(*picture);
  Redraw();
}

void AniGIF::SetScale(double factor) {
  if (factor <= 0 || factor == scale_) return;
  scale_ = factor;
  Redecode();
}

void AniGIF::Place(int x, int y, int width, int height) {
  if (hwnd() == nullptr) return;
  SetWindowPos(hwnd(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  parent_back_.reset();  // the parent may have been laid out anew
  Redecode();
}

void AniGIF::SetAnimate(bool on) {
  animate_ = on;
  UpdateTimer();
}

void AniGIF::SetTransparent(bool on) {
  transparent_ = on;
  parent_back_.reset();
  Redraw();
}

void AniGIF::SetStretch(bool on) {
  if (stretch_ == on) return;
  stretch_ = on;
  Redecode();
}

void AniGIF::SetBackColor(COLORREF color) {
  back_color_ = color;
  Redraw();
}

void AniGIF::Show() {
  if (hwnd() == nullptr) return;
  shown_ = true;
  ShowWindow(hwnd(), SW_SHOWNA);
  UpdateTimer();
  Redraw();
}

std::vector<int> AniGIF::frame_delays_ms() const {
  std::vector<int> delays;
  delays.reserve(picture_.frames.size());
  for (const PictureFrame& frame : picture_.frames) delays.push_back(frame.delay_ms);
  return delays;
}

void AniGIF::UpdateTimer() {
  const bool wanted = hwnd() != nullptr && shown_ && animate_ && picture_.frames.size() > 1;
  if (!wanted) {
    StopTimer();
    return;
  }
  // Setting the same timer again replaces it, so each frame gets its own delay.
  const int delay = picture_.frames[static_cast<size_t>(current_)].delay_ms;
  timer_running_ = SetWindowTimer(hwnd(), kFrameTimer, static_cast<UINT>(delay));
}

void AniGIF::StopTimer() {
  if (timer_running_ && hwnd() != nullptr) KillWindowTimer(hwnd(), kFrameTimer);
  timer_running_ = false;
}

void AniGIF::NextFrame() {
  if (picture_.frames.size() < 2) return;
  current_ = (current_ + 1) % static_cast<int>(picture_.frames.size());
  UpdateTimer();
  // Straight to the screen, without a round of WM_PAINT: the frame changes, nothing else.
  if (hwnd() != nullptr && IsWindowVisible(hwnd())) {
    WindowDc dc(hwnd());
    PaintTo(dc.get());
  }
}

void AniGIF::Redraw() {
  if (hwnd() != nullptr) InvalidateRect(hwnd(), nullptr, FALSE);
}

void AniGIF::Draw(HDC buffer, int cw, int ch) {
  if (transparent_) {
    // The parent's background does not change from frame to frame: asked for once per size.
    if (!parent_back_ || parent_back_size_.cx != cw || parent_back_size_.cy != ch) {
      parent_back_.reset(buffer, UniqueBitmap(CreateCompatibleBitmap(buffer, cw, ch)));
      parent_back_size_ = {cw, ch};
      if (parent_back_) PaintParentBackground(hwnd(), parent_back_.dc(), cw, ch);
    }
    BitBlt(buffer, 0, 0, cw, ch, parent_back_.dc(), 0, 0, SRCCOPY);
  } else {
    const RECT client{0, 0, cw, ch};
    UniqueBrush brush(CreateSolidBrush(back_color_));
    FillRect(buffer, &client, brush.get());
  }
  if (picture_.frames.empty()) return;

  const PictureFrame& frame = picture_.frames[static_cast<size_t>(current_)];
  if (!frame_dc_) frame_dc_.reset(CreateCompatibleDC(buffer));
  SelectGuard select(frame_dc_.get(), frame.bitmap.get());
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // Frames are decoded at the size they are shown; centred (and clipped, should the control have
  // shrunk since). Frames kept smaller (a picture of very many frames) are enlarged on the way.
  const Placement p = Centre(picture_.width, picture_.height, cw, ch);
  if (p.width <= 0 || p.height <= 0) return;
  const Span x = KeptSpan(p.src_x, p.width, picture_.width, picture_.frame_width);
  const Span y = KeptSpan(p.src_y, p.height, picture_.height, picture_.frame_height);
  GdiAlphaBlend(buffer, p.dest_x, p.dest_y, p.width, p.height, frame_dc_.get(), x.start, y.start,
                x.length, y.length, blend);
}

LRESULT AniGIF::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_TIMER:
      if (wp == kFrameTimer) {
        NextFrame();
        return 0;
      }
      break;
    // Any mouse button clicks the picture (the drop window's opens its main menu).
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      press_.Down(hwnd());
      return 0;
    case WM_MOUSEMOVE:
      press_.Move(hwnd(), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (press_.Up(hwnd(), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}) && on_click) on_click();
      return 0;
    case WM_CAPTURECHANGED:
      press_.Cancel();
      return 0;
    case WM_DESTROY:
      StopTimer();
      break;
    default:
      break;
  }
  return ChildControl::HandleMessage(msg, wp, lp);
}

}  // namespace vantro

#include "app/window_background_win.h"

#include <algorithm>
#include <utility>

#include "base/gui_counts_win.h"
#include "controls/picture_win.h"
#include "base/window_win.h"
#include "data/paths.h"
#include "resource_ids.h"

namespace vantro {

namespace {

constexpr COLORREF kBackColor = RGB(0x1E, 0x3C, 0x72);
// The built-in background is drawn at twice the design size: sharp at 200 %, cleanly reduced
// below it and gently enlarged above it, at a fraction of the size of a 3x picture in the exe.
constexpr int kBuiltInArtScale = 2;

}  // namespace

void WindowBackground::Load(const std::filesystem::path& program_folder,
                            const std::string& skin_picture) {
  if (skin_picture != "default" && !skin_picture.empty()) {
    const auto file = program_folder / "Skin" / PathFromUtf8(skin_picture);
    if (auto picture = DecodePictureFile(file.wstring()); picture && !picture->frames.empty()) {
      if (auto pixels = BitmapPixels(picture->frames.front().bitmap.get())) {
        design_ = {picture->width, picture->height};
        source_ = std::move(*pixels);
        return;
      }
    }
  }
  UniqueBitmap built_in(
      static_cast<HBITMAP>(LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(IDB_BACKGROUND),
                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (auto pixels = BitmapPixels(built_in.get())) {
    design_ = {pixels->width / kBuiltInArtScale, pixels->height / kBuiltInArtScale};
    source_ = std::move(*pixels);
  }
}

void WindowBackground::Layout(const Scale& scale) {
  picture_.reset();
  if (source_.bgra.empty()) return;
  size_ = {std::max(1, scale.Px(design_.cx)), std::max(1, scale.Px(design_.cy))};
  picture_ = ScaledDib(source_, size_.cx, size_.cy);
}

void WindowBackground::Paint(HDC dc, HWND window) const {
  // Only the part that is drawn again: a caption tick repaints its own strip and nothing else.
  RECT area{};
  if (GetClipBox(dc, &area) == NULLREGION || IsRectEmpty(&area)) GetClientRect(window, &area);
  UniqueBrush back(CreateSolidBrush(kBackColor));
  FillRect(dc, &area, back.get());
  if (!picture_) return;
  RECT picture{0, 0, size_.cx, size_.cy};
  RECT part{};
  if (!IntersectRect(&part, &area, &picture)) return;
  UniqueMemDc mem(CreateCompatibleDC(dc));
  SelectGuard select(mem.get(), picture_.get());
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, mem.get(),
                part.left, part.top, part.right - part.left, part.bottom - part.top, blend);
}

}  // namespace vantro

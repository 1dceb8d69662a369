#include "controls/menu_drawing_win.h"

#include <algorithm>
#include <vector>

#include "controls/picture_win.h"

namespace vantro {

// An icon of size x size made from a bitmap resource: pixels of `transparent` colour become
// see-through, the rest is scaled to the size (nearest pixel, keeping the drawing's sharp edges).
UniqueIcon IconFromBitmapResource(HMODULE module, int bitmap_id, COLORREF transparent, int size) {
  UniqueBitmap source(static_cast<HBITMAP>(
      LoadImageW(module, MAKEINTRESOURCEW(bitmap_id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!source || size <= 0) return UniqueIcon();
  // Pixels of the see-through colour come out as 0 (alpha 0); the rest opaque.
  const auto pixels = BitmapPixels(source.get(), transparent);
  if (!pixels) return UniqueIcon();
  const int w = pixels->width, h = pixels->height;
  void* bits = nullptr;
  UniqueBitmap color = CreateDib32(size, size, &bits);
  if (!color || bits == nullptr) return UniqueIcon();
  // AND mask: one bit a pixel, rows of whole 16-bit words; 1 = see-through.
  const int mask_stride = ((size + 15) / 16) * 2;
  std::vector<unsigned char> mask(static_cast<size_t>(mask_stride) * size, 0);
  auto* out = static_cast<unsigned char*>(bits);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const uint32_t p = pixels->bgra[static_cast<size_t>(y * h / size) * w + x * w / size];
      unsigned char* q = out + (static_cast<size_t>(y) * size + x) * 4;
      if ((p >> 24) == 0) {
        q[0] = q[1] = q[2] = q[3] = 0;
        mask[static_cast<size_t>(y) * mask_stride + x / 8] |=
            static_cast<unsigned char>(0x80 >> (x % 8));
      } else {
        q[0] = static_cast<unsigned char>(p);
        q[1] = static_cast<unsigned char>(p >> 8);
        q[2] = static_cast<unsigned char>(p >> 16);
        q[3] = 255;
      }
    }
  }
  UniqueBitmap mask_bitmap(CreateBitmap(size, size, 1, 1, mask.data()));
  ICONINFO icon{};
  icon.fIcon = TRUE;
  icon.hbmMask = mask_bitmap.get();
  icon.hbmColor = color.get();
  return UniqueIcon(CreateIconIndirect(&icon));
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  UniqueBrush brush(CreateSolidBrush(color));
  FillRect(dc, &rect, brush.get());
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF color, int thickness) {
  const RECT sides[] = {
      {rect.left, rect.top, rect.right, rect.top + thickness},
      {rect.left, rect.bottom - thickness, rect.right, rect.bottom},
      {rect.left, rect.top, rect.left + thickness, rect.bottom},
      {rect.right - thickness, rect.top, rect.right, rect.bottom},
  };
  for (const RECT& side : sides) FillSolid(dc, side, color);
}

// A checked item: a frame around its picture, or a tick where it has none.
void DrawCheck(HDC dc, const RECT& box, bool framed, COLORREF ink) {
  const int size = box.right - box.left;
  const int line = std::max(1, size / 8);
  if (framed) {
    RECT around = box;
    InflateRect(&around, line + 1, line + 1);
    FrameSolid(dc, around, ink, line);
    return;
  }
  UniquePen pen(CreatePen(PS_SOLID, line + 1, ink));
  SelectGuard select(dc, pen.get());
  const POINT tick[] = {{box.left + size / 5, box.top + size / 2},
                        {box.left + size * 2 / 5, box.top + size * 7 / 10},
                        {box.left + size * 4 / 5, box.top + size / 4}};
  Polyline(dc, tick, 3);
}

// An icon drawn as a greyed item shows it: in grey, faded into the panel.
void DrawGreyedIcon(HDC dc, int x, int y, HICON icon, int size) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return;
  const UniqueBitmap color(info.hbmColor);
  const UniqueBitmap mask(info.hbmMask);
  auto pixels = color ? BitmapPixels(color.get()) : std::nullopt;
  if (!pixels || pixels->width <= 0 || pixels->height <= 0) return;
  void* bits = nullptr;
  UniqueBitmap dib = CreateDib32(pixels->width, pixels->height, &bits);
  if (!dib || bits == nullptr) return;
  // Premultiplied grey at 45 % of the picture's own opacity.
  auto* out = static_cast<uint32_t*>(bits);
  for (size_t i = 0; i < pixels->bgra.size(); ++i) {
    const uint32_t p = pixels->bgra[i];
    const uint32_t a = (p >> 24) * 45 / 100;
    const uint32_t grey = ((p >> 16 & 0xFF) * 30 + (p >> 8 & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
    const uint32_t g = std::min(grey * 45 / 100, a);
    out[i] = a << 24 | g << 16 | g << 8 | g;
  }
  BitmapDc picture;
  picture.reset(dc, std::move(dib));
  if (!picture) return;
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, x, y, size, size, picture.dc(), 0, 0, pixels->width, pixels->height, blend);
}

}  // namespace vantro

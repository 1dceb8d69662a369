// Pictures for tests under Wine: BMP files made in memory, a canvas to paint into and read back,
// and BMP pictures of the screen and of canvases saved for a person to look at.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/handles_win.h"
#include "controls/picture_win.h"

namespace vantro::testing {

// The bytes of one row of a 24-bit BMP picture w pixels wide, padded to a multiple of 4.
inline int BmpStride(int w) {
  return (w * 3 + 3) & ~3;
}

// A 24-bit BMP file of w x h pixels; `rows` holds the picture bottom row first (BmpStride each).
inline std::string BmpFile(int w, int h, const std::vector<unsigned char>& rows) {
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(rows.size());
  info.biSize = sizeof info;
  info.biWidth = w;
  info.biHeight = h;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  bytes.append(rows.begin(), rows.end());
  return bytes;
}

// A w x h 24-bit BMP file, every pixel of one colour.
inline std::string SolidBmp(COLORREF color, int w, int h) {
  const int stride = BmpStride(w);
  std::vector<unsigned char> rows(static_cast<size_t>(stride) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      unsigned char* p = rows.data() + static_cast<size_t>(y) * stride + x * 3;
      p[0] = GetBValue(color);
      p[1] = GetGValue(color);
      p[2] = GetRValue(color);
    }
  }
  return BmpFile(w, h, rows);
}

// Writes bytes to a file; false when they cannot be written.
inline bool SaveBytes(const std::string& path, const std::string& bytes) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

// Writes a rectangle of the screen as a 24-bit BMP file.
inline bool SaveScreenBmp(const RECT& rect, const std::string& path) {
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  WindowDc screen(nullptr);
  UniqueMemDc dc(CreateCompatibleDC(screen.get()));
  UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), w, h));
  {
    SelectGuard select(dc.get(), bitmap.get());
    BitBlt(dc.get(), 0, 0, w, h, screen.get(), rect.left, rect.top, SRCCOPY | CAPTUREBLT);
  }
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = w;
  info.biHeight = h;
  info.biPlanes = 1;
  info.biBitCount = 24;
  std::vector<unsigned char> rows(static_cast<size_t>(BmpStride(w)) * h);
  GetDIBits(dc.get(), bitmap.get(), 0, h, rows.data(), reinterpret_cast<BITMAPINFO*>(&info),
            DIB_RGB_COLORS);
  return SaveBytes(path, BmpFile(w, h, rows));
}

// Writes a window's screen rectangle as a 24-bit BMP file.
inline bool SaveWindowBmp(HWND hwnd, const std::string& path) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return SaveScreenBmp(rect, path);
}

// A 32-bit top-down canvas to paint into and read pixels back.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
    void* bits = nullptr;
    bitmap_ = CreateDib32(width, height, &bits);
    bits_ = static_cast<const uint32_t*>(bits);
    old_ = SelectObject(dc_.get(), bitmap_.get());
  }
  ~Canvas() { SelectObject(dc_.get(), old_); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_.get(); }
  // A pixel as a colour.
  COLORREF At(int x, int y) const {
    const uint32_t p = Bgra(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // A pixel as 0xAARRGGBB, opaque.
  uint32_t Bgra(int x, int y) const {
    GdiFlush();
    return bits_[static_cast<size_t>(y) * width_ + x] | 0xFF000000u;
  }
  // Saves the canvas as a 24-bit BMP file.
  bool Save(const std::string& path) const {
    GdiFlush();
    const int stride = BmpStride(width_);
    std::vector<unsigned char> rows(static_cast<size_t>(stride) * height_);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const uint32_t p = bits_[static_cast<size_t>(y) * width_ + x];
        unsigned char* out = &rows[static_cast<size_t>(height_ - 1 - y) * stride + x * 3];
        out[0] = p & 0xFF;
        out[1] = (p >> 8) & 0xFF;
        out[2] = (p >> 16) & 0xFF;
      }
    }
    return SaveBytes(path, BmpFile(width_, height_, rows));
  }

 private:
  int width_, height_;
  UniqueMemDc dc_;
  UniqueBitmap bitmap_;
  const uint32_t* bits_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

}  // namespace vantro::testing

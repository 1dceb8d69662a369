// RAII owners for the GDI and USER handles the program creates. Each reports what it makes and
// lets go of to the live counts (gui_counts_win.h).
#pragma once

#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <memory>
#include <utility>

#include "base/gui_counts_win.h"

namespace vantro {

template <typename H, typename Traits>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(H h) : h_(h) { Count(h_, +1); }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& o) noexcept : h_(std::exchange(o.h_, H{})) {}
  UniqueHandle& operator=(UniqueHandle&& o) noexcept {
    // The handle moves on, counted once already.
    if (this != &o) {
      Close();
      h_ = std::exchange(o.h_, H{});
    }
    return *this;
  }
  ~UniqueHandle() { Close(); }

  H get() const { return h_; }
  explicit operator bool() const { return h_ != H{}; }
  // Hands the handle over to whoever takes it (the system, say): it is no longer counted here.
  H release() {
    Count(h_, -1);
    return std::exchange(h_, H{});
  }
  // Takes a new handle (or none) in place of the one held, which is closed.
  void reset(H h = H{}) {
    Close();
    h_ = h;
    Count(h_, +1);
  }

 private:
  void Close() {
    if (h_ == H{}) return;
    Count(h_, -1);
    Traits::Close(std::exchange(h_, H{}));
  }
  static void Count(H h, int change) {
    if (h != H{}) CountGuiObject(Traits::kKind, change);
  }
  H h_{};
};

template <GuiKind Kind>
struct GdiObjectTraits {
  static constexpr GuiKind kKind = Kind;
  static void Close(HGDIOBJ h) { DeleteObject(h); }
};
struct MemDcTraits {
  static constexpr GuiKind kKind = GuiKind::kMemoryDc;
  static void Close(HDC h) { DeleteDC(h); }
};
struct IconTraits {
  static constexpr GuiKind kKind = GuiKind::kIcon;
  static void Close(HICON h) { DestroyIcon(h); }
};
struct ImageListTraits {
  static constexpr GuiKind kKind = GuiKind::kImageList;
  static void Close(HIMAGELIST h) { ImageList_Destroy(h); }
};

using UniqueBitmap = UniqueHandle<HBITMAP, GdiObjectTraits<GuiKind::kBitmap>>;
using UniqueFont = UniqueHandle<HFONT, GdiObjectTraits<GuiKind::kFont>>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectTraits<GuiKind::kBrush>>;
using UniquePen = UniqueHandle<HPEN, GdiObjectTraits<GuiKind::kPen>>;
using UniqueRegion = UniqueHandle<HRGN, GdiObjectTraits<GuiKind::kRegion>>;
using UniqueMemDc = UniqueHandle<HDC, MemDcTraits>;
using UniqueIcon = UniqueHandle<HICON, IconTraits>;
using UniqueImageList = UniqueHandle<HIMAGELIST, ImageListTraits>;

// Selects a GDI object into a DC for the lifetime of the guard.
class SelectGuard {
 public:
  SelectGuard(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
  SelectGuard(const SelectGuard&) = delete;
  SelectGuard& operator=(const SelectGuard&) = delete;
  ~SelectGuard() { SelectObject(dc_, old_); }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// SaveDC/RestoreDC pair: every change made to the DC inside the scope (viewport origin, clip
// region, selected objects) is undone when it ends.
class DcStateGuard {
 public:
  explicit DcStateGuard(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  DcStateGuard(const DcStateGuard&) = delete;
  DcStateGuard& operator=(const DcStateGuard&) = delete;
  ~DcStateGuard() {
    if (saved_ != 0) RestoreDC(dc_, saved_);
  }

 private:
  HDC dc_;
  int saved_;
};

// BeginPaint/EndPaint pair.
class PaintScope {
 public:
  explicit PaintScope(HWND hwnd) : hwnd_(hwnd) {
    dc_ = BeginPaint(hwnd, &ps_);
    if (dc_ != nullptr) CountGuiObject(GuiKind::kBorrowedDc, +1);
  }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  ~PaintScope() {
    EndPaint(hwnd_, &ps_);
    if (dc_ != nullptr) CountGuiObject(GuiKind::kBorrowedDc, -1);
  }
  HDC dc() const { return dc_; }
  const RECT& rect() const { return ps_.rcPaint; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// GetDC/ReleaseDC pair (nullptr: the screen).
class WindowDc {
 public:
  explicit WindowDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
    if (dc_ != nullptr) CountGuiObject(GuiKind::kBorrowedDc, +1);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_ == nullptr) return;
    ReleaseDC(hwnd_, dc_);
    CountGuiObject(GuiKind::kBorrowedDc, -1);
  }
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// An off-screen bitmap of a window's size, copied to the target DC when the scope ends.
class BufferedPaint {
 public:
  BufferedPaint(HDC target, int width, int height)
      : target_(target),
        width_(width),
        height_(height),
        dc_(CreateCompatibleDC(target)),
        bitmap_(CreateCompatibleBitmap(target, width > 0 ? width : 1, height > 0 ? height : 1)),
        select_(dc_.get(), bitmap_.get()) {}
  ~BufferedPaint() { BitBlt(target_, 0, 0, width_, height_, dc_.get(), 0, 0, SRCCOPY); }
  HDC dc() const { return dc_.get(); }

 private:
  HDC target_;
  int width_, height_;
  UniqueMemDc dc_;
  UniqueBitmap bitmap_;
  SelectGuard select_;
};

// A bitmap kept selected into a memory DC of its own, for pictures that are drawn from often
// (a frame, a strip of background): no DC is made and no object selected for each use.
class BitmapDc {
 public:
  BitmapDc() = default;
  BitmapDc(const BitmapDc&) = delete;
  BitmapDc& operator=(const BitmapDc&) = delete;
  ~BitmapDc() { reset(); }

  // Takes the bitmap and selects it into a new DC compatible with `compatible`.
  void reset(HDC compatible, UniqueBitmap bitmap) {
    reset();
    if (!bitmap) return;
    dc_.reset(CreateCompatibleDC(compatible));
    bitmap_ = std::move(bitmap);
    old_ = SelectObject(dc_.get(), bitmap_.get());
  }
  void reset() {
    if (dc_) SelectObject(dc_.get(), old_);
    dc_.reset();
    bitmap_.reset();
  }
  HDC dc() const { return dc_.get(); }
  HBITMAP bitmap() const { return bitmap_.get(); }
  explicit operator bool() const { return static_cast<bool>(dc_); }

 private:
  UniqueMemDc dc_;  // destroyed after the bitmap is selected out, before the bitmap
  UniqueBitmap bitmap_;
  HGDIOBJ old_ = nullptr;
};

// An off-screen bitmap kept between paints (made again only when the size changes), so that a
// window that repaints often does not create a bitmap each time.
class BackBuffer {
 public:
  // A memory DC holding a bitmap of at least the given size, with no clipping.
  HDC Get(HDC compatible, int width, int height) {
    if (!dc_ || width != width_ || height != height_) {
      select_.reset();
      bitmap_.reset(
          CreateCompatibleBitmap(compatible, width > 0 ? width : 1, height > 0 ? height : 1));
      dc_.reset(CreateCompatibleDC(compatible));
      select_ = std::make_unique<SelectGuard>(dc_.get(), bitmap_.get());
      width_ = width;
      height_ = height;
    }
    SelectClipRgn(dc_.get(), nullptr);
    return dc_.get();
  }

 private:
  int width_ = 0, height_ = 0;
  UniqueBitmap bitmap_;
  UniqueMemDc dc_;
  std::unique_ptr<SelectGuard> select_;
};

}  // namespace vantro

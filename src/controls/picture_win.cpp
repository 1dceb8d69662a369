/*
 * Turns encoded pictures, from memory, from a file or from an RCDATA resource, into GDI DIBs with
 * GDI+, and reads existing bitmaps into BGRA pixel arrays. DecodePictureFile reads the bytes with
 * ReadWholeFile and passes them to DecodePicture. DecodePicture starts the single process-wide
 * GDI+ session, then has DecodeWhole wrap a copy of the bytes in a stream, size the frames from
 * the PictureFit and render every frame through RenderActiveFrame. If that fails, it retries once
 * on the bytes RepairPicture gives back. Every DIB made here comes from CreateDib32: top-down and
 * 32 bits a pixel.
 */
#include "controls/picture_win.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "picture/picture_repair.h"

namespace vantro {
namespace {

// GDI+ for the life of the process: started on first use, shut down with the static objects.
class GdiplusSession {
 public:
  // ok_ records whether startup worked; the destructor calls GdiplusShutdown only then, with the
  // token startup gave.
  GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    ok_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
  }
  // Copying is deleted so that the one token is shut down once.
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  ~GdiplusSession() {
    if (ok_) Gdiplus::GdiplusShutdown(token_);
  }
  bool ok() const { return ok_; }

 private:
  ULONG_PTR token_ = 0;
  bool ok_ = false;
};

struct ComRelease {
  void operator()(IUnknown* p) const { p->Release(); }
};
using StreamPtr = std::unique_ptr<IStream, ComRelease>;

// A stream over a private copy of the bytes; the stream frees the copy when released.
StreamPtr MemoryStream(const void* data, size_t size) {
  // At least one byte, so that empty input still gives a block to lock; SetSize below gives the
  // stream its true length, 0 included.
  HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, size > 0 ? size : 1);
  if (global == nullptr) return nullptr;
  void* dest = GlobalLock(global);
  if (dest == nullptr) {
    GlobalFree(global);
    return nullptr;
  }
  if (size > 0) std::memcpy(dest, data, size);
  GlobalUnlock(global);
  IStream* stream = nullptr;
  // With TRUE the stream owns the block and frees it on release; the block is freed here only when
  // no stream was made.
  if (FAILED(CreateStreamOnHGlobal(global, TRUE, &stream))) {
    GlobalFree(global);
    return nullptr;
  }
  ULARGE_INTEGER length{};
  length.QuadPart = size;
  // The block can be larger than asked for (one byte for empty input), so the stream's length is
  // set to exactly `size`.
  stream->SetSize(length);
  return StreamPtr(stream);
}

// Copies the active frame of the image (width x height) into a new DIB of out_width x
// out_height as premultiplied BGRA, scaling it on the way.
UniqueBitmap RenderActiveFrame(Gdiplus::Bitmap& image, int width, int height, int out_width,
                               int out_height) {
  void* bits = nullptr;
  UniqueBitmap dib = CreateDib32(out_width, out_height, &bits);
  if (!dib || bits == nullptr) return UniqueBitmap();
  Gdiplus::Rect rect(0, 0, width, height);
  Gdiplus::BitmapData data{};
  // Asking for PARGB makes the output premultiplied whatever the source format. A stride of 0 or
  // less is refused, because ResampleBgra is given the stride in pixels, as Stride / 4.
  if (image.LockBits(&rect, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) !=
          Gdiplus::Ok ||
      data.Stride <= 0) {
    return UniqueBitmap();
  }
  ResampleBgra(static_cast<const uint32_t*>(data.Scan0), width, height, data.Stride / 4,
               static_cast<uint32_t*>(bits), out_width, out_height);
  image.UnlockBits(&data);
  // The DIB was written through its bits, so batched GDI work is finished before GDI uses it.
  GdiFlush();
  return dib;
}

// Delays of all frames in 1/100 s, from the GIF's frame-delay property (empty when absent).
std::vector<long> FrameDelays(Gdiplus::Bitmap& image) {
  std::vector<long> delays;
  // A result smaller than a PropertyItem header cannot hold the property, so there are no delays.
  const UINT size = image.GetPropertyItemSize(PropertyTagFrameDelay);
  if (size < sizeof(Gdiplus::PropertyItem)) return delays;
  std::vector<unsigned char> buffer(size);
  auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
  if (image.GetPropertyItem(PropertyTagFrameDelay, size, item) != Gdiplus::Ok) return delays;
  if (item->value == nullptr) return delays;
  // Only whole 32-bit values count: a length of 12 gives 3 delays, and a length of 14 also gives
  // 3.
  const size_t count = item->length / 4;
  const auto* values = static_cast<const unsigned char*>(item->value);
  for (size_t i = 0; i < count; ++i) {
    // Stored little-endian as 32-bit values, whatever the item's declared type.
    const unsigned long v = values[i * 4] | (values[i * 4 + 1] << 8) | (values[i * 4 + 2] << 16) |
                            (static_cast<unsigned long>(values[i * 4 + 3]) << 24);
    delays.push_back(static_cast<long>(v));
  }
  return delays;
}

}  // namespace

bool EnsureGdiplus() {
  static GdiplusSession session;
  return session.ok();
}

// 0 or 1 hundredths becomes 100 ms; otherwise hundredths times ten, so 5 gives 50 ms.
int GifDelayToMs(long hundredths) {
  return hundredths <= 1 ? 100 : static_cast<int>(hundredths) * 10;
}

bool ReadWholeFile(const std::wstring& path, std::vector<unsigned char>* bytes) {
  // The sharing flags let the file be opened while others have it open to write, rename or delete
  // it.
  HANDLE file = CreateFileW(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = false;
  LARGE_INTEGER size{};
  // Pictures are small; anything past 256 MB is refused rather than read.
  if (GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart < (256LL << 20)) {
    bytes->resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    ok = bytes->empty() ||
         (ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &read, nullptr) &&
          read == bytes->size());
  }
  CloseHandle(file);
  return ok;
}

namespace {

// Decodes the bytes as they are.
std::optional<DecodedPicture> DecodeWhole(const void* data, size_t size, const PictureFit& fit) {
  StreamPtr stream = MemoryStream(data, size);
  if (!stream) return std::nullopt;

  // The image may read from the stream as long as it lives, so it goes first.
  std::optional<DecodedPicture> result;
  {
    // FALSE is GDI+'s useEmbeddedColorManagement argument, so the image's embedded colour
    // management is not used.
    Gdiplus::Bitmap image(stream.get(), FALSE);
    if (image.GetLastStatus() != Gdiplus::Ok) return std::nullopt;
    const int width = static_cast<int>(image.GetWidth());
    const int height = static_cast<int>(image.GetHeight());
    if (width <= 0 || height <= 0) return std::nullopt;

    UINT frame_count = 1;
    GUID dimension = Gdiplus::FrameDimensionPage;
    bool timed = false;
    // Only the first frame dimension is read. A time dimension means animation frames with delays;
    // otherwise the frames are pages. A frame count of 0 is treated as 1.
    if (image.GetFrameDimensionsCount() > 0 &&
        image.GetFrameDimensionsList(&dimension, 1) == Gdiplus::Ok) {
      timed = IsEqualGUID(dimension, Gdiplus::FrameDimensionTime) != 0;
      frame_count = image.GetFrameCount(&dimension);
      if (frame_count == 0) frame_count = 1;
    }
    const std::vector<long> delays = timed ? FrameDelays(image) : std::vector<long>{};

    // With fill and a real box, the picture is stretched to the box whatever its aspect; otherwise
    // FitPicture chooses the size.
    const PixelSize shown =
        fit.fill && fit.box_width > 0 && fit.box_height > 0
            ? PixelSize{fit.box_width, fit.box_height}
            : FitPicture(width, height, fit.factor, fit.box_width, fit.box_height);
    // The frames may be stored smaller than shown, so that all of them fit kPictureFrameBudget;
    // width and height still give the shown size.
    const PixelSize kept = FrameStoreSize(shown, frame_count, kPictureFrameBudget);
    DecodedPicture picture;
    picture.width = shown.width;
    picture.height = shown.height;
    picture.frame_width = kept.width;
    picture.frame_height = kept.height;
    for (UINT i = 0; i < frame_count; ++i) {
      // A single frame needs no SelectActiveFrame. A frame that fails to select or render ends the
      // loop, and the frames before it are kept; only zero frames makes the decode fail.
      if (frame_count > 1 && image.SelectActiveFrame(&dimension, i) != Gdiplus::Ok) break;
      PictureFrame frame;
      frame.bitmap = RenderActiveFrame(image, width, height, kept.width, kept.height);
      if (!frame.bitmap) break;
      // A frame without a delay of its own gets 0, which GifDelayToMs turns into 100 ms.
      frame.delay_ms = GifDelayToMs(i < delays.size() ? delays[i] : 0);
      picture.frames.push_back(std::move(frame));
    }
    if (picture.frames.empty()) return std::nullopt;
    result = std::move(picture);
  }
  return result;
}

}  // namespace

std::optional<DecodedPicture> DecodePicture(const void* data, size_t size, const PictureFit& fit) {
  // A null pointer, no bytes, or GDI+ failing to start all give nullopt before any decoding.
  if (data == nullptr || size == 0 || !EnsureGdiplus()) return std::nullopt;
  if (auto picture = DecodeWhole(data, size, fit)) return picture;
  // A file cut short or damaged: what can still be shown of it.
  const auto repaired = RepairPicture(static_cast<const unsigned char*>(data), size);
  if (!repaired) return std::nullopt;
  return DecodeWhole(repaired->data(), repaired->size(), fit);
}

std::optional<DecodedPicture> DecodePictureFile(const std::wstring& path, const PictureFit& fit) {
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(path, &bytes)) return std::nullopt;
  return DecodePicture(bytes.data(), bytes.size(), fit);
}

std::optional<std::vector<unsigned char>> ResourceBytes(int rcdata_id, HMODULE module) {
  // A null module means the executable's own resources.
  if (module == nullptr) module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(rcdata_id), RT_RCDATA);
  if (info == nullptr) return std::nullopt;
  HGLOBAL loaded = ::LoadResource(module, info);
  const DWORD size = SizeofResource(module, info);
  const auto* data =
      static_cast<const unsigned char*>(loaded != nullptr ? LockResource(loaded) : nullptr);
  if (data == nullptr || size == 0) return std::nullopt;
  // The resource memory is copied into a vector that the caller owns.
  return std::vector<unsigned char>(data, data + size);
}

std::optional<DecodedPicture> DecodePictureResource(int rcdata_id, HMODULE module) {
  const auto bytes = ResourceBytes(rcdata_id, module);
  if (!bytes) return std::nullopt;
  // Resources are decoded with the fit left at its default.
  return DecodePicture(bytes->data(), bytes->size());
}

std::optional<Pixels> BitmapPixels(HBITMAP bitmap, std::optional<COLORREF> key) {
  BITMAP info{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof info, &info) == 0) return std::nullopt;
  Pixels out;
  out.width = info.bmWidth;
  // A negative bmHeight marks a top-down bitmap; the row count is its absolute value.
  out.height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  if (out.width <= 0 || out.height <= 0) return std::nullopt;
  out.bgra.resize(static_cast<size_t>(out.width) * out.height);
  BITMAPINFO request{};
  request.bmiHeader.biSize = sizeof request.bmiHeader;
  request.bmiHeader.biWidth = out.width;
  // A negative height asks GetDIBits for top-down rows, so bgra[0] is the top-left pixel.
  request.bmiHeader.biHeight = -out.height;
  request.bmiHeader.biPlanes = 1;
  request.bmiHeader.biBitCount = 32;
  request.bmiHeader.biCompression = BI_RGB;
  const int rows = GetDIBits(WindowDc(nullptr).get(), bitmap, 0, static_cast<UINT>(out.height),
                             out.bgra.data(), &request, DIB_RGB_COLORS);
  // Fewer rows than asked for means the read failed, and no partial picture is returned.
  if (rows != out.height) return std::nullopt;
  // A 32-bit bitmap whose fourth byte is 0 everywhere carries no alpha: it is opaque.
  const bool has_alpha =
      info.bmBitsPixel == 32 &&
      std::any_of(out.bgra.begin(), out.bgra.end(), [](uint32_t p) { return (p >> 24) != 0; });
  // COLORREF is 0x00BBGGRR, while the pixels are 0xAARRGGBB, so the key is reordered: RGB(255, 0,
  // 0) becomes 0x00FF0000.
  const uint32_t key_bgr =
      key ? (GetBValue(*key) | (GetGValue(*key) << 8) | (GetRValue(*key) << 16)) : 0;
  for (uint32_t& p : out.bgra) {
    // A keyed pixel becomes 0, fully see-through, even in a bitmap with alpha; other pixels are
    // made opaque only when the bitmap has no alpha.
    if (key && (p & 0x00FFFFFF) == key_bgr) {
      p = 0;
    } else if (!has_alpha) {
      p |= 0xFF000000u;
    }
  }
  return out;
}

UniqueBitmap ScaledDib(const Pixels& pixels, int width, int height) {
  void* bits = nullptr;
  UniqueBitmap dib = CreateDib32(width, height, &bits);
  if (!dib || bits == nullptr) return UniqueBitmap();
  // The source stride is its width, because Pixels rows are packed.
  ResampleBgra(pixels.bgra.data(), pixels.width, pixels.height, pixels.width,
               static_cast<uint32_t*>(bits), width, height);
  GdiFlush();
  return dib;
}

UniqueBitmap CreateDib32(int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // The negative height makes the DIB top-down; `bits` receives the pixel memory, which the bitmap
  // owns.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return UniqueBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

}  // namespace vantro

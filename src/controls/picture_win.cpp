#include "controls/picture_win.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstring>
#include <memory>

namespace vantro {
namespace {

// GDI+ for the life of the process: started on first use, shut down with the static objects.
class GdiplusSession {
 public:
  GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    ok_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
  }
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
  if (FAILED(CreateStreamOnHGlobal(global, TRUE, &stream))) {
    GlobalFree(global);
    return nullptr;
  }
  ULARGE_INTEGER length{};
  length.QuadPart = size;
  stream->SetSize(length);
  return StreamPtr(stream);
}

// Copies the active frame of the image into a new DIB as premultiplied BGRA.
UniqueBitmap RenderActiveFrame(Gdiplus::Bitmap& image, int width, int height) {
  void* bits = nullptr;
  UniqueBitmap dib = CreateDib32(width, height, &bits);
  if (!dib || bits == nullptr) return UniqueBitmap();
  Gdiplus::Rect rect(0, 0, width, height);
  Gdiplus::BitmapData data{};
  if (image.LockBits(&rect, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) !=
      Gdiplus::Ok) {
    return UniqueBitmap();
  }
  const size_t row_bytes = static_cast<size_t>(width) * 4;
  auto* dest = static_cast<unsigned char*>(bits);
  const auto* src = static_cast<const unsigned char*>(data.Scan0);
  for (int y = 0; y < height; ++y) {
    std::memcpy(dest + row_bytes * y, src + static_cast<ptrdiff_t>(data.Stride) * y, row_bytes);
  }
  image.UnlockBits(&data);
  GdiFlush();
  return dib;
}

// Delays of all frames in 1/100 s, from the GIF's frame-delay property (empty when absent).
std::vector<long> FrameDelays(Gdiplus::Bitmap& image) {
  std::vector<long> delays;
  const UINT size = image.GetPropertyItemSize(PropertyTagFrameDelay);
  if (size < sizeof(Gdiplus::PropertyItem)) return delays;
  std::vector<unsigned char> buffer(size);
  auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
  if (image.GetPropertyItem(PropertyTagFrameDelay, size, item) != Gdiplus::Ok) return delays;
  if (item->value == nullptr) return delays;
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

int GifDelayToMs(long hundredths) {
  return hundredths <= 1 ? 100 : static_cast<int>(hundredths) * 10;
}

bool ReadWholeFile(const std::wstring& path, std::vector<unsigned char>* bytes) {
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

std::optional<DecodedPicture> DecodePicture(const void* data, size_t size) {
  if (data == nullptr || size == 0 || !EnsureGdiplus()) return std::nullopt;
  StreamPtr stream = MemoryStream(data, size);
  if (!stream) return std::nullopt;

  // The image may read from the stream as long as it lives, so it goes first.
  std::optional<DecodedPicture> result;
  {
    Gdiplus::Bitmap image(stream.get(), FALSE);
    if (image.GetLastStatus() != Gdiplus::Ok) return std::nullopt;
    const int width = static_cast<int>(image.GetWidth());
    const int height = static_cast<int>(image.GetHeight());
    if (width <= 0 || height <= 0) return std::nullopt;

    UINT frame_count = 1;
    GUID dimension = Gdiplus::FrameDimensionPage;
    bool timed = false;
    if (image.GetFrameDimensionsCount() > 0 &&
        image.GetFrameDimensionsList(&dimension, 1) == Gdiplus::Ok) {
      timed = IsEqualGUID(dimension, Gdiplus::FrameDimensionTime) != 0;
      frame_count = image.GetFrameCount(&dimension);
      if (frame_count == 0) frame_count = 1;
    }
    const std::vector<long> delays = timed ? FrameDelays(image) : std::vector<long>{};

    DecodedPicture picture;
    picture.width = width;
    picture.height = height;
    for (UINT i = 0; i < frame_count; ++i) {
      if (frame_count > 1 && image.SelectActiveFrame(&dimension, i) != Gdiplus::Ok) break;
      PictureFrame frame;
      frame.bitmap = RenderActiveFrame(image, width, height);
      if (!frame.bitmap) break;
      frame.delay_ms = GifDelayToMs(i < delays.size() ? delays[i] : 0);
      picture.frames.push_back(std::move(frame));
    }
    if (picture.frames.empty()) return std::nullopt;
    result = std::move(picture);
  }
  return result;
}

std::optional<DecodedPicture> DecodePictureFile(const std::wstring& path) {
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(path, &bytes)) return std::nullopt;
  return DecodePicture(bytes.data(), bytes.size());
}

std::optional<DecodedPicture> DecodePictureResource(int rcdata_id, HMODULE module) {
  if (module == nullptr) module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(rcdata_id), RT_RCDATA);
  if (info == nullptr) return std::nullopt;
  HGLOBAL loaded = ::LoadResource(module, info);
  const DWORD size = SizeofResource(module, info);
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (data == nullptr || size == 0) return std::nullopt;
  return DecodePicture(data, size);
}

UniqueBitmap CreateDib32(int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return UniqueBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

}  // namespace vantro

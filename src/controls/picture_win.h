// Pictures decoded once into ready-to-blend 32-bit bitmaps: GIF (every frame with its delay),
// BMP, JPEG and whatever else GDI+ reads. The file is read whole into memory first, so nothing
// stays open after a load (the program may run from a removable drive).
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/handles_win.h"
#include "picture/resample.h"

namespace vantro {

// Starts GDI+ the first time it is called and keeps it running until the process ends.
// Returns false when GDI+ cannot be started.
bool EnsureGdiplus();

// One frame: a top-down 32-bit DIB section holding premultiplied BGRA pixels (what AlphaBlend
// with AC_SRC_ALPHA expects), and how long it stays on screen.
struct PictureFrame {
  UniqueBitmap bitmap;
  int delay_ms = 0;
};

// All frames of one picture together keep at most this many bytes of pixels. A picture with
// more frames than fit at the size it is shown (hundreds of frames on a large display) keeps
// them smaller and is drawn enlarged.
constexpr size_t kPictureFrameBudget = size_t{16} << 20;

struct DecodedPicture {
  int width = 0;  // the size it is shown at
  int height = 0;
  int frame_width = 0;  // the size its frames are kept at: the same, or smaller (see above)
  int frame_height = 0;
  std::vector<PictureFrame> frames;  // at least one
};

// Frame delays in GIF files are in 1/100 s; like the browsers, a delay of 0 or 1 (a file that
// asks for "as fast as possible") is shown for 100 ms.
int GifDelayToMs(long hundredths);

// A top-down 32-bit DIB section; *bits points at its first row.
UniqueBitmap CreateDib32(int width, int height, void** bits);

// Reads a whole file into memory, sharing it with everyone (read, write, delete) while reading.
bool ReadWholeFile(const std::wstring& path, std::vector<unsigned char>* bytes);

// The size frames are decoded at: the picture's own size times `factor` (the display scale),
// shrunk to fit a box when one is given and the picture is larger (keeping its shape), or the
// box's size exactly with `fill`. Each frame is scaled as it is decoded, so a large picture never
// holds more than one frame at its full size; kPictureFrameBudget bounds them all together.
struct PictureFit {
  double factor = 1.0;
  int box_width = 0;
  int box_height = 0;
  bool fill = false;
};

// Decodes a picture held in memory. A file cut short or damaged that GDI+ refuses shows what is
// left of it (see RepairPicture). Empty when the bytes are no picture GDI+ can read.
std::optional<DecodedPicture> DecodePicture(const void* data, size_t size,
                                            const PictureFit& fit = {});

// Reads and decodes a picture file.
std::optional<DecodedPicture> DecodePictureFile(const std::wstring& path,
                                                const PictureFit& fit = {});

// The bytes of an RCDATA resource of the module (nullptr: the program itself), or nothing.
std::optional<std::vector<unsigned char>> ResourceBytes(int rcdata_id, HMODULE module = nullptr);

// Decodes a picture stored as an RCDATA resource of the module (nullptr: the program itself).
std::optional<DecodedPicture> DecodePictureResource(int rcdata_id, HMODULE module = nullptr);

// 32-bit premultiplied pixels of a picture held in memory, top-down.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> bgra;
};

// The pixels of a bitmap of any depth. A bitmap without an alpha channel comes out opaque;
// pixels of `key` (when given) come out fully see-through.
std::optional<Pixels> BitmapPixels(HBITMAP bitmap, std::optional<COLORREF> key = std::nullopt);

// A new 32-bit DIB of the pixels scaled to width x height with ResampleBgra.
UniqueBitmap ScaledDib(const Pixels& pixels, int width, int height);

}  // namespace vantro

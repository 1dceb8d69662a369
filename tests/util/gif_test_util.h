// GIF files put together byte by byte for the tests, with the offsets of their parts, so that a
// test can cut or damage them at a known place.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vantro::testing {

// The palette of the GIFs (red, green, blue bytes of eight colours).
constexpr unsigned char kGifPalette[8][3] = {{0, 0, 0},     {255, 0, 0},    {0, 255, 0},
                                             {0, 0, 255},   {255, 255, 0},  {255, 0, 255},
                                             {0, 255, 255}, {255, 255, 255}};
enum GifColor { kBlack, kRed, kGreen, kBlue, kYellow, kMagenta, kCyan, kWhite };

struct GifFrame {
  int left, top, width, height;
  int color;                          // index into kGifPalette, for every pixel
  std::vector<unsigned char> pixels;  // or these, width x height of them
};

struct BuiltGif {
  std::vector<unsigned char> bytes;
  std::vector<size_t> frame_start;  // where each frame's extension begins
  std::vector<size_t> frame_data;   // where each frame's LZW data begins (its code size byte)
  std::vector<size_t> frame_end;    // one past each frame's last data sub-block
};

namespace gif_detail {

inline void Put16(std::vector<unsigned char>& out, int v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// Codes of growing width, LSB first.
class CodeWriter {
 public:
  void Put(int code, int width) {
    bits_ |= static_cast<uint32_t>(code) << count_;
    for (count_ += width; count_ >= 8; count_ -= 8, bits_ >>= 8) {
      bytes_.push_back(static_cast<unsigned char>(bits_ & 0xFF));
    }
  }
  std::vector<unsigned char> Finish() {
    if (count_ > 0) bytes_.push_back(static_cast<unsigned char>(bits_ & 0xFF));
    return bytes_;
  }

 private:
  std::vector<unsigned char> bytes_;
  uint32_t bits_ = 0;
  int count_ = 0;
};

// Code size 8. Plain: every pixel its own 9-bit code, a clear code before the table would grow.
// Compressed: the LZW of GIF encoders, codes growing to 12 bits, a clear code when the table
// is full.
inline std::vector<unsigned char> Lzw(const std::vector<unsigned char>& pixels, bool compress) {
  constexpr int kClear = 256, kEnd = 257;
  CodeWriter out;
  if (!compress) {
    for (size_t i = 0; i < pixels.size(); ++i) {
      if (i % 254 == 0) out.Put(kClear, 9);
      out.Put(pixels[i], 9);
    }
    out.Put(kEnd, 9);
    return out.Finish();
  }
  std::unordered_map<uint32_t, int> table;  // (prefix code << 8 | pixel) -> code
  int next = kEnd + 1;
  int width = 9;
  out.Put(kClear, width);
  if (pixels.empty()) {
    out.Put(kEnd, width);
    return out.Finish();
  }
  int prefix = pixels[0];
  auto emit = [&](int code) {
    out.Put(code, width);
    if (next >= (1 << width) && width < 12) ++width;
  };
  for (size_t i = 1; i < pixels.size(); ++i) {
    const uint32_t key = static_cast<uint32_t>(prefix) << 8 | pixels[i];
    if (const auto found = table.find(key); found != table.end()) {
      prefix = found->second;
      continue;
    }
    emit(prefix);
    if (next < 4095) {
      table[key] = next++;
    } else {
      out.Put(kClear, width);
      table.clear();
      next = kEnd + 1;
      width = 9;
    }
    prefix = pixels[i];
  }
  emit(prefix);
  out.Put(kEnd, width);
  return out.Finish();
}

}  // namespace gif_detail

// A looping GIF89a of the frames over a width x height screen, each shown for 10/100 s.
inline BuiltGif MakeGif(int width, int height, const std::vector<GifFrame>& frames,
                        bool compress = false) {
  using gif_detail::Put16;
  BuiltGif gif;
  std::vector<unsigned char>& out = gif.bytes;
  out = {'G', 'I', 'F', '8', '9', 'a'};
  Put16(out, width);
  Put16(out, height);
  out.insert(out.end(), {0xF2, 0, 0});  // a global table of 8 colours
  for (const auto& rgb : kGifPalette) out.insert(out.end(), rgb, rgb + 3);
  const char loop[] = "\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00";
  out.insert(out.end(), loop, loop + sizeof loop - 1);
  for (const GifFrame& f : frames) {
    gif.frame_start.push_back(out.size());
    out.insert(out.end(), {0x21, 0xF9, 0x04, 0x04, 10, 0, 0, 0});  // kept, 10/100 s
    out.push_back(0x2C);
    Put16(out, f.left);
    Put16(out, f.top);
    Put16(out, f.width);
    Put16(out, f.height);
    out.push_back(0);
    gif.frame_data.push_back(out.size());
    out.push_back(8);  // LZW code size
    const std::vector<unsigned char> pixels =
        f.pixels.empty() ? std::vector<unsigned char>(static_cast<size_t>(f.width) * f.height,
                                                      static_cast<unsigned char>(f.color))
                         : f.pixels;
    const std::vector<unsigned char> packed = gif_detail::Lzw(pixels, compress);
    for (size_t at = 0; at < packed.size(); at += 255) {
      const size_t n = std::min<size_t>(255, packed.size() - at);
      out.push_back(static_cast<unsigned char>(n));
      out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
                 packed.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    out.push_back(0);
    gif.frame_end.push_back(out.size());
  }
  out.push_back(0x3B);
  return gif;
}

inline std::vector<unsigned char> Cut(std::vector<unsigned char> bytes, size_t size) {
  bytes.resize(std::min(size, bytes.size()));
  return bytes;
}

}  // namespace vantro::testing

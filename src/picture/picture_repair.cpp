#include "picture/picture_repair.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vantro {
namespace {

// Reads bytes in order; a read past the end fails and every read after it fails too.
class Reader {
 public:
  Reader(const unsigned char* data, size_t size) : data_(data), size_(size) {}

  int Byte() {
    if (!ok_ || pos_ >= size_) {
      ok_ = false;
      return 0;
    }
    return data_[pos_++];
  }
  int Word() {
    const int low = Byte();
    return low | (Byte() << 8);
  }
  void Skip(size_t n) {
    if (!ok_ || size_ - pos_ < n) {
      ok_ = false;
      return;
    }
    pos_ += n;
  }
  // GIF data sub-blocks up to the empty one that ends them; their bytes go to `out` when given.
  void SubBlocks(std::vector<unsigned char>* out) {
    for (int n = Byte(); ok_ && n > 0; n = Byte()) {
      if (out != nullptr && size_ - pos_ >= static_cast<size_t>(n)) {
        out->insert(out->end(), data_ + pos_, data_ + pos_ + n);
      }
      Skip(static_cast<size_t>(n));
    }
  }

  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }

 private:
  const unsigned char* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Whether GIF LZW data of this minimum code size gives at least `pixels` pixels, every code
// defined by the time it comes, as a GIF decoder reads it (codes LSB first, the code width
// growing with the table up to 12 bits).
bool LzwYields(const std::vector<unsigned char>& data, int min_size, uint64_t pixels) {
  if (min_size < 2 || min_size > 8) return false;
  constexpr int kTableSize = 4096;
  const int clear = 1 << min_size;
  const int end = clear + 1;
  std::array<uint32_t, kTableSize> length;  // pixels each code stands for, once defined
  std::fill(length.begin(), length.begin() + clear, 1u);
  int next = end + 1;
  int width = min_size + 1;
  int prev = -1;
  uint64_t produced = 0;
  const uint64_t bits = uint64_t{data.size()} * 8;
  uint64_t at = 0;
  while (produced < pixels) {
    if (at + static_cast<uint64_t>(width) > bits) return false;
    int code = 0;
    for (int i = 0; i < width; ++i, ++at) {
      code |= ((data[static_cast<size_t>(at >> 3)] >> (at & 7)) & 1) << i;
    }
    if (code == clear) {
      next = end + 1;
      width = min_size + 1;
      prev = -1;
      continue;
    }
    if (code == end) return false;  // ended before the frame was full
    uint32_t count = 0;
    if (code < next) {
      count = length[static_cast<size_t>(code)];
    } else if (code == next && prev >= 0 && next < kTableSize) {
      count = length[static_cast<size_t>(prev)] + 1;  // the previous string and its first pixel
    } else {
      return false;  // a code the table does not hold yet
    }
    if (prev >= 0 && next < kTableSize) {
      length[static_cast<size_t>(next)] = length[static_cast<size_t>(prev)] + 1;
      ++next;
      if (next == (1 << width) && width < 12) ++width;
    }
    produced += count;
    prev = code;
  }
  return true;
}

std::optional<std::vector<unsigned char>> RepairGif(const unsigned char* data, size_t size) {
  Reader r(data, size);
  r.Skip(6 + 4);  // signature, screen size
  const int flags = r.Byte();
  r.Skip(2);
  if (flags & 0x80) r.Skip(size_t{3} << ((flags & 7) + 1));
  size_t whole = 0;  // end of the last whole frame
  bool trailer = false;
  while (r.ok()) {
    const int block = r.Byte();
    if (!r.ok()) break;
    if (block == 0x3B) {
      trailer = true;
      break;
    }
    if (block == 0x21) {  // an extension: its label, then sub-blocks
      r.Byte();
      r.SubBlocks(nullptr);
      continue;
    }
    if (block != 0x2C) break;  // no block of a GIF
    r.Skip(4);
    const int width = r.Word();
    const int height = r.Word();
    const int frame_flags = r.Byte();
    if (frame_flags & 0x80) r.Skip(size_t{3} << ((frame_flags & 7) + 1));
    const int min_size = r.Byte();
    std::vector<unsigned char> lzw;
    r.SubBlocks(&lzw);
    if (!r.ok() || width == 0 || height == 0 ||
        !LzwYields(lzw, min_size, uint64_t{static_cast<unsigned>(width)} * height)) {
      break;
    }
    whole = r.pos();
  }
  if (whole == 0) return std::nullopt;
  if (trailer && r.pos() == size && whole + 1 == size) return std::nullopt;  // nothing to mend
  std::vector<unsigned char> out(data, data + whole);
  out.push_back(0x3B);
  return out;
}

}  // namespace

std::optional<std::vector<unsigned char>> RepairPicture(const unsigned char* data, size_t size) {
  if (data == nullptr) return std::nullopt;
  if (size >= 13 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F') {
    return RepairGif(data, size);
  }
  if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8) {
    if (data[size - 2] == 0xFF && data[size - 1] == 0xD9) return std::nullopt;
    std::vector<unsigned char> out(data, data + size);
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
  }
  return std::nullopt;
}

}  // namespace vantro

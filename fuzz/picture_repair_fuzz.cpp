// RepairPicture on any bytes: no crash; a mended GIF is the bytes' own start closed with a
// trailer, a mended JPEG the bytes with an end marker added; and a mended file needs no more
// mending.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "picture/picture_repair.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto mended = vantro::RepairPicture(data, size);
  if (!mended) return 0;
  FUZZ_CHECK(size >= 2);
  if (data[0] == 'G') {
    FUZZ_CHECK(!mended->empty() && mended->back() == 0x3B);
    FUZZ_CHECK(mended->size() - 1 <= size);
    FUZZ_CHECK(std::equal(mended->begin(), mended->end() - 1, data));
  } else {
    FUZZ_CHECK(mended->size() == size + 2);
    FUZZ_CHECK(std::equal(data, data + size, mended->begin()));
    FUZZ_CHECK((*mended)[size] == 0xFF && (*mended)[size + 1] == 0xD9);
  }
  FUZZ_CHECK(!vantro::RepairPicture(mended->data(), mended->size()));
  return 0;
}

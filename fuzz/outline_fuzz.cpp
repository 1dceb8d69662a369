// ParseOutline on any bytes: no crash, and a usable outline has at least three points.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "picture/outline.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto points = vantro::ParseOutline(text);
  if (points) FUZZ_CHECK(points->size() >= 3);
  (void)vantro::OutlineLineValue(text);
  return 0;
}

// Code page 936: any bytes decode to valid UTF-8, and UTF-8 text that fits goes there and back
// unchanged. The leading-number reader takes any bytes as well.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/encoding.h"
#include "data/number_text.h"
#include "fuzz_check.h"

namespace {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    i += len;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string utf8 = vantro::GbkToUtf8(bytes);
  FUZZ_CHECK(ValidUtf8(utf8));

  if (ValidUtf8(bytes) && vantro::FitsGbk(bytes)) {
    FUZZ_CHECK(vantro::GbkToUtf8(vantro::Utf8ToGbk(bytes)) == bytes);
  }
  (void)vantro::Utf8ToGbk(bytes);
  const std::u16string utf16 = vantro::Utf8ToUtf16(bytes);
  const std::string back = vantro::Utf16ToUtf8(utf16);
  FUZZ_CHECK(ValidUtf8(back));
  if (ValidUtf8(bytes)) FUZZ_CHECK(back == bytes);
  (void)vantro::LeadingNumber(bytes);
  return 0;
}

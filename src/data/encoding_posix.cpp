/*
 * Decodes one code page 936 character of one or two bytes through iconv into a single UTF-16 unit.
 */
#include <iconv.h>

#include "data/encoding.h"

namespace vantro::detail {

char16_t SystemDecodeGbk(const unsigned char* bytes, size_t len) {
  static iconv_t cd = iconv_open("UTF-16LE", "CP936");
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  // Resets the conversion state, because the one descriptor opened is kept for every call.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[2] = {};
  for (size_t i = 0; i < len && i < 2; ++i) in[i] = static_cast<char>(bytes[i]);
  char* inp = in;
  size_t inleft = len;
  unsigned char out[8] = {};
  char* outp = reinterpret_cast<char*>(out);
  size_t outleft = sizeof out;
  // Only exactly one UTF-16 unit with all input consumed counts as a result; anything else returns
  // 0.
  if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<size_t>(-1) || inleft != 0 ||
      sizeof out - outleft != 2) {
    return 0;
  }
  return static_cast<char16_t>(out[0] | out[1] << 8);
}

}  // namespace vantro::detail

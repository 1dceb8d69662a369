/*
 * Decodes one code page 936 character with the system's converter. Invalid bytes make the call
 * fail instead of converting, and only a result of one UTF-16 unit counts.
 */
#include <windows.h>

#include "data/encoding.h"

namespace vantro::detail {

char16_t SystemDecodeGbk(const unsigned char* bytes, size_t len) {
  wchar_t out[4] = {};
  const int n = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes),
                                    static_cast<int>(len), out, 4);
  return n == 1 ? static_cast<char16_t>(out[0]) : 0;
}

}  // namespace vantro::detail

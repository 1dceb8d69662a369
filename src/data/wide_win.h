// UTF-8 <-> UTF-16 at the Win32 boundary (wchar_t is 16 bits on Windows).
#pragma once

#include <string>
#include <string_view>

#include "data/encoding.h"

namespace vantro {

inline std::wstring Widen(std::string_view utf8) {
  const std::u16string s = Utf8ToUtf16(utf8);
  return std::wstring(s.begin(), s.end());
}

inline std::string Narrow(std::wstring_view wide) {
  return Utf16ToUtf8(
      std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

}  // namespace vantro

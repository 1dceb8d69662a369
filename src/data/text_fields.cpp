#include "data/text_fields.h"

#include <algorithm>

#include "data/encoding.h"

namespace vantro {

std::string StripStars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c != '*') out.push_back(c);
  }
  return out;
}

std::string PadStars(std::string_view text, int width) {
  std::string out(text);
  const size_t chars = CountChars(text);
  if (width > 0 && chars < static_cast<size_t>(width)) {
    out.append(static_cast<size_t>(width) - chars, '*');
  }
  return out;
}

std::string TrimAtNull(std::string_view text) {
  return std::string(text.substr(0, text.find('\0')));
}

std::string EncodeField(std::string_view utf8, size_t width) {
  std::string gbk = Utf8ToGbk(utf8);
  // Walk whole characters: in code page 936 a byte from 0x81 up leads a two-byte character.
  size_t kept = 0;
  while (kept < gbk.size()) {
    const size_t len = static_cast<unsigned char>(gbk[kept]) >= 0x81 ? 2 : 1;
    if (kept + len > width) break;
    kept += len;
  }
  gbk.resize(std::min(kept, gbk.size()));
  gbk.resize(width, '*');
  return gbk;
}

std::string DecodeField(std::string_view bytes) {
  // Most fields are plain ASCII (paths, hotkeys, the fill); those need no conversion.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return std::string(bytes);
  return GbkToUtf8(bytes);
}

}  // namespace vantro

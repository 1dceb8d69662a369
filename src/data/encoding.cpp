/*
 * Converts text between UTF-8, UTF-16 and code page 936 by decoding one code point at a time,
 * turning malformed input into U+FFFD. The code page 936 side rests on tables filled once per
 * process from the platform's decoder: a decode table by byte pair, an encode table by code point,
 * and a UTF-8 table derived from the decode table.
 */
#include "data/encoding.h"

#include "data/gbk_decode.h"

#include <vector>

namespace vantro {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Writes one code point as 1 to 4 bytes chosen by its range; for example, U+4E2D takes the
// three-byte form E4 B8 AD.
void AppendUtf8(std::string* out, char32_t cp) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one code point at *pos and advances past it; malformed input gives U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t* pos) {
  const auto b0 = static_cast<unsigned char>(s[*pos]);
  ++*pos;
  if (b0 < 0x80) return b0;
  int extra;
  char32_t cp;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return kReplacement;
  }
  // A missing or non-continuation byte stops the loop without being consumed, so that byte is
  // decoded again as the start of the next sequence.
  for (int i = 0; i < extra; ++i) {
    if (*pos >= s.size()) return kReplacement;
    const auto b = static_cast<unsigned char>(s[*pos]);
    if ((b & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (b & 0x3F);
    ++*pos;
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms, values past U+10FFFF and surrogates. For example, C0 80 builds 0,
  // which is below the two-byte minimum 0x80, and so gives U+FFFD.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

// Code page 936 as two lookup tables, built from the platform's conversion on first use.
struct GbkTables {
  std::u16string decode;  // [(lead - 0x81) * 191 + (trail - 0x40)] -> UTF-16, 0 = none
  std::u16string encode;  // [code point] -> lead << 8 | trail, or the byte; 0 = none
  char16_t euro = 0;      // what the single byte 0x80 means, 0 = nothing
};

const GbkTables& Tables() {
  static const GbkTables tables = [] {
    GbkTables t;
    // The decode table has 126 lead bytes (0x81..0xFE) by 191 trail bytes (0x40..0xFE), and the
    // 0x7F column stays empty. Lead 0xFE with trail 0xFE lands on 125*191+190 = 24065, the last
    // slot.
    t.decode.assign(126 * 191, u'\0');
    t.encode.assign(0x10000, u'\0');
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        const unsigned char pair[2] = {static_cast<unsigned char>(lead),
                                       static_cast<unsigned char>(trail)};
        const char16_t cp = detail::SystemDecodeGbk(pair, 2);
        if (cp == 0 || cp == 0xFFFD) continue;
        t.decode[(lead - 0x81) * 191 + (trail - 0x40)] = cp;
        // When several pairs decode to the same code point, encoding produces the first of them in
        // byte order.
        if (t.encode[cp] == 0) t.encode[cp] = static_cast<char16_t>(lead << 8 | trail);
      }
    }
    const unsigned char euro = 0x80;
    t.euro = detail::SystemDecodeGbk(&euro, 1);
    if (t.euro == 0xFFFD) t.euro = 0;
    if (t.euro != 0 && t.encode[t.euro] == 0) t.encode[t.euro] = 0x80;
    return t;
  }();
  return tables;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, &pos);
    if (cp >= 0x10000) {
      // U+1F600 becomes 0xF600 after subtracting 0x10000, which gives the pair D83D DE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    AppendUtf8(&out, cp);
  }
  return out;
}

namespace detail {

const GbkUtf8* BuildGbkUtf8Table() {
  static const std::vector<GbkUtf8> table = [] {
    const std::u16string& decode = Tables().decode;
    // Indexed by (lead - 0x80) * 256 + trail. The 0x80 row and trail bytes below 0x40 are left
    // with length 0, and pairs the system does not know get the bytes of U+FFFD.
    std::vector<GbkUtf8> t(128 * 256, GbkUtf8{});
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        const char16_t c = decode[(lead - 0x81) * 191 + (trail - 0x40)];
        std::string utf8;
        AppendUtf8(&utf8, c != 0 ? c : kReplacement);
        GbkUtf8& entry = t[(lead - 0x80) * 256 + trail];
        entry.len = static_cast<unsigned char>(utf8.size());
        for (size_t b = 0; b < utf8.size(); ++b) entry.bytes[b] = utf8[b];
      }
    }
    return t;
  }();
  return table.data();
}

char* DecodeGbkHighByte(unsigned byte, char* dst) {
  const char16_t euro = Tables().euro;
  const char32_t cp = byte == 0x80 && euro != 0 ? euro : kReplacement;
  // Only the two- and three-byte forms are written, since the code point is either U+FFFD or the
  // single-byte decode held in a char16_t.
  if (cp < 0x800) {
    *dst++ = static_cast<char>(0xC0 | (cp >> 6));
  } else {
    *dst++ = static_cast<char>(0xE0 | (cp >> 12));
    *dst++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  }
  *dst++ = static_cast<char>(0x80 | (cp & 0x3F));
  return dst;
}

}  // namespace detail

std::string GbkToUtf8(std::string_view gbk) {
  // Short texts (names, record fields) go through a buffer on the stack, so the result is
  // allocated once at its size, or not at all.
  constexpr size_t kSmall = 128;
  // The stack buffer allows three output bytes for each input byte.
  if (gbk.size() <= kSmall) {
    char buffer[kSmall * 3];
    return std::string(buffer, detail::DecodeGbkInto<false>(gbk, buffer));
  }
  std::string out(gbk.size() * 3, '\0');
  out.resize(static_cast<size_t>(detail::DecodeGbkInto<false>(gbk, out.data()) - out.data()));
  return out;
}

std::string Utf8ToGbk(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, &pos);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x10000 && Tables().encode[cp] != 0) {
      const char16_t code = Tables().encode[cp];
      // Codes above 0xFF are lead-trail pairs, written lead first. A single byte comes only from
      // the 0x80 entry set for the single-byte character.
      if (code > 0xFF) out.push_back(static_cast<char>(code >> 8));
      out.push_back(static_cast<char>(code & 0xFF));
    } else {
      out.push_back('?');
    }
  }
  return out;
}

bool FitsGbk(std::string_view utf8) {
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, &pos);
    // A malformed sequence decodes to U+FFFD, which has no GBK form either.
    if (cp >= 0x80 && (cp >= 0x10000 || Tables().encode[cp] == 0)) return false;
  }
  return true;
}

std::string_view FirstChars(std::string_view utf8, size_t n) {
  size_t pos = 0;
  // Counts lead bytes by skipping continuation bytes, without validating them, so the cut never
  // splits a sequence. For example, "añb" with n = 2 gives the three bytes of "añ".
  for (size_t chars = 0; pos < utf8.size() && chars < n; ++chars) {
    ++pos;
    while (pos < utf8.size() && (static_cast<unsigned char>(utf8[pos]) & 0xC0) == 0x80) ++pos;
  }
  return utf8.substr(0, pos);
}

size_t CountChars(std::string_view utf8) {
  size_t n = 0;
  size_t pos = 0;
  while (pos < utf8.size()) {
    // Each malformed sequence counts as one character, since it decodes to a single U+FFFD.
    NextCodePoint(utf8, &pos);
    ++n;
  }
  return n;
}

size_t Utf16Length(std::string_view utf8) {
  size_t n = 0;
  size_t pos = 0;
  while (pos < utf8.size()) n += NextCodePoint(utf8, &pos) >= 0x10000 ? 2 : 1;
  return n;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Bytes of multi-byte UTF-8 sequences are all 0x80 or above, so they never change.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace vantro

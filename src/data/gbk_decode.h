// Decoding code page 936 through a table of UTF-8 bytes indexed by the two bytes of a pair:
// one lookup per character. Inline, for the loops that decode many short fields (bulk reads of
// the record files); everything else goes through GbkToUtf8 (encoding.h).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vantro::detail {

// What a byte from 0x80 up followed by any byte is in UTF-8, indexed by (lead - 0x80) * 256 +
// trail. A well-formed pair has its two or three UTF-8 bytes (those of U+FFFD when it names no
// character); anything else has length 0.
struct GbkUtf8 {
  char bytes[3];
  unsigned char len;
};
static_assert(sizeof(GbkUtf8) == 4);

// Builds the table on the first call, from the code page 936 tables of encoding.cpp.
const GbkUtf8* BuildGbkUtf8Table();

// The check whether the table is built stays inline.
inline const GbkUtf8* GbkUtf8Table() {
  static const GbkUtf8* const table = BuildGbkUtf8Table();
  return table;
}

// A byte from 0x80 up that begins no well-formed pair, written as UTF-8 (the euro sign for 0x80
// when the code page has it, otherwise U+FFFD); returns the end.
char* DecodeGbkHighByte(unsigned byte, char* dst);

// Whether any byte of `word` is zero.
inline bool HasZeroByte(std::uint64_t word) {
  return ((word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL) != 0;
}

// Converts code page 936 bytes into `dst`, which has room for three bytes per input byte (the
// most a byte can become); returns the end of what was written. kField leaves out every "*"
// byte (never part of a double-byte character) and ends the text at its first NUL.
template <bool kField>
[[gnu::always_inline]] inline char* DecodeGbkInto(std::string_view gbk, char* dst) {
  const auto* in = reinterpret_cast<const unsigned char*>(gbk.data());
  const size_t size = gbk.size();
  const GbkUtf8* pairs = nullptr;  // the table is built on the first byte that needs it
  size_t i = 0;
  while (i < size) {
    const unsigned lead = in[i];
    if (lead < 0x80) {
      // Eight single-byte characters at a time, as long as they are plain (no "*" or NUL in a
      // field): they stay as they are.
      if (i + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, in + i, 8);
        bool plain = (word & 0x8080808080808080ULL) == 0;
        if (kField) {
          plain = plain && !HasZeroByte(word) && !HasZeroByte(word ^ 0x2A2A2A2A2A2A2A2AULL);
        }
        if (plain) {
          std::memcpy(dst, &word, 8);
          dst += 8;
          i += 8;
          continue;
        }
      }
      if (kField) {
        if (lead == '\0') break;
        *dst = static_cast<char>(lead);
        dst += lead != '*';
      } else {
        *dst++ = static_cast<char>(lead);
      }
      ++i;
      continue;
    }
    if (!pairs) pairs = GbkUtf8Table();
    if (i + 1 < size) {
      // A well-formed pair is consumed whole even when it names no character (U+FFFD then).
      // The pair had room for six bytes: writing the whole entry (four) is safe.
      const GbkUtf8& c = pairs[(lead - 0x80) * 256 + in[i + 1]];
      if (c.len != 0) {
        std::memcpy(dst, &c, sizeof c);
        dst += c.len;
        i += 2;
        continue;
      }
    }
    dst = DecodeGbkHighByte(lead, dst);
    ++i;
  }
  return dst;
}

}  // namespace vantro::detail

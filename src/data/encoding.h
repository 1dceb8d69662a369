// Text conversions: UTF-8 is the program's inner form, UTF-16 the system's, and code page 936
// (GBK) the byte form of the stored files. This is the one place that converts between them.
#pragma once

#include <string>
#include <string_view>

namespace vantro {

// UTF-8 <-> UTF-16. Malformed input becomes U+FFFD; nothing throws.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Code page 936 bytes -> UTF-8. A byte sequence that is not valid GBK decodes to U+FFFD.
std::string GbkToUtf8(std::string_view gbk);

// UTF-8 -> code page 936 bytes. A character with no GBK form becomes "?".
std::string Utf8ToGbk(std::string_view utf8);

// Whether every character of the text has a code page 936 form, so that storing it changes
// nothing. Stored text that fails this is refused, never stored changed.
bool FitsGbk(std::string_view utf8);

// Number of UTF-8 code points in the text (what the record files call "characters").
size_t CountChars(std::string_view utf8);

// Length of UTF-8 text in UTF-16 units: a character beyond U+FFFF takes two.
size_t Utf16Length(std::string_view utf8);

// The first `n` characters (code points) of UTF-8 text.
std::string_view FirstChars(std::string_view utf8, size_t n);

// Lower case for ASCII letters only; everything else is kept as it is.
std::string AsciiLower(std::string_view text);
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

namespace detail {
// Backend of the code page 936 tables, one per platform (the system's own conversion on Windows,
// iconv elsewhere). Decodes one character of 1 or 2 bytes; returns 0 when the bytes name none.
// Called only while the tables are built, once per process.
char16_t SystemDecodeGbk(const unsigned char* bytes, size_t len);
}  // namespace detail

}  // namespace vantro

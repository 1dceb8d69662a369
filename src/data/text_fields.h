// The "*"-filled fixed-width text fields of the record files, and the text helpers around them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/packed_texts.h"

namespace vantro {

// The text with every "*" removed, wherever it stands.
std::string StripStars(std::string_view text);

// The text followed by as many "*" as make it `width` characters long; a text that is already
// that long or longer comes back unchanged.
std::string PadStars(std::string_view text, int width);

// The part of the text before its first NUL character, or the whole text when it holds none.
std::string TrimAtNull(std::string_view text);

// The stored form of a field: the text in code page 936, cut to `width` bytes and filled with
// "*" up to exactly `width` bytes. A double-byte character that would straddle the end is
// dropped whole and its place filled with "*" as well.
std::string EncodeField(std::string_view utf8, size_t width);

// Whether a decoded field keeps its "*" (as a record read gives it) or loses every one of them
// (what StripStars would make of it).
enum class StarFill { kKeep, kStrip };

// A stored field back to UTF-8, by default with its "*" fill still in it (callers remove it
// with StripStars). The field ends at its first NUL byte, if any. Bytes that are not valid code
// page 936 become U+FFFD.
std::string DecodeField(std::string_view bytes, StarFill fill = StarFill::kKeep);

// DecodeField(bytes, StarFill::kStrip) written into `dst`, which must have room for three bytes
// per byte of `bytes`; returns the end of what was written. For bulk reads, without a string.
char* DecodeStrippedFieldInto(std::string_view bytes, char* dst);

// DecodeField(field, StarFill::kStrip) of one field of every record in `records` (whole
// records of `record_size` bytes, back to back; the field `width` bytes from `offset`, at most
// 128), appended to `out` in order. For bulk reads: one pass, each text decoded straight into
// the list.
void AppendStrippedFields(std::string_view records, size_t record_size, size_t offset, size_t width,
                          PackedTexts* out);

}  // namespace vantro

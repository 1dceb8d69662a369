#include "data/text_fields.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "data/encoding.h"
#include "data/gbk_decode.h"

namespace vantro {

std::string StripStars(std::string_view text) {
  std::string out(text.size() - static_cast<size_t>(std::count(text.begin(), text.end(), '*')),
                  '\0');
  size_t at = 0;
  for (const char c : text) {
    if (c != '*') out[at++] = c;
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

namespace {

// Length of `bytes` without its trailing "*" fill ("*" is never part of a double-byte
// character), eight bytes at a time while it can.
[[gnu::always_inline]] inline size_t LengthWithoutFill(std::string_view bytes) {
  constexpr uint64_t kStars = 0x2A2A2A2A2A2A2A2AULL;
  size_t end = bytes.size();
  while (end >= 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + end - 8, 8);
    if (word != kStars) {
      if constexpr (std::endian::native == std::endian::little) {
        // The last bytes are the highest: the "*" bytes at the end of the word are the zero
        // bytes at the top of word ^ kStars.
        return end - static_cast<size_t>(std::countl_zero(word ^ kStars) / 8);
      }
      break;
    }
    end -= 8;
  }
  while (end > 0 && bytes[end - 1] == '*') --end;
  return end;
}

}  // namespace

std::string DecodeField(std::string_view bytes, StarFill fill) {
  // Fields are short: the text is decoded on the stack and the result allocated once at its
  // size (or not at all, for a short name).
  constexpr size_t kSmall = 128;
  char buffer[kSmall * 3];
  if (fill == StarFill::kStrip && bytes.size() <= kSmall) {
    return std::string(buffer, DecodeStrippedFieldInto(bytes, buffer));
  }
  // A field ends at its first NUL: an interrupted write, or another tool, may fill with NULs
  // instead of "*". NUL is never part of a double-byte character.
  if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size())) {
    bytes = bytes.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - bytes.data()));
  }
  // The fill is plain "*" bytes at the end: only the text before it needs converting. A "*"
  // byte is always the star itself, never part of a double-byte character.
  const std::string_view text = bytes.substr(0, LengthWithoutFill(bytes));
  std::string out = GbkToUtf8(text);
  if (fill == StarFill::kKeep) {
    out.append(bytes.size() - text.size(), '*');
  } else {
    std::erase(out, '*');
  }
  return out;
}

namespace {

// Only the text before the "*" fill at the end needs converting; the conversion ends at the
// first NUL and leaves out any "*" within the text.
[[gnu::always_inline]] inline char* DecodeStripped(std::string_view bytes, char* dst) {
  return detail::DecodeGbkInto<true>(bytes.substr(0, LengthWithoutFill(bytes)), dst);
}

}  // namespace

char* DecodeStrippedFieldInto(std::string_view bytes, char* dst) {
  return DecodeStripped(bytes, dst);
}

void AppendStrippedFields(std::string_view records, size_t record_size, size_t offset, size_t width,
                          PackedTexts* out) {
  if (record_size == 0 || offset + width > record_size) return;
  width = std::min<size_t>(width, 128);
  // A batch of fields at a time, decoded into room taken once and kept in one step, so that the
  // loop keeps its place in registers.
  constexpr size_t kBatch = 256;
  std::uint32_t ends[kBatch];
  size_t left = records.size() / record_size;
  const char* at = records.data() + offset;
  while (left > 0) {
    const size_t batch = std::min(left, kBatch);
    char* const start = out->Grow(batch * width * 3);
    char* dst = start;
    for (size_t i = 0; i < batch; ++i, at += record_size) {
      dst = DecodeStripped(std::string_view(at, width), dst);
      ends[i] = static_cast<std::uint32_t>(dst - start);
    }
    out->CommitEach(ends, batch);
    left -= batch;
  }
}

}  // namespace vantro

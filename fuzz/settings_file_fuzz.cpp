// SetIniValue then FindIniValue on any file text: the written value comes back, and apart from
// the key's own line and the lines added for it, the file's lines are unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings_file.h"
#include "fuzz_check.h"

namespace {

// Names and values made of letters, digits and "_" only: printable, no "=", "[", "]", quotes,
// blanks or line ends. The first byte is the length, the rest pick the characters.
std::string TakeName(std::string_view& in, size_t max_len) {
  static constexpr char kChars[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
  std::string out;
  if (in.empty()) return out;
  const size_t len = static_cast<unsigned char>(in[0]) % (max_len + 1);
  in.remove_prefix(1);
  for (size_t i = 0; i < len && !in.empty(); ++i) {
    out += kChars[static_cast<unsigned char>(in[0]) % (sizeof kChars - 1)];
    in.remove_prefix(1);
  }
  return out;
}

// The lines of a text without their ends ("\r\n", "\r" or "\n"); a last line without an end
// counts when it is not empty.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
      ++end;
    }
    pos = end + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::string section = TakeName(in, 8);
  std::string key = TakeName(in, 8);
  if (key.empty()) key = "k";
  const std::string value = TakeName(in, 12);
  const std::string_view text = in;  // the rest is the file, any bytes

  (void)vantro::FindIniValue(text, section, key);
  const std::string updated = vantro::SetIniValue(text, section, key, value);
  const auto found = vantro::FindIniValue(updated, section, key);
  FUZZ_CHECK(found.has_value());
  FUZZ_CHECK(*found == value);

  // The old lines are the new ones with at most one line replaced, or at most two lines added
  // (a new key, or a new section and its key) in one place.
  const std::vector<std::string_view> before = Lines(text);
  const std::vector<std::string_view> after = Lines(updated);
  size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
    ++prefix;
  }
  size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  const size_t old_middle = before.size() - prefix - suffix;
  const size_t new_middle = after.size() - prefix - suffix;
  FUZZ_CHECK(old_middle <= 1);
  FUZZ_CHECK(new_middle <= 2);
  if (old_middle == 1) FUZZ_CHECK(new_middle == 1);
  return 0;
}

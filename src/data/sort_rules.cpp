#include "data/sort_rules.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "data/make_folder_path.h"

namespace vantro {

namespace {

char32_t LowerCodePoint(char32_t c) {
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1
  if (c >= 0x100 && c <= 0x17F) {                            // Latin Extended-A
    if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (c == 0x178) return 0xFF;
    const bool odd_pairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    return (c % 2 == (odd_pairs ? 1u : 0u)) ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Cyrillic
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;  // full-width Latin
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
  }
  out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

}  // namespace

// The rules looked up by a name's extension. Extensions of up to seven ASCII
// characters (nearly all) are packed into one number and found in a small open table; others
// go through a map of texts.
class SortRuleIndex {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFF;

  explicit SortRuleIndex(const std::vector<ExtSortRecord>& rules) {
    size_t capacity = 16;
    while (capacity < rules.size() * 4) capacity *= 2;
    table_.assign(capacity, Entry{});
    for (size_t c = capacity; c > 1; c /= 2) --shift_;
    // Record 1 is the default and never matched; of two rules for one extension the first wins.
    for (size_t k = 1; k < rules.size(); ++k) {
      const std::string& name = rules[k].ExtName;
      uint64_t key = 0;
      if (Pack(name, key)) {
        Entry& e = Find(key);
        if (e.rule == kNone) e = Entry{key, static_cast<uint32_t>(k)};
      } else {
        others_.try_emplace(LowerCase(name), static_cast<uint32_t>(k));
      }
    }
  }

  // The record number of the first rule for the extension of `path` (ExtensionOf), or kNone.
  uint32_t Match(std::string_view path) const {
    uint64_t key = 0;
    // Mostly the last "." lies among the last eight bytes: found and packed from one read.
    if (path.size() >= 8) {
      const uint64_t word = LastEight(path.data() + path.size());
      const uint64_t dots = ZeroBytes(word ^ kOnes * '.');
      if (dots != 0) {
        const size_t length = 8 - (63 - std::countl_zero(dots)) / 8;
        if (length <= 7) return FromWord(word, length, key) ? Find(key).rule : MatchText(path);
      }
    }
    return MatchText(path);
  }

 private:
  struct Entry {
    uint64_t key = 0;
    uint32_t rule = kNone;
  };

  static constexpr uint64_t kOnes = 0x0101010101010101ull;
  static constexpr uint64_t kHigh = kOnes * 0x80;

  uint32_t MatchText(std::string_view path) const {
    const std::string_view extension = ExtensionOf(path);
    uint64_t key = 0;
    if (Pack(extension, key)) return Find(key).rule;
    const auto it = others_.find(LowerCase(extension));
    return it == others_.end() ? kNone : it->second;
  }

  // The eight bytes before `end`, the last of them in the top byte.
  static uint64_t LastEight(const char* end) {
    uint64_t word = 0;
    std::memcpy(&word, end - 8, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
      uint64_t swapped = 0;
      for (int i = 0; i < 8; ++i) swapped = swapped << 8 | ((word >> (8 * i)) & 0xFF);
      word = swapped;
    }
    return word;
  }

  // The high bit of every byte that is 0, exactly.
  static uint64_t ZeroBytes(uint64_t x) { return ~(((x & ~kHigh) + ~kHigh) | x | ~kHigh); }

  // An extension of up to seven ASCII characters as one number: its bytes lower-cased, and its
  // length in the top byte.
  static bool Pack(std::string_view extension, uint64_t& key) {
    if (extension.size() > 7) return false;
    if (extension.empty()) {
      key = 0;
      return true;
    }
    char padded[8] = {};
    std::memcpy(padded + 8 - extension.size(), extension.data(), extension.size());
    return FromWord(LastEight(padded + 8), extension.size(), key);
  }

  // Pack for the extension of `length` (1..7) bytes that ends `word`. All bytes are tested and
  // lower-cased at once.
  static bool FromWord(uint64_t word, size_t length, uint64_t& key) {
    word = word >> (8 * (8 - length)) | static_cast<uint64_t>(length) << 56;
    if (word & kHigh) return false;
    // Per byte b < 0x80: the high bit of b + (0x80 - 'A') is set from 'A' on, that of
    // b + (0x80 - 'Z' - 1) after 'Z'; no byte carries into the next.
    const uint64_t upper =
        (word + kOnes * (0x80 - 'A')) & ~(word + kOnes * (0x80 - 'Z' - 1)) & kHigh;
    key = word | upper >> 2;
    return true;
  }

  // The entry holding the key, or the empty one where it would go.
  const Entry& Find(uint64_t key) const {
    const size_t mask = table_.size() - 1;
    for (size_t i = (key * 0x9E3779B97F4A7C15ull) >> shift_;; i = (i + 1) & mask) {
      const Entry& e = table_[i];
      if (e.rule == kNone || e.key == key) return e;
    }
  }
  Entry& Find(uint64_t key) {
    return const_cast<Entry&>(static_cast<const SortRuleIndex*>(this)->Find(key));
  }

  std::vector<Entry> table_;
  int shift_ = 64;
  std::unordered_map<std::string, uint32_t> others_;
};

bool IsAbsoluteTarget(std::string_view path) {
  return path.size() >= 3 &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
         path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

std::string_view ExtensionOf(std::string_view path) {
  const size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : path.substr(dot);
}

std::string LowerCase(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    if (b0 < 0x80) {
      out.push_back(b0 >= 'A' && b0 <= 'Z' ? static_cast<char>(b0 + 0x20) : static_cast<char>(b0));
      ++i;
      continue;
    }
    // Two- and three-byte forms hold every letter that changes; the rest is copied as it is.
    const auto b1 = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    const auto b2 = i + 2 < utf8.size() ? static_cast<unsigned char>(utf8[i + 2]) : 0;
    std::optional<char32_t> c;
    size_t len = 1;
    if (b0 >= 0xC2 && b0 <= 0xDF && (b1 & 0xC0) == 0x80) {
      c = ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu);
      len = 2;
    } else if (b0 == 0xEF && (b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80) {
      c = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
      len = 3;
    }
    const char32_t lower = c ? LowerCodePoint(*c) : 0;
    if (c && lower != *c) {
      AppendUtf8(out, lower);
    } else {
      out.append(utf8.substr(i, len));
    }
    i += len;
  }
  return out;
}

std::string ResolveStoredTarget(std::string_view stored, std::string_view program_folder) {
  return !stored.empty() && stored.front() == '\\' ? ResolveFolderPath(stored, program_folder)
                                                   : std::string(stored);
}

SortRules::SortRules(std::vector<ExtSortRecord> rules, std::string_view program_folder)
    : rules_(std::move(rules)),
      program_folder_(program_folder),
      index_(std::make_unique<SortRuleIndex>(rules_)) {
  if (rules_.empty()) return;
  default_path_ = LowerCase(rules_.front().ExtPath);
  if (default_path_ == "default") default_path_ = ResolveFolderPath("\\", program_folder_);
}

SortRules::~SortRules() = default;
SortRules::SortRules(SortRules&&) noexcept = default;
SortRules& SortRules::operator=(SortRules&&) noexcept = default;

size_t SortRules::Choose(std::string_view name) const {
  const uint32_t rule = index_->Match(name);
  return rule == SortRuleIndex::kNone ? 0 : rule;
}

}  // namespace vantro

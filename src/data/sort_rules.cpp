/*
 * Looks up auto-sort rules by extension and provides the path and case helpers that lookup uses.
 * SortRuleIndex is built once from the rule records. An extension of up to seven ASCII bytes
 * becomes one 64-bit key in an open-addressed table; any other extension is lowered with LowerCase
 * and kept in a map. MatchText is the slow path for names the inline Match cannot pack from the
 * last eight bytes. SortRules owns the records, builds the index from them, and works out the
 * default rule's target.
 */
#include "data/sort_rules.h"

#include <optional>

#include "data/make_folder_path.h"

namespace vantro {

namespace {

// In Latin Extended-A the capital usually sits at the even code point (0x100 → 0x101), but in
// 0x139–0x148 and 0x179–0x17E at the odd one (0x139 → 0x13A). A lower-case letter fails the parity
// test and comes back unchanged.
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

// Handles only two- and three-byte forms. That is enough because it only receives LowerCodePoint
// results, which lie between 0xE0 and 0xFF5A.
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

SortRuleIndex::SortRuleIndex(const std::vector<ExtSortRecord>& rules) {
  // The capacity is a power of two and at least four times the rule count. The table therefore
  // stays at most a quarter full, and Find's linear probe always reaches an empty entry.
  size_t capacity = 16;
  while (capacity < rules.size() * 4) capacity *= 2;
  table_.assign(capacity, Entry{});
  // Lowers shift_ once per halving, ending at 64 minus log2(capacity). For 16 slots it ends at 60,
  // so the top four bits of the multiplied key pick the slot.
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

uint32_t SortRuleIndex::MatchText(std::string_view path) const {
  const std::string_view extension = ExtensionOf(path);
  uint64_t key = 0;
  if (Pack(extension, key)) return Find(key).rule;
  const auto it = others_.find(LowerCase(extension));
  return it == others_.end() ? kNone : it->second;
}

bool SortRuleIndex::Pack(std::string_view extension, uint64_t& key) {
  if (extension.size() > 7) return false;
  if (extension.empty()) {
    // No packed extension of one to seven bytes can be 0, because its length sits in the top byte.
    key = 0;
    return true;
  }
  // The bytes are right-aligned so that LastEight puts them in the top bytes, exactly as Match
  // reads them off the end of a path. A rule name and a path with the same extension therefore get
  // the same key.
  char padded[8] = {};
  std::memcpy(padded + 8 - extension.size(), extension.data(), extension.size());
  return FromWord(LastEight(padded + 8), extension.size(), key);
}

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
    // A byte past the end reads as 0, which fails the continuation test. A cut-off sequence is
    // therefore copied one byte at a time.
    const auto b2 = i + 2 < utf8.size() ? static_cast<unsigned char>(utf8[i + 2]) : 0;
    std::optional<char32_t> c;
    size_t len = 1;
    if (b0 >= 0xC2 && b0 <= 0xDF && (b1 & 0xC0) == 0x80) {
      // For example, "É" (C3 89) gives 0xC9, which lowers to 0xE9 and is written back as C3 A9.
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

std::string DefaultFolderPath(std::string_view program_folder) {
  // Trailing separators are dropped first, so "E:\Vantro\" does not produce a doubled "\".
  while (!program_folder.empty() &&
         (program_folder.back() == '\\' || program_folder.back() == '/')) {
    program_folder.remove_suffix(1);
  }
  std::string path(program_folder);
  path.append("\\").append(kDefaultFolderName).append("\\");
  return path;
}

SortRules::SortRules(std::vector<ExtSortRecord> rules, std::string_view program_folder)
    : rules_(std::move(rules)), program_folder_(program_folder), index_(rules_) {
  if (rules_.empty()) return;
  // The whole stored path is lowered, so a real default folder is kept in lower case as well. With
  // no rules, default_path_ stays empty.
  default_path_ = LowerCase(rules_.front().ExtPath);
  if (default_path_ == LowerCase(kDefaultTargetWord)) {
    default_path_ = DefaultFolderPath(program_folder_);
  }
}

}  // namespace vantro

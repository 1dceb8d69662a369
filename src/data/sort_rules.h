// Choosing the auto-sort rule for a file name: the rules of the extension sort file looked up by
// the name's extension. Real drops (drop/drop_plan.h) and the rule tester of the settings center
// both go through SortRules, so what the tester shows is where a drop sends the file.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/record_files.h"

namespace vantro {

// Whether a resolved path names its drive: "X:\..." (or "X:/...").
bool IsAbsoluteTarget(std::string_view path);

// The extension used for sorting: from the last "." of the whole path to its end, "."
// included; "" when the path holds no ".".
std::string_view ExtensionOf(std::string_view path);

// Lower case of ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic and full-width letters; every
// other character is kept.
std::string LowerCase(std::string_view utf8);

// A stored target folder as a drop looks for it: a leading "\" stands for the program's drive
// (ResolveFolderPath); any other path is kept as stored.
std::string ResolveStoredTarget(std::string_view stored, std::string_view program_folder);

// The default rule's (record 1's) target may be the word "Default" (any letter case): the folder
// "其他" inside the program folder, which a drop creates when it is missing.
inline constexpr std::string_view kDefaultTargetWord = "Default";
inline constexpr std::string_view kDefaultFolderName = "其他";
// That folder's path, ending in "\": "E:\Vantro\其他\".
std::string DefaultFolderPath(std::string_view program_folder);

// The rules looked up by a name's extension. Extensions of up to seven ASCII characters (nearly
// all) are packed into one number and found in a small open table; others go through a map of
// texts. The lookup of such an extension is inline: a large drop asks once for every name.
class SortRuleIndex {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFF;

  explicit SortRuleIndex(const std::vector<ExtSortRecord>& rules);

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

  uint32_t MatchText(std::string_view path) const;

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
  static bool Pack(std::string_view extension, uint64_t& key);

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

// The auto-sort rules, looked up by name.
class SortRules {
 public:
  // `rules` as the rules file gives them, fill removed; rules[0] (record 1) is the default.
  SortRules(std::vector<ExtSortRecord> rules, std::string_view program_folder);

  // Without any rule nothing can be sorted.
  bool empty() const { return rules_.empty(); }
  size_t size() const { return rules_.size(); }
  const ExtSortRecord& rule(size_t k) const { return rules_[k]; }

  // The rule for a name (UTF-8, a whole path or a bare name): the index of the first rule
  // 1..size()-1 (records 2..N) whose extension equals the name's (ExtensionOf) ignoring case,
  // or else 0, the default. Record 1's own extension is never matched. Not for empty rules.
  size_t Choose(std::string_view name) const {
    const uint32_t rule = index_.Match(name);
    return rule == SortRuleIndex::kNone ? 0 : rule;
  }

  // The folder that rule k sends files to, as stored: the rule's path; for the default (0) its
  // path in lower case, where the word "default" names DefaultFolderPath. It may be empty, or
  // relative; a drop refuses those.
  const std::string& TargetOf(size_t k) const { return k == 0 ? default_path_ : rules_[k].ExtPath; }
  // That folder as a drop looks for it (ResolveStoredTarget).
  std::string FolderOf(size_t k) const { return ResolveStoredTarget(TargetOf(k), program_folder_); }

 private:
  std::vector<ExtSortRecord> rules_;
  std::string program_folder_;
  std::string default_path_;
  SortRuleIndex index_;
};

}  // namespace vantro

// Choosing the auto-sort rule for a file name: the rules of the extension sort file looked up by
// the name's extension. Real drops (app/drop_plan.h) and the rule tester of the settings center
// both go through SortRules, so what the tester shows is where a drop sends the file.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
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

class SortRuleIndex;

// The auto-sort rules, looked up by name.
class SortRules {
 public:
  // `rules` as the rules file gives them, fill removed; rules[0] (record 1) is the default.
  SortRules(std::vector<ExtSortRecord> rules, std::string_view program_folder);
  ~SortRules();
  SortRules(SortRules&&) noexcept;
  SortRules& operator=(SortRules&&) noexcept;

  // Without any rule nothing can be sorted.
  bool empty() const { return rules_.empty(); }
  size_t size() const { return rules_.size(); }
  const ExtSortRecord& rule(size_t k) const { return rules_[k]; }

  // The rule for a name (UTF-8, a whole path or a bare name): the index of the first rule
  // 1..size()-1 (records 2..N) whose extension equals the name's (ExtensionOf) ignoring case,
  // or else 0, the default. Record 1's own extension is never matched. Not for empty rules.
  size_t Choose(std::string_view name) const;

  // The folder that rule k sends files to, as stored: the rule's path; for the default (0) its
  // path in lower case, where the word "default" names the root of the program's drive. It may
  // be empty, or relative; a drop refuses those.
  const std::string& TargetOf(size_t k) const { return k == 0 ? default_path_ : rules_[k].ExtPath; }
  // That folder as a drop looks for it (ResolveStoredTarget).
  std::string FolderOf(size_t k) const { return ResolveStoredTarget(TargetOf(k), program_folder_); }

 private:
  std::vector<ExtSortRecord> rules_;
  std::string program_folder_;
  std::string default_path_;
  std::unique_ptr<SortRuleIndex> index_;
};

}  // namespace vantro

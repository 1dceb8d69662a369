#include "app/drop_plan.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "data/encoding.h"
#include "data/make_folder_path.h"

namespace vantro {

namespace {

constexpr uint32_t kUnknown = 0xFFFFFFFF;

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

// Decides and remembers where files go: each distinct stored path is tested and, when missing,
// resolved and created once per drop. Up to `most` paths are kept in a small open table.
class TargetTable {
 public:
  TargetTable(DropPlan& plan, const std::string& program_folder, const FolderTest& folder_exists,
              size_t most)
      : plan_(plan), program_folder_(program_folder), folder_exists_(folder_exists) {
    size_t capacity = 16;
    while (capacity < most * 2) capacity *= 2;
    slots_.assign(capacity, Slot{});
    plan_.targets.reserve(most);
  }

  // `stored` must outlive the table. A target that is empty or names no drive gets neither
  // a test nor folders; the caller refuses it (or, for delete, does not pass it).
  uint32_t For(std::string_view stored) {
    Slot& slot = Find(stored);
    if (slot.target != kUnknown) return slot.target;
    DropTarget target;
    // A leading "\" stands for the program's drive: resolved before the folder is looked for.
    target.path = !stored.empty() && stored.front() == '\\'
                      ? ResolveFolderPath(stored, program_folder_)
                      : std::string(stored);
    if (IsAbsoluteTarget(target.path) && !folder_exists_(target.path)) {
      target.path = MakeFolderPath(target.path, program_folder_, [&](const std::string& folder) {
        target.folders_to_create.push_back(folder);
      });
    }
    plan_.targets.push_back(std::move(target));
    slot = Slot{stored, static_cast<uint32_t>(plan_.targets.size() - 1)};
    return slot.target;
  }

 private:
  struct Slot {
    std::string_view path;
    uint32_t target = kUnknown;
  };

  Slot& Find(std::string_view path) {
    const size_t mask = slots_.size() - 1;
    const size_t hash = std::hash<std::string_view>{}(path);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      if (slots_[i].target == kUnknown || slots_[i].path == path) return slots_[i];
    }
  }

  DropPlan& plan_;
  const std::string& program_folder_;
  const FolderTest& folder_exists_;
  std::vector<Slot> slots_;
};

// The rules of one drop, looked up by a name's extension. Extensions of up to seven ASCII
// characters (nearly all) are packed into one number and found in a small open table; others
// go through a map of texts.
class RuleIndex {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFF;

  explicit RuleIndex(const std::vector<ExtSortRecord>& rules) {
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
    return const_cast<Entry&>(static_cast<const RuleIndex*>(this)->Find(key));
  }

  std::vector<Entry> table_;
  int shift_ = 64;
  std::unordered_map<std::string, uint32_t> others_;
};

// Whether files may be copied or moved to a target, from its stored and its resolved path.
DropRefusal Check(std::string_view stored, const std::string& resolved) {
  if (stored.empty()) return DropRefusal::kEmptyTarget;
  return IsAbsoluteTarget(resolved) ? DropRefusal::kNone : DropRefusal::kRelativeTarget;
}

void Refuse(DropPlan& plan, const DropState& state, DropRefusal why, std::string_view path) {
  plan = DropPlan{.refused = true,
                  .refusal = why,
                  .refused_path = std::string(path),
                  .current_folder_path = state.current_folder_path};
}

void PlanAutoSort(const DropState& state, const std::vector<std::string>& names,
                  const RuleReader& read_rules, const FolderTest& folder_exists, DropPlan& plan) {
  const std::vector<ExtSortRecord> rules = read_rules();
  if (rules.empty()) {
    Refuse(plan, state, DropRefusal::kNoDefaultFolder, "");
    return;
  }
  std::string default_path = LowerCase(rules.front().ExtPath);
  if (default_path == "default") default_path = ResolveFolderPath("\\", state.program_folder);

  RuleIndex index(rules);
  // Every target is a rule's path or the default's: at most one per record.
  TargetTable targets(plan, state.program_folder, folder_exists, rules.size());
  // Target of each record once a name has needed it; record 1's is the default's.
  std::vector<uint32_t> target_of(rules.size(), kUnknown);
  plan.requests.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const uint32_t rule = index.Match(names[i]);
    const size_t k = rule == RuleIndex::kNone ? 0 : rule;
    if (target_of[k] == kUnknown) {
      if (k == 0 && default_path.empty()) {
        Refuse(plan, state, DropRefusal::kNoDefaultFolder, "");
        return;
      }
      const std::string& stored = k == 0 ? default_path : rules[k].ExtPath;
      target_of[k] = targets.For(stored);
      if (const DropRefusal why = Check(stored, plan.targets[target_of[k]].path);
          why != DropRefusal::kNone) {
        Refuse(plan, state, why, stored);
        return;
      }
    }
    plan.requests.push_back({static_cast<uint32_t>(i), 1, target_of[k]});
  }
}

// Whether the shell's file operation takes the name, sent to `folder` ("" for delete).
bool ShellTakes(std::string_view name, std::string_view folder) {
  const size_t length = Utf16Length(name);
  if (length > kShellPathLimit) return false;
  if (folder.empty()) return true;
  const size_t slash = name.find_last_of("\\/");
  const size_t last_part =
      Utf16Length(name.substr(slash == std::string_view::npos ? 0 : slash + 1));
  const bool separated = folder.back() == '\\' || folder.back() == '/';
  return Utf16Length(folder) + (separated ? 0 : 1) + last_part <= kShellPathLimit;
}

}  // namespace

int ShellOperationCode(Operation op) {
  switch (op) {
    case Operation::kCopy:
      return kFoCopy;
    case Operation::kMove:
      return kFoMove;
    case Operation::kDelete:
      return kFoDelete;
    case Operation::kNone:
      break;
  }
  return 0;
}

int ShellOperationFlags(Operation op) {
  return op == Operation::kDelete ? kFofAllowUndo | kFofNoConfirmation | kFofWantNukeWarning
                                  : kFofAllowUndo;
}

void SetAside(DropPlan& plan, const std::function<bool(uint32_t, const DropTarget&)>& takes) {
  std::vector<ShellRequest> kept;
  kept.reserve(plan.requests.size());
  const size_t before = plan.too_long.size();
  for (const ShellRequest& r : plan.requests) {
    const uint32_t end = r.first + r.count;
    uint32_t run = r.first;  // the first name of the current run the shell takes
    for (uint32_t i = r.first; i < end; ++i) {
      if (takes(i, plan.targets[r.target])) continue;
      if (i > run) kept.push_back({run, i - run, r.target});
      plan.too_long.push_back(i);
      run = i + 1;
    }
    if (end > run) kept.push_back({run, end - run, r.target});
  }
  plan.requests = std::move(kept);
  std::inplace_merge(plan.too_long.begin(), plan.too_long.begin() + before, plan.too_long.end());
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

DropPlan PlanDrop(const DropState& state, const std::vector<std::string>& names,
                  const RuleReader& read_rules, const FolderTest& folder_exists) {
  DropPlan plan;
  plan.current_folder_path = state.current_folder_path;
  if (state.operation == Operation::kNone || names.empty()) return plan;
  plan.func = ShellOperationCode(state.operation);
  plan.flags = ShellOperationFlags(state.operation);

  if (state.current_folder_id == 0 && state.operation != Operation::kDelete) {
    PlanAutoSort(state, names, read_rules, folder_exists, plan);
    if (plan.refused) return plan;
    SetAside(plan, [&](uint32_t i, const DropTarget& target) {
      return ShellTakes(names[i], target.path);
    });
    if (!plan.requests.empty()) {
      plan.current_folder_path = plan.targets[plan.requests.back().target].path;
    }
    return plan;
  }
  TargetTable targets(plan, state.program_folder, folder_exists, 1);
  const uint32_t target = targets.For(state.current_folder_path);
  if (state.operation != Operation::kDelete) {
    if (const DropRefusal why = Check(state.current_folder_path, plan.targets[target].path);
        why != DropRefusal::kNone) {
      Refuse(plan, state, why, state.current_folder_path);
      return plan;
    }
  } else if (!IsAbsoluteTarget(plan.targets[target].path)) {
    // Delete goes to the recycle bin and takes no target: a relative one is not passed on.
    plan.targets[target] = DropTarget{};
  }
  plan.requests.push_back({0, static_cast<uint32_t>(names.size()), target});
  plan.current_folder_path = plan.targets[target].path;
  SetAside(plan, [&](uint32_t i, const DropTarget& to) {
    return ShellTakes(names[i], plan.func == kFoDelete ? std::string_view() : to.path);
  });
  return plan;
}

}  // namespace vantro

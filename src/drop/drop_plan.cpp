#include "drop/drop_plan.h"

#include <algorithm>

#include "data/encoding.h"
#include "data/make_folder_path.h"

namespace vantro {

namespace {

constexpr uint32_t kUnknown = 0xFFFFFFFF;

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
    target.path = ResolveStoredTarget(stored, program_folder_);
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

// Whether the shell's file operation takes the name, sent to `folder` ("" for delete).
inline bool ShellTakes(std::string_view name, std::string_view folder) {
  // A text never has more UTF-16 units than UTF-8 bytes: what is short in bytes needs no
  // counting, which spares nearly every name of a large drop.
  if (name.size() > kShellPathLimit && Utf16Length(name) > kShellPathLimit) return false;
  if (folder.empty() || folder.size() + 1 + name.size() <= kShellPathLimit) return true;
  size_t start = name.size();  // of the last part of the name
  while (start > 0 && name[start - 1] != '\\' && name[start - 1] != '/') --start;
  const std::string_view last_part = name.substr(start);
  const size_t separator = folder.back() == '\\' || folder.back() == '/' ? 0 : 1;
  if (folder.size() + separator + last_part.size() <= kShellPathLimit) return true;
  return Utf16Length(folder) + separator + Utf16Length(last_part) <= kShellPathLimit;
}

// Returns whether the shell takes every name at its target (ShellTakes), found on the way so
// that a large drop is walked once.
bool PlanAutoSort(const DropState& state, const std::vector<std::string>& names,
                  const RuleReader& read_rules, const FolderTest& folder_exists, DropPlan& plan) {
  const SortRules rules(read_rules(), state.program_folder);
  if (rules.empty()) {
    Refuse(plan, state, DropRefusal::kNoDefaultFolder, "");
    return true;
  }
  // Every target is a rule's path or the default's: at most one per record.
  TargetTable targets(plan, state.program_folder, folder_exists, rules.size());
  // Target of each record once a name has needed it (record 1's is the default's), with the
  // length of its path: all that a name's test needs of it, mostly.
  struct RuleTarget {
    uint32_t target = kUnknown;
    uint32_t path_size = 0;
  };
  std::vector<RuleTarget> target_of(rules.size());
  const size_t count = names.size();
  plan.requests.resize(count);
  ShellRequest* const requests = plan.requests.data();
  bool all_taken = true;
  for (size_t i = 0; i < count; ++i) {
    const std::string& name = names[i];
    const size_t k = rules.Choose(name);
    RuleTarget& to = target_of[k];
    if (to.target == kUnknown) {
      const std::string& stored = rules.TargetOf(k);
      if (k == 0 && stored.empty()) {
        Refuse(plan, state, DropRefusal::kNoDefaultFolder, "");
        return true;
      }
      to.target = targets.For(stored);
      DropTarget& target = plan.targets[to.target];
      if (k == 0) target.default_rule = true;
      if (const DropRefusal why = Check(stored, target.path); why != DropRefusal::kNone) {
        Refuse(plan, state, why, stored);
        return true;
      }
      to.path_size = static_cast<uint32_t>(target.path.size());
    }
    requests[i] = {static_cast<uint32_t>(i), 1, to.target};
    // Short enough in bytes at the target: nothing more to count (ShellTakes).
    if (all_taken &&
        (name.size() > kShellPathLimit || to.path_size + 1 + name.size() > kShellPathLimit)) {
      all_taken = ShellTakes(name, plan.targets[to.target].path);
    }
  }
  return all_taken;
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

namespace {

// SetAside with the test inlined, for the planner's own loops over every name.
template <class Takes>
void SetAsideWhere(DropPlan& plan, const Takes& takes, std::vector<uint32_t>& set_aside) {
  // Mostly the shell takes every name: the requests are then left as they are.
  size_t first_refused = 0;
  for (; first_refused < plan.requests.size(); ++first_refused) {
    const ShellRequest& r = plan.requests[first_refused];
    uint32_t i = r.first;
    while (i < r.first + r.count && takes(i, plan.targets[r.target])) ++i;
    if (i < r.first + r.count) break;
  }
  if (first_refused == plan.requests.size()) return;
  std::vector<ShellRequest> kept(plan.requests.begin(),
                                 plan.requests.begin() + static_cast<ptrdiff_t>(first_refused));
  kept.reserve(plan.requests.size());
  const size_t before = set_aside.size();
  for (size_t n = first_refused; n < plan.requests.size(); ++n) {
    const ShellRequest& r = plan.requests[n];
    const uint32_t end = r.first + r.count;
    uint32_t run = r.first;  // the first name of the current run the shell takes
    for (uint32_t i = r.first; i < end; ++i) {
      if (takes(i, plan.targets[r.target])) continue;
      if (i > run) kept.push_back({run, i - run, r.target});
      set_aside.push_back(i);
      run = i + 1;
    }
    if (end > run) kept.push_back({run, end - run, r.target});
  }
  plan.requests = std::move(kept);
  std::inplace_merge(set_aside.begin(), set_aside.begin() + static_cast<ptrdiff_t>(before),
                     set_aside.end());
}

}  // namespace

void SetAside(DropPlan& plan, const std::function<bool(uint32_t, const DropTarget&)>& takes,
              std::vector<uint32_t>* set_aside) {
  SetAsideWhere(plan, takes, set_aside != nullptr ? *set_aside : plan.too_long);
}

DropPlan PlanDrop(const DropState& state, const std::vector<std::string>& names,
                  const RuleReader& read_rules, const FolderTest& folder_exists) {
  DropPlan plan;
  plan.current_folder_path = state.current_folder_path;
  if (state.operation == Operation::kNone || names.empty()) return plan;
  plan.func = ShellOperationCode(state.operation);
  plan.flags = ShellOperationFlags(state.operation);

  if (state.current_folder_id == 0 && state.operation != Operation::kDelete) {
    const bool all_taken = PlanAutoSort(state, names, read_rules, folder_exists, plan);
    if (plan.refused) return plan;
    if (!all_taken) {
      SetAsideWhere(
          plan,
          [&](uint32_t i, const DropTarget& target) { return ShellTakes(names[i], target.path); },
          plan.too_long);
    }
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
  SetAsideWhere(
      plan,
      [&](uint32_t i, const DropTarget& to) {
        return ShellTakes(names[i], plan.func == kFoDelete ? std::string_view() : to.path);
      },
      plan.too_long);
  return plan;
}

}  // namespace vantro

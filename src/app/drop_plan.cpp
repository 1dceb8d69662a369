#include "app/drop_plan.h"

#include <optional>
#include <unordered_map>

#include "data/make_folder_path.h"
#include "data/text_fields.h"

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

// Decides and remembers where files go: each distinct stored path is tested and, when missing,
// resolved and created once per drop.
class TargetTable {
 public:
  TargetTable(DropPlan& plan, const std::string& program_folder, const FolderTest& folder_exists)
      : plan_(plan), program_folder_(program_folder), folder_exists_(folder_exists) {}

  size_t For(const std::string& stored) {
    if (const auto it = known_.find(stored); it != known_.end()) return it->second;
    DropTarget target;
    if (folder_exists_(stored)) {
      target.path = stored;
    } else {
      target.path = MakeFolderPath(stored, program_folder_, [&](const std::string& folder) {
        target.folders_to_create.push_back(folder);
      });
    }
    plan_.targets.push_back(std::move(target));
    known_.emplace(stored, plan_.targets.size() - 1);
    return plan_.targets.size() - 1;
  }

 private:
  DropPlan& plan_;
  const std::string& program_folder_;
  const FolderTest& folder_exists_;
  std::unordered_map<std::string, size_t> known_;
};

void PlanAutoSort(const DropState& state, const std::vector<std::string>& names,
                  const RuleReader& read_rules, const FolderTest& folder_exists, DropPlan& plan) {
  const std::vector<ExtSortRecord> rules = read_rules();
  if (rules.empty()) {
    plan.refused = true;
    return;
  }
  std::string default_path = LowerCase(StripStars(rules.front().ExtPath));
  if (default_path == "default") default_path = ResolveFolderPath("\\", state.program_folder);

  // Rule k's extension in lower case -> its path; the lowest record number wins.
  std::unordered_map<std::string, std::string> by_extension;
  by_extension.reserve(rules.size());
  for (size_t k = 1; k < rules.size(); ++k) {
    by_extension.try_emplace(LowerCase(StripStars(rules[k].ExtName)), StripStars(rules[k].ExtPath));
  }

  TargetTable targets(plan, state.program_folder, folder_exists);
  const int func = ShellOperationCode(state.operation);
  std::string key;
  for (size_t i = 0; i < names.size(); ++i) {
    key = LowerCase(ExtensionOf(names[i]));
    const auto rule = by_extension.find(key);
    if (rule == by_extension.end() && default_path.empty()) {
      plan = DropPlan{.refused = true, .current_folder_path = state.current_folder_path};
      return;
    }
    const size_t target = targets.For(rule != by_extension.end() ? rule->second : default_path);
    plan.requests.push_back({func, kFofAllowUndo, i, 1, target});
  }
  if (!plan.requests.empty()) {
    plan.current_folder_path = plan.targets[plan.requests.back().target].path;
  }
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
  return op == Operation::kDelete ? kFofAllowUndo | kFofNoConfirmation : kFofAllowUndo;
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

  if (state.current_folder_id == 0 && state.operation != Operation::kDelete) {
    PlanAutoSort(state, names, read_rules, folder_exists, plan);
    return plan;
  }
  TargetTable targets(plan, state.program_folder, folder_exists);
  const size_t target = targets.For(state.current_folder_path);
  plan.requests.push_back({ShellOperationCode(state.operation),
                           ShellOperationFlags(state.operation), 0, names.size(), target});
  plan.current_folder_path = plan.targets[target].path;
  return plan;
}

}  // namespace vantro

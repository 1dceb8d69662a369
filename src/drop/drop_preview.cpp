/*
 * Builds what a drag over the drop window shows. PreviewDrop runs PlanDrop with a folder test that
 * always answers yes, PreviewText turns that plan into one line, and PreviewEffect picks the
 * cursor effect from the operation alone. The text is chosen in turn for no files, no operation, a
 * refused plan and nothing going, then as delete, auto sort or a folder target, with a note on
 * names set aside appended. AutoSortText groups the requests by target, and CutText and
 * ShortFolderName keep folder names to kPreviewNameChars characters.
 */
#include "drop/drop_preview.h"

#include <algorithm>

namespace vantro {

namespace {

constexpr char kEllipsis[] = "…";
constexpr char kArrow[] = " → ";
constexpr char kListComma[] = "，";

std::string Count(size_t n) {
  return std::to_string(n);
}

std::string RefusedText(DropRefusal why) {
  switch (why) {
    case DropRefusal::kNoDefaultFolder:
      return "不能放下：自动分类没有默认文件夹";
    case DropRefusal::kEmptyTarget:
      return "不能放下：目标文件夹的路径是空的";
    case DropRefusal::kRelativeTarget:
      return "不能放下：目标文件夹不是完整的路径";
    case DropRefusal::kNone:
      break;
  }
  return "不能放下";
}

// "自动分类：2 → 音乐，1 → 其他": the files each target folder takes, most first.
std::string AutoSortText(const DropPlan& plan) {
  // The files one target takes across all its requests.
  struct Group {
    uint32_t target = 0;
    size_t files = 0;
  };
  std::vector<Group> groups;  // in the order the targets first take a file
  // SIZE_MAX marks a target that has no group yet; indexing by target finds a group without a
  // search.
  std::vector<size_t> group_of(plan.targets.size(), SIZE_MAX);
  for (const ShellRequest& r : plan.requests) {
    // A request whose target index is out of range is left out of the count.
    if (r.target >= plan.targets.size()) continue;
    size_t& g = group_of[r.target];
    if (g == SIZE_MAX) {
      g = groups.size();
      groups.push_back({r.target, 0});
    }
    // A target split around too-long names has several requests; they add up into one group.
    groups[g].files += r.count;
  }
  // Stable, so targets with equal counts stay in the order they first took a file.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const Group& a, const Group& b) { return a.files > b.files; });
  std::string text = "自动分类：";
  size_t rest_files = 0;
  for (size_t i = 0; i < groups.size(); ++i) {
    // Folding starts only from five groups: with four all are named, with five the first three are
    // named and the other two counted together.
    if (i >= kPreviewTargets && groups.size() > kPreviewTargets + 1) {
      rest_files += groups[i].files;
      continue;
    }
    const DropTarget& target = plan.targets[groups[i].target];
    if (i > 0) text += kListComma;
    // The default rule's folder is always shown as "其他", whatever its path.
    text += Count(groups[i].files) + kArrow +
            (target.default_rule ? std::string("其他") : ShortFolderName(target.path));
  }
  if (rest_files > 0) {
    text += std::string(kListComma) + "其余 " + Count(rest_files) + " 个" + kArrow + "另 " +
            Count(groups.size() - kPreviewTargets) + " 处";
  }
  return text;
}

}  // namespace

// Delete shows a move, since its files leave their place.
uint32_t PreviewEffect(Operation op) {
  switch (op) {
    case Operation::kCopy:
      return kDropEffectCopy;
    case Operation::kMove:
    case Operation::kDelete:
      return kDropEffectMove;
    case Operation::kNone:
      break;
  }
  return kDropEffectNone;
}

std::string CutText(std::string_view text, size_t chars) {
  // Zero characters gives an empty text, with no "…" either.
  if (chars == 0) return {};
  size_t seen = 0;        // characters begun so far
  size_t last_start = 0;  // where character number `chars` begins: the "…" goes there
  for (size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes (10xxxxxx) start no character, so `seen` counts code points. For
    // "abcdefg" and 3, `last_start` becomes 2 and the fourth character returns "ab…", three
    // characters in all.
    if (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++seen == chars) last_start = i;
    if (seen > chars) return std::string(text.substr(0, last_start)) + kEllipsis;
  }
  // A text of at most `chars` characters is returned whole.
  return std::string(text);
}

std::string ShortFolderName(std::string_view path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  const size_t slash = path.find_last_of("\\/");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // For "\", the part after the separator is empty, so the name is "\" itself.
  if (name.empty()) name = path;  // "\" alone
  return CutText(name, kPreviewNameChars);
}

std::string PreviewText(const DropState& state, std::string_view folder_name, const DropPlan& plan,
                        size_t count) {
  const Operation op = state.operation;
  // No files gives no text, before the operation is even looked at.
  if (count == 0) return {};
  if (op == Operation::kNone) return "未选择操作，" + Count(count) + " 个文件不会被处理";
  if (plan.refused) return RefusedText(plan.refusal);
  // Names too long for the shell stay where they are; the drop's message names them.
  size_t going = 0;
  // Only names in a request are counted; those in too_long belong to none.
  for (const ShellRequest& r : plan.requests) going += r.count;
  const size_t too_long = plan.too_long.size();
  // Every name was set aside, so nothing would be done at all.
  if (going == 0) return "不能放下：" + Count(too_long) + " 个文件的路径太长";
  std::string text;
  const std::string files = " " + Count(going) + " 个文件";
  if (op == Operation::kDelete) {
    text = "删除" + files + kArrow + "回收站";
  } else if (state.current_folder_id == 0) {
    text = AutoSortText(plan);
  } else {
    // The folder record's name comes first; without one, the first target's short name, or nothing
    // when there is no target.
    const std::string name = !folder_name.empty()   ? CutText(folder_name, kPreviewNameChars)
                             : plan.targets.empty() ? std::string()
                                                    : ShortFolderName(plan.targets.front().path);
    text = std::string(OperationCaption(op)) + files + kArrow + name;
  }
  if (too_long > 0) text += "（另 " + Count(too_long) + " 个路径太长，不处理）";
  return text;
}

DropPreview PreviewDrop(const DropState& state, std::string_view folder_name,
                        const std::vector<std::string>& names, const RuleReader& read_rules) {
  DropPreview preview;
  if (names.empty()) return preview;
  // Every folder is taken to exist: the preview creates nothing and looks for nothing.
  const DropPlan plan = PlanDrop(state, names, read_rules, [](const std::string&) { return true; });
  preview.text = PreviewText(state, folder_name, plan, names.size());
  // A refused drop keeps the operation's effect: releasing it shows why nothing was done, as a
  // drop always has.
  preview.effect = PreviewEffect(state.operation);
  return preview;
}

}  // namespace vantro

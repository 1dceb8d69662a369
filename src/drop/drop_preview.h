// What a drop would do, told while the files are still dragged over the drop window: the text of
// the bubble beside it and the effect the drag cursor shows. Both come from the plan the drop
// itself would follow (PlanDrop), so the preview cannot promise what the drop does not do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drop/drop_plan.h"
#include "drop/operation.h"

namespace vantro {

// The drag cursor's effects (the values of DROPEFFECT_NONE, _COPY and _MOVE).
inline constexpr uint32_t kDropEffectNone = 0;
inline constexpr uint32_t kDropEffectCopy = 1;
inline constexpr uint32_t kDropEffectMove = 2;

// Folder names longer than this many characters are cut, with "…" at the end.
inline constexpr size_t kPreviewNameChars = 12;
// Auto sort names this many target folders at most; the rest are counted together.
inline constexpr size_t kPreviewTargets = 3;

struct DropPreview {
  std::string text;  // empty: nothing to tell (no files)
  uint32_t effect = kDropEffectNone;
};

// The effect a drop shows for an operation: copy for copy, move for move and for delete (the
// files leave their place), none when no operation is chosen. The drop does what the operation
// says whatever the source offers, as a drop by WM_DROPFILES does, so the source's own choice
// does not change it.
uint32_t PreviewEffect(Operation op);

// A folder's short name: its last folder name ("D:\音乐\" gives "音乐"), the drive for a root
// ("D:\" gives "D:"), cut to kPreviewNameChars characters.
std::string ShortFolderName(std::string_view path);

// `text` cut to at most `chars` characters (UTF-8), the last of them "…" when cut.
std::string CutText(std::string_view text, size_t chars);

// The text for a drop of `count` names whose plan is `plan`, made for `state`. `folder_name` is
// the current folder record's name, shown when a folder is the target (the target folder's own
// short name when it has none). Examples:
//   复制 3 个文件 → 音乐        删除 2 个文件 → 回收站
//   自动分类：2 → 音乐，1 → 其他  (the default rule's folder is "其他"; the folders that take
//   the most files first, at most kPreviewTargets of them, then "，其余 N 个 → 另 M 处")
//   不能放下：自动分类没有默认文件夹  (a refused drop; releasing it tells why, as always)
//   复制 2 个文件 → 音乐（另 1 个路径太长，不处理）  (names the shell cannot take stay put)
std::string PreviewText(const DropState& state, std::string_view folder_name, const DropPlan& plan,
                        size_t count);

// The preview of dropping `names` (UTF-8, in drop order) with the program in `state`. The plan is
// made by PlanDrop with every folder taken to exist: nothing on disk is looked at beyond the
// rules, which are read (once) only when the drop is sorted.
DropPreview PreviewDrop(const DropState& state, std::string_view folder_name,
                        const std::vector<std::string>& names, const RuleReader& read_rules);

}  // namespace vantro

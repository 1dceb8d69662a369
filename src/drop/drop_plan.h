// What one drop asks of the shell's file operation: the requests, in order, and the folders
// created before them. Deciding this is kept apart from carrying it out, so that the whole drop
// is known (and may be refused) before the first file moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "drop/operation.h"
#include "data/record_files.h"
#include "data/sort_rules.h"

namespace vantro {

// The shell's operation codes and flags.
inline constexpr int kFoMove = 1;
inline constexpr int kFoCopy = 2;
inline constexpr int kFoDelete = 3;
inline constexpr int kFofNoConfirmation = 0x10;
inline constexpr int kFofAllowUndo = 0x40;
inline constexpr int kFofWantNukeWarning = 0x4000;

// The longest path, in UTF-16 units, that the shell's file operation takes: MAX_PATH less its
// NUL. It holds for every dropped name and for the path each arrives at (its target, a "\" and
// its last part). Windows refuses longer ones; Wine's shell copies them into buffers of MAX_PATH
// (overrunning them) or cuts them, and may then report success.
inline constexpr size_t kShellPathLimit = 259;

// The operation code (0 for none) and the flags of an operation: copy and move may be undone
// and ask before they overwrite; delete goes to the recycle bin without a question, but the
// shell asks first when a file cannot go there and would be lost for good (a network share,
// some removable drives, a file too large for the bin).
int ShellOperationCode(Operation op);
int ShellOperationFlags(Operation op);

// A folder that files of the drop go to: the path handed to the shell, and the folders to
// create, outermost first, before the first file goes there (none when it exists).
struct DropTarget {
  std::string path;
  std::vector<std::string> folders_to_create;
  bool default_rule = false;  // auto sort: the default rule's folder (record 1) takes files here
};

// One shell file operation on the dropped names first .. first + count - 1.
struct ShellRequest {
  uint32_t first = 0;
  uint32_t count = 0;
  uint32_t target = 0;  // index into DropPlan::targets
};

// Why a drop is refused; nothing at all is done then, and the user is told.
enum class DropRefusal {
  kNone,
  kNoDefaultFolder,  // auto sort without rules, or with an empty default that a file needs
  kEmptyTarget,      // a folder (or rule) whose path is empty
  kRelativeTarget,   // a path that names no drive ("Music\", "D:Music")
};

struct DropPlan {
  bool refused = false;
  DropRefusal refusal = DropRefusal::kNone;
  std::string refused_path;  // the offending path, for the message
  // The operation code and flags of every request of the drop.
  int func = 0;
  int flags = 0;
  std::vector<DropTarget> targets;
  std::vector<ShellRequest> requests;  // in the order they are carried out
  // The names the shell cannot take (kShellPathLimit), in drop order. No request holds them:
  // they stay where they are, and the user is told.
  std::vector<uint32_t> too_long;
  // The current folder path after the drop.
  std::string current_folder_path;
};

struct DropState {
  Operation operation = Operation::kNone;
  int16_t current_folder_id = 0;  // 0 = auto sort
  std::string current_folder_path;
  std::string program_folder;
};

// Reads the auto-sort rules, their fill removed; called at most once per drop, and only when
// the drop is sorted.
using RuleReader = std::function<std::vector<ExtSortRecord>()>;
// Whether a folder exists at the path (asked at most once per distinct path).
using FolderTest = std::function<bool(const std::string&)>;

// The plan for the dropped names (UTF-8, in drop order).
//
// Every target is resolved first (a leading "\" stands for the program's drive), then tested,
// and created when missing (MakeFolderPath). A copy or move whose target is empty, or names no
// drive, is refused: the shell never receives an empty or relative target.
//
// With a folder as target, or with delete: one request for all names, to the current folder.
// Delete does not use its target: one that is empty or relative is neither created nor passed.
//
// Auto sort with copy or move: one request per name, in drop order. The target is the path of
// the first rule 2..N whose extension equals the name's (ExtensionOf) ignoring case, or else the
// default rule's path (record 1) in lower case; the word "default" there names the folder
// "其他" in the program folder (SortRules, data/sort_rules.h). Each target is resolved and
// created like a folder target. The current folder path ends at the last name's target. Without
// any rule, or with an empty default that a name needs, the drop is refused.
//
// A name longer than kShellPathLimit, or arriving at a longer path (delete: the name alone), is
// set aside in `too_long`; a request is split around it, and the rest of the drop goes on. The
// current folder path of auto sort then ends at the last request's target.
//
// With no operation nothing is done.
DropPlan PlanDrop(const DropState& state, const std::vector<std::string>& names,
                  const RuleReader& read_rules, const FolderTest& folder_exists);

// Takes the names the shell cannot take (`takes(index, target)` false) out of the requests into
// `set_aside` (nullptr: `too_long`), keeping it in drop order, and splits a request around them.
void SetAside(DropPlan& plan, const std::function<bool(uint32_t, const DropTarget&)>& takes,
              std::vector<uint32_t>* set_aside = nullptr);

}  // namespace vantro

// Undoing the last drop, decided without touching the disk. After every drop the program keeps
// a small record of what it asked the shell to do, item by item, and which targets were there
// before (Undo.dat in the program folder, UTF-8 text, see FormatUndoRecord). Undo reads it back,
// looks at the disk as it is now, and plans: what goes to the recycle bin, what moves back,
// what is restored from the bin, and what is left alone (and why).
//
// Undo never deletes anything for good and never overwrites: a copy goes to the recycle bin,
// a moved item goes back only to a free place, and whatever is not as the drop left it (or was
// there before the drop) is kept as it is and named in one message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantro {

inline constexpr char kUndoFileName[] = "Undo.dat";

// What the drop did with one dropped item, or a folder it made for its targets.
enum class UndoKind { kCopy, kMove, kRecycle, kMadeFolder };

// A file's size and last write time (a FILETIME: 100 ns since 1601), to tell whether it changed.
struct FileStamp {
  uint64_t size = 0;
  uint64_t write_time = 0;
  bool operator==(const FileStamp&) const = default;
};

struct UndoItem {
  UndoKind kind = UndoKind::kCopy;
  std::string source;  // the dropped item's full path (the folder made)
  std::string target;  // the full path it went to; empty for the recycle bin and a folder made
  // The target name was taken before the drop: a copy or move then replaced what was there (or
  // the user kept it), so the item there now is not the drop's to take away.
  bool existed_before = false;
  bool folder = false;
  // A file's stamp where the drop left it (the target; the source for the recycle bin), taken
  // right after the drop. Folders have none.
  std::optional<FileStamp> stamp;
  bool operator==(const UndoItem&) const = default;
};

struct UndoRecord {
  uint64_t time = 0;  // when the drop ended, as a FILETIME
  std::vector<UndoItem> items;
  bool operator==(const UndoRecord&) const = default;
};

// The record as stored: tab-separated lines ending in CR LF, a header line, the time, the item
// count, one line per item, and "end":
//   VantroUndo<TAB>1
//   time<TAB>133512345678901234
//   items<TAB>2
//   copy<TAB>new<TAB>file<TAB>1234<TAB>133512345600000000<TAB>C:\a\报告.doc<TAB>D:\b\报告.doc
//   move<TAB>old<TAB>folder<TAB>-<TAB>-<TAB>C:\a\图片<TAB>D:\b\图片
//   made<TAB>new<TAB>folder<TAB>-<TAB>-<TAB>D:\b<TAB>
//   end
// An item whose paths hold a tab, a line break or a NUL (no file name can) is left out.
std::string FormatUndoRecord(const UndoRecord& record);

// The record from the stored bytes; nothing when they are not exactly of that form (a broken,
// cut or foreign file means there is nothing to undo). Every path must be full ("C:\a\x.doc",
// "\\server\share\x.doc"): one that is not ("C;\a\x.doc", "a\x.doc", "\a\x.doc", "C:a")
// voids the whole record, since undo would act relative to the current folder.
std::optional<UndoRecord> ParseUndoRecord(std::string_view bytes);

// What is at a path now: nothing, or a folder, or a file with its stamp.
struct PathInfo {
  bool folder = false;
  FileStamp stamp;
};
using PathLookup = std::function<std::optional<PathInfo>(const std::string& path)>;

enum class UndoAction {
  kRecycle,       // `from` goes to the recycle bin (a copy)
  kMoveBack,      // `from` (where the drop put it) moves to `to` (where it was)
  kRestore,       // the recycle bin gives back what was at `to`
  kRemoveFolder,  // the folder `from`, made by the drop, goes again if it is empty
};

struct UndoStep {
  UndoAction action = UndoAction::kRecycle;
  std::string from;
  std::string to;
  size_t item = 0;  // index into the record's items
  bool operator==(const UndoStep&) const = default;
};

// Why an item is left alone.
enum class UndoSkipReason {
  kExistedBefore,  // the copy's target was there before the drop (replaced, or kept)
  kGone,           // nothing is where the drop put it
  kChanged,        // it changed since the drop (size or write time, or a file became a folder)
  kPlaceTaken,     // something is at the place it would go back to
  kNotInBin,       // the recycle bin does not hold it (or cannot give it back)
  kFailed,         // the system did not carry the step out
};

struct UndoSkip {
  std::string path;  // as the user knows it: the target of a copy or move, the recycled item
  UndoSkipReason reason = UndoSkipReason::kGone;
  bool operator==(const UndoSkip&) const = default;
};

struct UndoPlan {
  std::vector<UndoStep> steps;  // in drop order
  std::vector<UndoSkip> skipped;
};

// For every item, from how the disk is now:
//   copy     existed before: kept (kExistedBefore). Else gone, changed (stamp or kind), or to
//            the recycle bin.
//   move     gone or changed: kept. Its source place taken: kept (kPlaceTaken). Else back.
//   recycle  its place taken: kPlaceTaken. Else restored from the bin.
//   made     a folder the drop made and that is still a folder: removed after every other step,
//            the innermost first, should it be empty by then (it is no item of the user's: never
//            named in the message).
UndoPlan PlanUndo(const UndoRecord& record, const PathLookup& lookup);

inline constexpr std::string_view kUndoTitle = "撤销上次操作";

// The one message that names what was not undone and why; empty when everything was. At most
// `most` items are named, the rest counted.
std::string UndoSkipMessage(const std::vector<UndoSkip>& skipped, size_t most = 15);

// The question before an undo, saying what it will do, folders named by their last part:
// "撤销上次操作：把 3 个文件从 音乐 移回 下载？", "撤销上次操作：把 2 个复制的文件从 备份
// 移到回收站？", "撤销上次操作：把 1 个文件从回收站还原到 下载？"; several kinds are joined with
// "；". A folder among the items makes them "项目". Empty for a record without items to take back.
std::string UndoQuestion(const UndoRecord& record);

// The message when there is nothing to undo (no record, or a broken one).
inline constexpr std::string_view kNothingToUndoText = "没有可以撤销的操作。";

// The message when the record cannot be removed before the undo (a read-only program folder):
// it could be undone again, so nothing is undone.
inline constexpr std::string_view kUndoRecordStuckText =
    "撤销记录无法删除（程序所在的磁盘可能是只读的），为免重复撤销，这次没有撤销任何操作。";

}  // namespace vantro

// What the watched folders do with a file that arrives, apart from the system: which names are
// left alone, which rule's folder a file goes to, when a file counts as complete and when a
// batch is due, and the notice that tells the user what happened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sort_rules.h"

namespace vantro {

// Names still being written by a download (".crdownload", ".part", ".partial", ".download",
// ".opdownload", ".tmp", any letter case) and Office's owner files ("~$..."): never sorted.
// Once a download is renamed to its final name, that name arrives.
bool LeftAloneName(std::string_view name);
// The names a download of `path` may be written under before it is renamed to it ("x.zip.part",
// "x.zip.crdownload", ...). Some browsers make the final name empty at the start and keep it so
// until the download is done: an empty file with one of these beside it is not complete.
std::vector<std::string> PartialNamesOf(std::string_view path);

// Where a file that arrived in `watched` goes: the folder of the first rule 2..N for its
// extension (SortRules, the drop engine's choice), resolved. Nothing when no real rule matches
// (the default rule, record 1, does not apply to a watched folder), when the rule's folder names
// no drive (a drop would refuse it), or when it is the watched folder or lies inside it.
struct WatchTarget {
  size_t rule = 0;     // index into the rules
  std::string folder;  // resolved, as the drop engine sends it
};
std::optional<WatchTarget> ChooseWatchTarget(std::string_view name, std::string_view watched,
                                             const SortRules& rules,
                                             std::string_view program_folder);

// How long a file's size must stay the same before it counts as complete, and how long after
// the last arrival a batch waits for more.
inline constexpr int64_t kSettleMs = 1000;
inline constexpr int64_t kBatchGapMs = 2000;

// Files that arrived and are not sorted yet, with the times they were seen. Times are
// milliseconds of any steady clock.
class ArrivalQueue {
 public:
  // A file arrived (again: its clock starts over).
  void Arrived(const std::string& path, int64_t now);
  // What the file looks like now: its size, and whether another program holds it open for
  // writing. A file that is gone is Dropped.
  void Observed(const std::string& path, uint64_t size, bool open_for_writing, int64_t now);
  void Dropped(const std::string& path);
  // Whether the file's size was `size` already and has rested for kSettleMs: only then can it be
  // complete, and only then is it worth asking whether someone writes it.
  bool SizeRested(const std::string& path, uint64_t size, int64_t now) const;

  bool empty() const { return files_.empty(); }
  size_t size() const { return files_.size(); }
  std::vector<std::string> paths() const;
  // Whether a batch is due: kBatchGapMs since the last arrival, and at least one file complete.
  bool BatchDue(int64_t now) const;
  // Takes the complete files out, in the order they arrived: one batch. Files still being
  // written stay for a later one.
  std::vector<std::string> TakeBatch(int64_t now);

 private:
  struct File {
    uint64_t order = 0;
    std::optional<uint64_t> size;  // nothing until first observed
    int64_t changed = 0;           // when it arrived or its size last changed
    bool open_for_writing = false;
  };
  bool Complete(const File& f, int64_t now) const;

  std::map<std::string, File> files_;
  uint64_t next_order_ = 0;
  int64_t last_arrival_ = 0;
};

// What one batch came to, for the notice.
struct WatchOutcome {
  // Sorted files by the name of the folder they went to, in the order the folders were first
  // used.
  std::vector<std::pair<std::string, size_t>> sorted;
  std::vector<std::string> name_taken;  // file names left because the target holds that name
  std::vector<std::string> failed;      // file names the target did not take
  bool no_room = false;                 // they failed for want of room on the target disk
  size_t total_sorted() const;
};

// The notice: "已整理 3 个文件：2 → 音乐，1 → 图片" (the folders that took most first), and a line
// for each kind of file left
// ("1 个文件未整理：同名文件已存在（报告.doc）"). "" when there is nothing to say.
std::string WatchNotice(const WatchOutcome& outcome);
// A watched folder that is missing or was removed: "监视的文件夹不存在：D:\下载".
std::string MissingWatchFolderNotice(std::string_view folder);
// The last part of a folder path, for the notice ("D:\资料\音乐\" gives "音乐").
std::string FolderDisplayName(std::string_view folder);

}  // namespace vantro

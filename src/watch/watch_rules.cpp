/*
 * Implements the watch rules: names left alone, the choice of target folder, the arrival queue and
 * the notice text. An arrival enters the queue through Arrived, which starts its clock and forgets
 * its size. Each later Observed records size and write state, and a size change restarts the
 * clock. BatchDue waits for a quiet gap after the last arrival and at least one complete file.
 * TakeBatch then removes the complete files in arrival order and leaves the rest for a later
 * batch. WatchNotice turns a WatchOutcome into the lines shown to the user.
 */
#include "watch/watch_rules.h"

#include <algorithm>
#include <array>

#include "data/watch_settings.h"

namespace vantro {

namespace {

// One list serves both LeftAloneName and PartialNamesOf, so an extension added here is both left
// alone and looked for beside a final name.
constexpr std::array<std::string_view, 6> kPartial = {".crdownload", ".part",       ".partial",
                                                      ".download",   ".opdownload", ".tmp"};

}  // namespace

std::vector<std::string> PartialNamesOf(std::string_view path) {
  std::vector<std::string> names;
  // Appends to the whole path, in list order: "D:\x.zip" gives "D:\x.zip.crdownload" first and
  // "D:\x.zip.tmp" last.
  for (std::string_view extension : kPartial)
    names.push_back(std::string(path) + std::string(extension));
  return names;
}

bool LeftAloneName(std::string_view name) {
  const size_t slash = name.find_last_of("\\/");
  // Only the last path part is tested, so a folder named "~$x" does not make the files in it left
  // alone.
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (name.starts_with("~$")) return true;
  // Lower-casing lets ".PART" match ".part".
  const std::string extension = LowerCase(ExtensionOf(name));
  return std::find(kPartial.begin(), kPartial.end(), extension) != kPartial.end();
}

std::optional<WatchTarget> ChooseWatchTarget(std::string_view name, std::string_view watched,
                                             const SortRules& rules,
                                             std::string_view program_folder) {
  if (rules.empty()) return std::nullopt;
  const size_t rule = rules.Choose(name);
  // A choice of 0 gives no target, so only a nonzero rule can move a file.
  if (rule == 0) return std::nullopt;
  std::string folder = rules.FolderOf(rule);
  if (!IsAbsoluteTarget(folder)) return std::nullopt;
  // Both paths are made comparable against the program folder before testing, so a target that is
  // the watched folder or lies under it is refused.
  if (FolderWithin(ComparableFolder(folder, program_folder),
                   ComparableFolder(watched, program_folder))) {
    return std::nullopt;
  }
  return WatchTarget{rule, std::move(folder)};
}

void ArrivalQueue::Arrived(const std::string& path, int64_t now) {
  // try_emplace keeps an existing entry, so a file that arrives again keeps its first place in the
  // batch order and only its clock restarts.
  auto [it, fresh] = files_.try_emplace(path);
  if (fresh) it->second.order = next_order_++;
  it->second.changed = now;
  // With the size forgotten, the next Observed records the size without touching the clock.
  // Arrived at 0, seen at 500 with 10 bytes, it is complete from 1000 if nobody writes it.
  it->second.size.reset();
  // Every arrival moves the batch gap, whichever file it is.
  last_arrival_ = now;
}

void ArrivalQueue::Observed(const std::string& path, uint64_t size, bool open_for_writing,
                            int64_t now) {
  const auto it = files_.find(path);
  // Paths not queued are ignored.
  if (it == files_.end()) return;
  File& f = it->second;
  // Only a change from a known size restarts the clock. Seen at 800 with 12 bytes after 10 bytes,
  // the file cannot be complete before 1800.
  if (f.size && *f.size != size) f.changed = now;
  f.size = size;
  f.open_for_writing = open_for_writing;
}

bool ArrivalQueue::SizeRested(const std::string& path, uint64_t size, int64_t now) const {
  const auto it = files_.find(path);
  // The optional compares unequal to any size while the file has never been observed, so this is
  // false until then.
  return it != files_.end() && it->second.size == size && now - it->second.changed >= kSettleMs;
}

void ArrivalQueue::Dropped(const std::string& path) {
  files_.erase(path);
}

std::vector<std::string> ArrivalQueue::paths() const {
  std::vector<std::string> all;
  all.reserve(files_.size());
  for (const auto& [path, file] : files_) all.push_back(path);
  return all;
}

bool ArrivalQueue::Complete(const File& f, int64_t now) const {
  return f.size.has_value() && !f.open_for_writing && now - f.changed >= kSettleMs;
}

bool ArrivalQueue::BatchDue(int64_t now) const {
  // Last arrival at 5000: no batch before 7000, and an arrival at 6500 pushes that to 8500.
  if (files_.empty() || now - last_arrival_ < kBatchGapMs) return false;
  return std::any_of(files_.begin(), files_.end(),
                     [&](const auto& entry) { return Complete(entry.second, now); });
}

std::vector<std::string> ArrivalQueue::TakeBatch(int64_t now) {
  std::vector<std::pair<uint64_t, std::string>> ready;
  // Complete entries are erased during the walk itself. The map is ordered by path, so the sort on
  // order restores arrival order.
  for (auto it = files_.begin(); it != files_.end();) {
    if (Complete(it->second, now)) {
      ready.emplace_back(it->second.order, it->first);
      it = files_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(ready.begin(), ready.end());
  std::vector<std::string> batch;
  batch.reserve(ready.size());
  for (auto& [order, path] : ready) batch.push_back(std::move(path));
  return batch;
}

size_t WatchOutcome::total_sorted() const {
  size_t n = 0;
  for (const auto& [folder, count] : sorted) n += count;
  return n;
}

namespace {

// "（a.txt）", "（a.txt、b.txt）", "（a.txt、b.txt 等 5 个）".
std::string NamesInBrackets(const std::vector<std::string>& names) {
  // At most two names are listed: with five names the text holds the first two and the count 5.
  constexpr size_t kMost = 2;
  std::string text = "（";
  for (size_t i = 0; i < names.size() && i < kMost; ++i) {
    if (i > 0) text += "、";
    text += names[i];
  }
  if (names.size() > kMost) text += " 等 " + std::to_string(names.size()) + " 个";
  return text + "）";
}

}  // namespace

std::string WatchNotice(const WatchOutcome& outcome) {
  std::vector<std::string> lines;
  if (const size_t total = outcome.total_sorted(); total > 0) {
    // The folders that took most first.
    std::vector<std::pair<std::string, size_t>> sorted = outcome.sorted;
    // A stable sort keeps first-use order among equal counts: {A:1, B:2, C:2} lists B, C, A.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string line = "已整理 " + std::to_string(total) + " 个文件：";
    for (size_t i = 0; i < sorted.size(); ++i) {
      if (i > 0) line += "，";
      line += std::to_string(sorted[i].second) + " → " + sorted[i].first;
    }
    lines.push_back(std::move(line));
  }
  // Each kind of file left gets its own line, and none for an empty list.
  const auto left = [&](const std::vector<std::string>& names, std::string_view why) {
    if (names.empty()) return;
    lines.push_back(std::to_string(names.size()) + " 个文件未整理：" + std::string(why) +
                    NamesInBrackets(names));
  };
  left(outcome.name_taken, "同名文件已存在");
  // no_room gives one reason for the whole failed list.
  left(outcome.failed, outcome.no_room ? "目标磁盘空间不足" : "无法移入目标文件夹");
  std::string text;
  // Lines are joined by newlines, sorted line first, then name-taken, then failed. Nothing to say
  // gives "".
  for (const std::string& line : lines) {
    if (!text.empty()) text += "\n";
    text += line;
  }
  return text;
}

std::string MissingWatchFolderNotice(std::string_view folder) {
  return "监视的文件夹不存在：" + std::string(folder);
}

std::string FolderDisplayName(std::string_view folder) {
  // Trailing separators are stripped first: "D:\" gives "D:", and a path of only separators gives
  // "".
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
    folder.remove_suffix(1);
  }
  const size_t slash = folder.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? folder : folder.substr(slash + 1));
}

}  // namespace vantro

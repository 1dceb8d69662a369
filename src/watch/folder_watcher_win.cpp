/*
 * Watches a set of folders and moves files that arrive in them to the folder a sort rule picks.
 * Apply turns the stored settings into Watched entries, and StartThread opens change notifications
 * on each folder and its parent. A waiting thread posts wake messages to a hidden message-only
 * window, where Rescan compares a listing with the names already known and queues new ones. A 250
 * ms timer drives Tick, which checks the queued files and hands a due batch to RunBatch, which
 * moves them through RunDrop and reports the outcome as a notice. The thread shares the handle
 * lists and pending flags, so the thread is stopped before any change to them.
 */
#include "watch/folder_watcher_win.h"

#include <algorithm>

#include "base/folder_walk_win.h"
#include "base/gui_counts_win.h"
#include "data/make_folder_path.h"
#include "data/paths.h"
#include "data/record_files.h"
#include "data/sort_rules.h"
#include "data/wide_win.h"

namespace vantro {

namespace {

constexpr wchar_t kClassName[] = L"VantroFolderWatcher";
// wParam: the folder's index; lParam: 1 when the waiting thread has ended (a handle failed).
constexpr UINT kWakeMessage = WM_APP + 1;
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMs = 250;
// How long an undo's returning paths are not sorted again.
constexpr int64_t kExpectMs = 60000;

std::wstring Lower(const std::wstring& text) {
  return Widen(LowerCase(Narrow(text)));
}

// A file of a watched folder that may be sorted: no folder, not hidden nor a system file, not a
// name left alone.
bool Sortable(const WIN32_FIND_DATAW& found) {
  constexpr DWORD kSkipped =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  // A subfolder or a hidden file therefore never enters the queue, though Rescan still adds its
  // name to the folder's known set.
  return (found.dwFileAttributes & kSkipped) == 0 && !LeftAloneName(Narrow(found.cFileName));
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(LongPath(Widen(path)).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Whether another program holds the file open for writing: it cannot be opened while writing
// is denied to others.
bool OpenForWriting(const std::wstring& path) {
  // Sharing only reading and deletion makes the open fail with a sharing violation while another
  // handle holds write access. Any other failure, such as a missing file, counts as not being
  // written.
  const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(h);
  return false;
}

// Whether a download of `path` is still being written under another name beside it.
bool DownloadBeside(const std::string& path) {
  for (const std::string& partial : PartialNamesOf(path)) {
    if (GetFileAttributesW(LongPath(Widen(partial)).c_str()) != INVALID_FILE_ATTRIBUTES) {
      return true;
    }
  }
  return false;
}

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

FolderWatcher::FolderWatcher(std::filesystem::path program_folder, WatchHost& host)
    : program_folder_(std::move(program_folder)), host_(host) {
  stop_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  // A message-only window; if it cannot be made, hwnd() stays null and StartThread starts no
  // thread.
  CreateWindowObject(kClassName, 0, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
}

FolderWatcher::~FolderWatcher() {
  StopThread();
  if (hwnd() != nullptr) {
    KillWindowTimer(hwnd(), kTickTimer);
    DestroyWindow(hwnd());
  }
}

int64_t FolderWatcher::Now() const {
  // Milliseconds since start_ on the steady clock, so queue timings and expected returns do not
  // jump when the system clock is changed.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start_)
      .count();
}

void FolderWatcher::Apply(const WatchSettings& settings) {
  // The thread waits on the handles this replaces, so it is stopped first.
  StopThread();
  const std::string program = PathToUtf8(program_folder_);
  std::vector<std::unique_ptr<Watched>> kept;
  // With the switch off nothing is kept, so folders_ ends up empty and every queued path fails
  // FolderOf below.
  if (settings.enabled) {
    for (const std::string& stored : settings.folders) {
      const std::string comparable = ComparableFolder(stored, program);
      const auto same = [&](const std::unique_ptr<Watched>& w) {
        // Entries already moved from folders_ into kept leave null pointers behind, hence the null
        // check.
        return w != nullptr && ComparableFolder(w->resolved, program) == comparable;
      };
      // Stored names whose comparable forms match are watched once; the first one wins.
      if (std::any_of(kept.begin(), kept.end(), same)) continue;
      // Trailing backslashes are then trimmed except from a drive root: "D:\Down\" becomes
      // "D:\Down", while "D:\" keeps its three characters.
      std::string resolved = ResolveFolderPath(stored, program);
      while (resolved.size() > 3 && resolved.back() == '\\') resolved.pop_back();
      if (!IsFolder(resolved)) {
        // The insert succeeds only for a folder not yet reported, so a missing folder is announced
        // once, until it is found again and erased below.
        if (reported_missing_.insert(comparable).second) {
          host_.ShowWatchNotice(MissingWatchFolderNotice(stored));
        }
        continue;
      }
      reported_missing_.erase(comparable);
      const auto old = std::find_if(folders_.begin(), folders_.end(), same);
      // An existing entry moves over with its known names, so files seen before this call are not
      // taken as new arrivals.
      if (old != folders_.end()) {
        (*old)->stored = stored;
        kept.push_back(std::move(*old));
        continue;
      }
      auto w = std::make_unique<Watched>();
      w->stored = stored;
      w->resolved = std::move(resolved);
      // Every file already in a newly watched folder is recorded as known, so only files arriving
      // after Apply are queued.
      ListFolder(LongPath(Widen(w->resolved)), [&](const WIN32_FIND_DATAW& found) {
        w->known.insert(Lower(found.cFileName));
        return true;
      });
      kept.push_back(std::move(w));
    }
  }
  folders_ = std::move(kept);
  // Files waiting in a folder no longer watched stay where they are.
  for (const std::string& path : queue_.paths()) {
    if (FolderOf(path) == nullptr) queue_.Dropped(path);
  }
  StartThread();
}

void FolderWatcher::StartThread() {
  // Slot 0 is the stop event; its folder index 0 is never read, because the thread ends on that
  // slot.
  wait_handles_.assign(1, stop_.get());
  folder_of_handle_.assign(1, 0);
  const auto add = [&](UniqueChangeNotification& handle, const std::string& folder, DWORD filter,
                       size_t index) {
    handle.reset(FindFirstChangeNotificationW(LongPath(Widen(folder)).c_str(), FALSE, filter));
    if (!handle) return;
    wait_handles_.push_back(handle.get());
    folder_of_handle_.push_back(index);
  };
  for (size_t i = 0; i < folders_.size(); ++i) {
    Watched& w = *folders_[i];
    // Each folder gets two handles: one for file-name changes in it, and one for folder-name
    // changes in its parent, so that renaming or removing the folder itself also wakes a rescan.
    add(w.change, w.resolved, FILE_NOTIFY_CHANGE_FILE_NAME, i);
    const size_t slash = w.resolved.find_last_of('\\');
    if (slash != std::string::npos) {
      // The parent path is cut at the last backslash but is never shorter than a root: for
      // "D:\Down" the slash sits at 2, and max(2, 3) keeps "D:\".
      add(w.parent, w.resolved.substr(0, std::max<size_t>(slash, 3)), FILE_NOTIFY_CHANGE_DIR_NAME,
          i);
    }
  }
  if (wait_handles_.size() == 1 || hwnd() == nullptr) return;
  pending_ = std::make_unique<std::atomic<bool>[]>(folders_.size());
  // StopThread left the event set; unless it is cleared, the new thread would end at once.
  ResetEvent(stop_.get());
  thread_.reset(CreateThread(nullptr, 0, &FolderWatcher::ThreadMain, this, 0, nullptr));
}

void FolderWatcher::StopThread() {
  if (thread_) {
    SetEvent(stop_.get());
    // Handles are closed only after the thread has ended, since it may still be waiting on them.
    WaitForSingleObject(thread_.get(), INFINITE);
    thread_.reset();
  }
  for (auto& w : folders_) {
    w->change.reset();
    w->parent.reset();
  }
  wait_handles_.clear();
  folder_of_handle_.clear();
}

DWORD WINAPI FolderWatcher::ThreadMain(void* param) {
  auto* self = static_cast<FolderWatcher*>(param);
  const HWND window = self->hwnd();
  const std::vector<HANDLE>& handles = self->wait_handles_;
  for (;;) {
    const DWORD r =
        WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, INFINITE);
    // Slot 0 (the stop event) and any result outside the handle range, such as WAIT_FAILED, end
    // the thread.
    if (r <= WAIT_OBJECT_0 || r >= WAIT_OBJECT_0 + handles.size()) break;
    const size_t n = r - WAIT_OBJECT_0;
    const size_t folder = self->folder_of_handle_[n];
    // exchange returns the old flag, so a folder has at most one wake message waiting until the
    // window thread clears it; a burst of changes costs one rescan.
    if (!self->pending_[folder].exchange(true)) PostMessageW(window, kWakeMessage, folder, 0);
    // When the handle cannot be rearmed, a message with lParam 1 is posted whatever the flag says,
    // and the thread ends.
    if (!FindNextChangeNotification(handles[n])) {
      PostMessageW(window, kWakeMessage, folder, 1);
      break;
    }
  }
  return 0;
}

LRESULT FolderWatcher::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kWakeMessage:
      // A message posted before the folders were replaced may name an index that no longer fits,
      // or may arrive with no thread running; then it is ignored.
      if (wp < folders_.size() && thread_) {
        // Cleared before the rescan, so a change made while the folder is being listed posts a new
        // wake message.
        pending_[wp] = false;
        if (lp == 1) {
          // The folder's notification failed (it was removed, say): listed once more, and
          // watched again from a new thread.
          StopThread();
          Rescan(wp);
          StartThread();
        } else {
          Rescan(wp);
        }
      }
      return 0;
    case WM_TIMER:
      if (wp == kTickTimer) Tick();
      return 0;
    default:
      return Window::HandleMessage(msg, wp, lp);
  }
}

void FolderWatcher::Rescan(size_t index) {
  Watched& w = *folders_[index];
  const int64_t now = Now();
  std::set<std::wstring> present;
  const std::wstring folder = Widen(w.resolved);
  const bool listed = ListFolder(LongPath(folder), [&](const WIN32_FIND_DATAW& found) {
    std::wstring lower = Lower(found.cFileName);
    if (w.known.count(lower) == 0 && Sortable(found)) {
      const std::string path = Narrow(folder + L"\\" + found.cFileName);
      // Matched in lower case, as ExpectReturns stores them. A match is used up, so a later file
      // of the same name is queued.
      const auto expected = expected_.find(LowerCase(path));
      if (expected != expected_.end()) {
        expected_.erase(expected);  // put back by an undo: it stays
      } else {
        queue_.Arrived(path, now);
      }
    }
    // Every name present, sortable or not, becomes known, so a skipped file is not looked at
    // again.
    present.insert(std::move(lower));
    return true;
  });
  // A failed listing alone does not drop the folder; the folder must also be gone.
  if (!listed && !IsFolder(w.resolved)) {
    FolderMissing(index);
    return;
  }
  w.known = std::move(present);
  if (!queue_.empty() && !ticking_) ticking_ = SetWindowTimer(hwnd(), kTickTimer, kTickMs);
}

void FolderWatcher::FolderMissing(size_t index) {
  const std::string stored = folders_[index]->stored;
  const std::string program = PathToUtf8(program_folder_);
  if (reported_missing_.insert(ComparableFolder(stored, program)).second) {
    host_.ShowWatchNotice(MissingWatchFolderNotice(stored));
  }
  // Erasing an entry shifts the indices the handle lists refer to, so the thread is stopped and
  // the handles are built again.
  StopThread();
  folders_.erase(folders_.begin() + static_cast<ptrdiff_t>(index));
  for (const std::string& path : queue_.paths()) {
    if (FolderOf(path) == nullptr) queue_.Dropped(path);
  }
  StartThread();
}

void FolderWatcher::Tick() {
  const int64_t now = Now();
  for (const std::string& path : queue_.paths()) {
    const std::wstring wide = LongPath(Widen(path));
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
      queue_.Dropped(path);
      continue;
    }
    // With high 1 and low 16, for example, the size is 4294967312 bytes.
    const uint64_t size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    // Whether someone still writes it is asked only of a file that could be complete now.
    const bool rested = queue_.SizeRested(path, size, now);
    // An empty file counts as still being written only when a partial download name exists beside
    // it.
    queue_.Observed(path, size,
                    rested && (OpenForWriting(wide) || (size == 0 && DownloadBeside(path))), now);
  }
  std::erase_if(expected_, [now](const auto& entry) { return entry.second < now; });
  if (queue_.BatchDue(now)) RunBatch(queue_.TakeBatch(now));
  if (queue_.empty() && ticking_) {
    KillWindowTimer(hwnd(), kTickTimer);
    ticking_ = false;
  }
}

FolderWatcher::Watched* FolderWatcher::FolderOf(const std::string& path) const {
  const size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos) return nullptr;
  // "D:\Down\a.txt" gives "d:\down", which matches a folder resolved as "D:\Down"; a file in one
  // of its subfolders has another parent and matches nothing.
  const std::string parent = LowerCase(std::string_view(path).substr(0, slash));
  for (const auto& w : folders_) {
    if (LowerCase(w->resolved) == parent) return w.get();
  }
  return nullptr;
}

void FolderWatcher::RunBatch(const std::vector<std::string>& paths) {
  const std::string program = PathToUtf8(program_folder_);
  // The rules are read from the file again for every batch, so an edited rule applies to the next
  // batch.
  const SortRules rules(ExtSortFile(program_folder_).ReadAll(StarFill::kStrip), program);
  DroppedItems items;
  std::vector<std::string> targets;
  for (const std::string& path : paths) {
    const Watched* w = FolderOf(path);
    if (w == nullptr) continue;
    const auto target = ChooseWatchTarget(path, w->resolved, rules, program);
    if (!target) continue;  // no rule of its own: it stays
    items.utf8.push_back(path);
    items.wide.push_back(Widen(path));
    targets.push_back(target->folder);
  }
  if (items.empty()) return;

  no_room_ = false;
  const DropRequest request{{Operation::kMove, 0, "", program}, program_folder_, items, true};
  // RunDrop is given the watcher as its callback object, so GoOnWithoutRoom and Failed answer for
  // it.
  const DropResult result = RunDrop(request, *this);

  WatchOutcome outcome;
  const std::set<uint32_t> taken(result.name_taken.begin(), result.name_taken.end());
  // Each item lands in one list: name taken, gone from its source (counted as sorted), or still in
  // place (failed). Two files moved into one folder make a single entry with count 2.
  for (uint32_t i = 0; i < items.size(); ++i) {
    const std::string name = FileNameOf(items.utf8[i]);
    if (taken.count(i) != 0) {
      outcome.name_taken.push_back(name);
    } else if (GetFileAttributesW(LongPath(items.wide[i]).c_str()) == INVALID_FILE_ATTRIBUTES) {
      const std::string folder = FolderDisplayName(targets[i]);
      const auto same = std::find_if(outcome.sorted.begin(), outcome.sorted.end(),
                                     [&](const auto& entry) { return entry.first == folder; });
      if (same == outcome.sorted.end()) {
        outcome.sorted.emplace_back(folder, 1);
      } else {
        ++same->second;
      }
      // Gone from its folder: the same name arriving later is a new file.
      if (Watched* w = FolderOf(items.utf8[i])) {
        w->known.erase(Lower(Widen(name)));
      }
    } else {
      outcome.failed.push_back(name);
    }
  }
  // The lack of room is reported only when some file did fail.
  if (no_room_ && !outcome.failed.empty()) outcome.no_room = true;
  const std::string notice = WatchNotice(outcome);
  if (!notice.empty()) host_.ShowWatchNotice(notice);
}

bool FolderWatcher::GoOnWithoutRoom(std::string_view /*question*/) {
  no_room_ = true;
  return false;
}

void FolderWatcher::Failed(std::string_view /*message*/) {
  // What failed is named in the notice, file by file.
}

void FolderWatcher::ExpectReturns(const std::vector<std::string>& paths) {
  // An undo at Now() = 5000, for example, keeps its paths expected until 65000.
  const int64_t until = Now() + kExpectMs;
  for (const std::string& path : paths) {
    if (FolderOf(path) != nullptr) expected_[LowerCase(path)] = until;
  }
}

std::vector<std::string> FolderWatcher::SortablePresent() const {
  const std::string program = PathToUtf8(program_folder_);
  const SortRules rules(ExtSortFile(program_folder_).ReadAll(StarFill::kStrip), program);
  std::vector<std::string> paths;
  for (const auto& w : folders_) {
    const std::wstring folder = Widen(w->resolved);
    ListFolder(LongPath(folder), [&](const WIN32_FIND_DATAW& found) {
      if (!Sortable(found)) return true;
      std::string path = Narrow(folder + L"\\" + found.cFileName);
      if (ChooseWatchTarget(path, w->resolved, rules, program)) paths.push_back(std::move(path));
      return true;
    });
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

size_t FolderWatcher::CountPresent() const {
  return SortablePresent().size();
}

void FolderWatcher::SortPresent() {
  const std::vector<std::string> paths = SortablePresent();
  for (const std::string& path : paths) queue_.Dropped(path);
  RunBatch(paths);
}

std::vector<std::string> FolderWatcher::watched_folders() const {
  std::vector<std::string> all;
  for (const auto& w : folders_) all.push_back(w->resolved);
  return all;
}

}  // namespace vantro

// Watched folders: files that arrive at the top level of a watched folder (created there, renamed
// into it, moved into it) are moved, once complete, to the folder of their auto-sort rule by the
// drop engine, as an unattended drop: the same undo record, messages and long-name handling as a
// dropped file. Files that arrive within kBatchGapMs of each other form one batch, one undo
// record. What was there before watching began is left alone (watch_rules.h says what else).
//
// A thread waits on the folders' change notifications and only wakes the watcher's own message
// window; the listing, the checks and the drop run on the thread that made the watcher. Nothing
// runs while nothing arrives.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/system_handles_win.h"
#include "base/window_win.h"
#include "data/watch_settings.h"
#include "drop/run_drop_win.h"
#include "watch/watch_rules.h"

namespace vantro {

// Whoever hears what the watcher did.
class WatchHost {
 public:
  virtual ~WatchHost() = default;
  // A short notice for the user: what a batch came to, or a watched folder that is missing.
  virtual void ShowWatchNotice(std::string_view text) = 0;
};

class FolderWatcher : private Window, private DropSink {
 public:
  FolderWatcher(std::filesystem::path program_folder, WatchHost& host);
  ~FolderWatcher() override;
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;

  // Watches the folders of `settings` from now on (none while it is off). A folder watched
  // already keeps what it knows; one newly watched starts from what is in it now. A folder that
  // is missing is named once in a notice.
  void Apply(const WatchSettings& settings);

  // An undo is about to put these paths (full, UTF-8) back: they are not sorted again.
  void ExpectReturns(const std::vector<std::string>& paths);

  // The files in the watched folders now that a rule would move, and sorting them as one batch.
  size_t CountPresent() const;
  void SortPresent();

  // The folders watched now (resolved), and the files waiting to be complete (for tests).
  std::vector<std::string> watched_folders() const;
  size_t waiting() const { return queue_.size(); }

 private:
  struct Watched {
    std::string stored;               // as the settings file holds it
    std::string resolved;             // full path without a trailing "\"
    UniqueChangeNotification change;  // files named, renamed or removed in it
    UniqueChangeNotification parent;  // folders named, renamed or removed beside it: it may go
    std::set<std::wstring> known;     // lower-case names in it that are not arrivals
  };

  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  // The waiting thread, over the change handles of the folders watched now.
  void StartThread();
  void StopThread();
  static DWORD WINAPI ThreadMain(void* param);

  // Lists folder `index` and queues what arrived since it was last listed.
  void Rescan(size_t index);
  // Looks at every waiting file and runs a batch when one is due.
  void Tick();
  // Moves `paths` (full, UTF-8) by their rules as one unattended drop and tells the host.
  void RunBatch(const std::vector<std::string>& paths);
  // The watched folder that holds `path` at its top level; nullptr for none.
  Watched* FolderOf(const std::string& path) const;
  // The files in the watched folders now that a rule would move.
  std::vector<std::string> SortablePresent() const;
  void FolderMissing(size_t index);
  int64_t Now() const;

  // DropSink: nobody is asked anything.
  HWND Owner() const override { return nullptr; }
  bool GoOnWithoutRoom(std::string_view question) override;
  void Failed(std::string_view message) override;

  std::filesystem::path program_folder_;
  WatchHost& host_;
  std::vector<std::unique_ptr<Watched>> folders_;
  std::set<std::string> reported_missing_;  // comparable paths named once already
  ArrivalQueue queue_;
  std::map<std::string, int64_t> expected_;  // lower-case full paths an undo puts back: until
  bool ticking_ = false;
  bool no_room_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();

  UniqueKernelHandle stop_;
  UniqueKernelHandle thread_;
  // The stop event, then the handles of the watched folders, and the folder of each.
  std::vector<HANDLE> wait_handles_;
  std::vector<size_t> folder_of_handle_;
  std::unique_ptr<std::atomic<bool>[]> pending_;  // a wake for the folder is posted already
};

}  // namespace vantro

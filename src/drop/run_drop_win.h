// Carrying out one drop: the plan (drop_plan.h), the room on the target disks, the folders to
// make, the shell's file operations, the undo record and one message for whatever failed. It
// needs no window: whoever hands it a drop hears back through a DropSink, and learns from the
// result what changed.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drop/drop_plan.h"
#include "drop/dropped_items_win.h"

namespace vantro {

// One drop to carry out: the operation and target it landed on, and its names.
struct DropRequest {
  DropState state;
  std::filesystem::path program_folder;  // the rules and the undo record are kept there
  const DroppedItems& items;
  // Nobody is there to answer (the watched folders): the shell shows no dialog and no progress,
  // a name that is taken at the target is left where it is (DropResult::name_taken) instead of
  // being asked about, and the count of a big drop shows no window.
  bool unattended = false;
};

// Whoever a drop reports to.
class DropSink {
 public:
  virtual ~DropSink() = default;
  // The window the shell's dialogs, the count window and the messages belong to; nullptr for
  // none.
  virtual HWND Owner() const = 0;
  // A target disk lacks room for the drop (`question` says which and how much): whether to go
  // on all the same. Nothing has been made or moved yet.
  virtual bool GoOnWithoutRoom(std::string_view question) = 0;
  // After each of the shell's file operations: `done` of `total` carried out.
  virtual void Progress(size_t done, size_t total) {
    (void)done;
    (void)total;
  }
  // The drop was refused, or part of it failed: one message for the whole drop ("错误").
  virtual void Failed(std::string_view message) = 0;
};

struct DropResult {
  // The drop reached the shell: the undo record was replaced.
  bool carried_out = false;
  // The path the current folder ends at, when any request ran: the target the last request went
  // to. The caller keeps it only while the target the drop landed on is still current.
  std::optional<std::string> current_folder_path;
  // An unattended drop: the names (indexes, in drop order) left where they are because their
  // target already holds a file or folder of that name. Nothing is overwritten.
  std::vector<uint32_t> name_taken;
};

// Carries out the drop. Refused or stopped (no room, the count cancelled) it changes nothing on
// disk.
DropResult RunDrop(const DropRequest& request, DropSink& sink);

// The shell's file operation that drops are carried out with. A test may put its own in its
// place, to follow a drop too large to carry out for real; nullptr puts SHFileOperationW back.
using ShellFileOperation = int(WINAPI*)(LPSHFILEOPSTRUCTW);
void SetShellFileOperation(ShellFileOperation operation);

}  // namespace vantro

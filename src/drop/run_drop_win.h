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

#include "drop/drop_plan.h"
#include "drop/dropped_items_win.h"

namespace vantro {

// One drop to carry out: the operation and target it landed on, and its names.
struct DropRequest {
  DropState state;
  std::filesystem::path program_folder;  // the rules and the undo record are kept there
  const DroppedItems& items;
};

// Whoever a drop reports to.
class DropSink {
 public:
  virtual ~DropSink() = default;
  // The window the shell's dialogs, the count window and the messages belong to; nullptr for
  // none.
  virtual HWND Owner() const = 0;
  // The drop was refused, or part of it failed: one message for the whole drop ("错误").
  virtual void Failed(std::string_view message) = 0;
};

struct DropResult {
  // The drop reached the shell: the undo record was replaced.
  bool carried_out = false;
  // The path the current folder ends at, when any request ran: the target the last request went
  // to. The caller keeps it only while the target the drop landed on is still current.
  std::optional<std::string> current_folder_path;
};

// Carries out the drop. Refused or stopped (no room, the count cancelled) it changes nothing on
// disk.
DropResult RunDrop(const DropRequest& request, DropSink& sink);

// The shell's file operation that drops are carried out with. A test may put its own in its
// place, to follow a drop too large to carry out for real; nullptr puts SHFileOperationW back.
using ShellFileOperation = int(WINAPI*)(LPSHFILEOPSTRUCTW);
void SetShellFileOperation(ShellFileOperation operation);

}  // namespace vantro

// Everything the user can ask of the drop window, whichever way it is asked: an item of one of
// its menus, a hotkey, a key pressed on the window. Each way maps to a Command, and the window
// carries every Command out in one place.
#pragma once

namespace vantro {

enum class Command {
  kNone,
  // The current operation.
  kCopy,
  kMove,
  kDelete,
  // The current target: auto sort, or a folder record (CommandCall::folder).
  kAutoSort,
  kFolder,
  kUndo,
  kAbout,
  kThanks,
  kBackupFavorites,
  kRestoreFavorites,
  kSettings,
  kExit,
  // Operation menu items of functions still to come: a message says so.
  kEncryptedCopy,
  kEncryptedMove,
};

// A command with its argument: the folder record number of kFolder (1-based), else 0.
struct CommandCall {
  Command command = Command::kNone;
  int folder = 0;
  bool operator==(const CommandCall&) const = default;
};

}  // namespace vantro

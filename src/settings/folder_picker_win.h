// The folder picker of the settings pages (title "请选择文件夹："), through one seam: by default
// the shell's modal picker; a test puts a chooser in its place to pick a folder without the
// dialog.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace vantro {

// Picks a folder: its path (UTF-8), or "" when the user cancels.
using FolderChooser = std::function<std::string(HWND owner)>;

// Asks the user for a folder, the picker owned by `owner`.
std::string PickFolder(HWND owner);

// Puts `chooser` in the shell picker's place (nullptr: the shell's again); returns the one before.
FolderChooser SetFolderChooser(FolderChooser chooser);

}  // namespace vantro

// Starting the shell explorer on a folder, and the two clicks of the drop window that do so.
#pragma once

#include <string>
#include <string_view>

namespace vantro {

// Starts explorer.exe with the folder as one quoted argument (ExplorerArgument), in a normal,
// focused window, without waiting for it. False when the path is refused or the explorer
// cannot be started.
bool OpenInExplorer(std::string_view folder);

// Click on the scrolling caption or its box: unless auto sort is the target, resolves a leading
// "\" of `current_folder_path` to the program's drive and stores it back, creates the folder with
// every missing parent (failures ignored: the explorer then reports the problem itself) and opens
// it. Returns whether the explorer was started.
bool OpenCurrentFolder(std::string_view caption, std::string& current_folder_path,
                       std::string_view program_folder);

}  // namespace vantro

// Folder creation and the two shell look-ups (folder picker, special folders), with the wide
// shell calls. Texts in and out are UTF-8.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace vantro {

// Creates one folder; an existing folder or any other failure is ignored.
void CreateOneFolder(const std::string& path);

// MakeFolderPath (make_folder_path.h) creating the folders on disk.
std::string MakeFolderPathOnDisk(std::string_view current_path, std::string_view program_folder);

// The shell's modal folder picker (file-system folders only, rooted at the desktop). The chosen
// folder's path, or "" when the user cancels or the folder has no file-system path.
std::string BrowseForFolder(HWND owner, std::string_view title);

// The file-system path of a special folder (a CSIDL number such as CSIDL_FAVORITES), or "".
std::string GetSpecialFolderPath(int csidl);

}  // namespace vantro

// The main menu's favorites tools: backing up the user's Internet favorites folder into the
// program folder and restoring it from there.
//
// The backup is "<program folder>\收藏夹备份\<favorites folder's own name>" (normally
// ...\收藏夹备份\Favorites); a restore reads that same subfolder. Nothing is written outside
// these two folders: removing the favorites' content before a restore sends it to the recycle
// bin through the shell. Each step that fails stops with an error box ("错误") that names the
// problem; the favorites stay as they are at that moment and no success is reported.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace vantro {

// Main menu items 3 and 4 with the current user's favorites folder (looked up each time).
void BackupFavorites(HWND owner, std::string_view program_folder);
void RestoreFavorites(HWND owner, std::string_view program_folder);

// The same with the favorites folder given (no trailing backslash). They return whether the
// backup or restore was completed (false also when the user said No).
bool BackupFavoritesFolder(HWND owner, std::string_view favorites_folder,
                           std::string_view program_folder);
bool RestoreFavoritesFolder(HWND owner, std::string_view favorites_folder,
                            std::string_view program_folder);

// "<program folder>\收藏夹备份\" as the messages show it (a program folder at a drive root gives
// a doubled backslash, which the file system accepts).
std::string FavoritesBackupRoot(std::string_view program_folder);

}  // namespace vantro

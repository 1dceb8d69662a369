// System-wide hotkeys of the drop window: registration under fixed identifiers and the window
// procedure that acts on a pressed hotkey.
//
// Identifiers: 1 copy, 2 move, 3 delete, 4 auto sort, 4 + k folder record k. They are given out
// at start-up even for empty or refused hotkeys, so 4 + k always stands for record k.
#pragma once

#include <windows.h>

#include <string_view>

namespace vantro {

inline constexpr int kCopyHotKeyId = 1;
inline constexpr int kMoveHotKeyId = 2;
inline constexpr int kDeleteHotKeyId = 3;
inline constexpr int kAutoSortHotKeyId = 4;
inline constexpr int FolderHotKeyId(int record) {
  return kAutoSortHotKeyId + record;
}

// Works on the drop window's window. Action "Add" registers the hotkey text (stored form:
// Ctrl+Alt,65) under the identifier, "Del" unregisters the identifier; the system's answer is
// not looked at (a refused hotkey simply does not work). Whatever the action, a call first puts
// HotKeyWindowProc in front of the window's procedure chain when it is not there; "Del" then
// takes it out again. Any other action does nothing more.
void SetHotKey(HWND window, int id, std::string_view text, std::string_view action);

// Acts on WM_HOTKEY (the operation, auto sort or a folder record by identifier), then passes
// every message, WM_HOTKEY included, on down the chain.
LRESULT CALLBACK HotKeyWindowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                  DWORD_PTR ref);

// The highest identifier in use: 4 plus the number of folder records at start-up; 0 before.
int HotKeyCount();

}  // namespace vantro

// The identifiers the drop window's hotkeys are registered under. Each operation-like hotkey
// has a fixed identifier below kFirstFolderHotKeyId; the folders have a range of their own above
// them, so that a new hotkey never takes a folder's identifier.
#pragma once

namespace vantro {

inline constexpr int kCopyHotKeyId = 1;
inline constexpr int kMoveHotKeyId = 2;
inline constexpr int kDeleteHotKeyId = 3;
inline constexpr int kAutoSortHotKeyId = 4;
inline constexpr int kUndoHotKeyId = 5;

// Folder record k (1-based) has kFirstFolderHotKeyId + k - 1; a record past the range has none.
inline constexpr int kFirstFolderHotKeyId = 0x100;
inline constexpr int kLastFolderHotKeyId = 0xBFFF;  // the highest a program may register
inline constexpr int FolderHotKeyId(int record) {
  return record >= 1 && record <= kLastFolderHotKeyId - kFirstFolderHotKeyId + 1
             ? kFirstFolderHotKeyId + record - 1
             : 0;
}
// The folder record of a folder hotkey's identifier; 0 for any other identifier.
inline constexpr int FolderOfHotKeyId(int id) {
  return id >= kFirstFolderHotKeyId && id <= kLastFolderHotKeyId ? id - kFirstFolderHotKeyId + 1
                                                                 : 0;
}

}  // namespace vantro

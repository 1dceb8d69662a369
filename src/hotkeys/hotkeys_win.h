// System-wide hotkeys of a window: registration of a set of bindings under fixed identifiers,
// release, and which bindings the system refused. The window acts on WM_HOTKEY itself.
//
// Identifiers: 1 copy, 2 move, 3 delete, 4 auto sort, 4 + k folder record k. They are given out
// at start-up even for empty or refused hotkeys, so 4 + k always stands for record k. Undo has a
// fixed identifier of its own, far above any folder's.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vantro {

inline constexpr int kCopyHotKeyId = 1;
inline constexpr int kMoveHotKeyId = 2;
inline constexpr int kDeleteHotKeyId = 3;
inline constexpr int kAutoSortHotKeyId = 4;
inline constexpr int FolderHotKeyId(int record) {
  return kAutoSortHotKeyId + record;
}
inline constexpr int kUndoHotKeyId = 0xB000;

// One hotkey: its identifier and its stored text (Ctrl+Alt,65; empty for none).
struct HotKeyBinding {
  int id = 0;
  std::string text;
};

class HotKeys {
 public:
  HotKeys() = default;
  HotKeys(const HotKeys&) = delete;
  HotKeys& operator=(const HotKeys&) = delete;
  ~HotKeys() { ReleaseAll(); }

  // The window that receives WM_HOTKEY.
  void Attach(HWND window) { window_ = window; }

  // Registers each binding under its identifier, in order, replacing whatever the identifier
  // held. Returns the identifiers the system refused although their text names a key: another
  // program (or an earlier binding) holds the combination. An empty text registers nothing and
  // is no clash. count() becomes the highest identifier given out so far (undo's aside).
  std::vector<int> Register(const std::vector<HotKeyBinding>& bindings);

  // Unregisters every identifier from 1 to count(), and undo's. Afterwards no hotkey of the window
  // is registered and active() is false; releasing again changes nothing.
  void ReleaseAll();

  // The highest identifier in use (4 plus the number of folder records at start-up; undo's is
  // not counted); 0 before.
  int count() const { return count_; }
  // Whether the window's hotkeys are registered: between the first Register and ReleaseAll.
  bool active() const { return active_; }

 private:
  HWND window_ = nullptr;
  int count_ = 0;
  bool active_ = false;
};

}  // namespace vantro

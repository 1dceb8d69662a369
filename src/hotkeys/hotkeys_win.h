// System-wide hotkeys of a window: registration of a set of bindings under fixed identifiers
// (hotkey_ids.h), release, and which bindings the system refused. The window acts on WM_HOTKEY
// itself.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "hotkeys/hotkey_ids.h"

namespace vantro {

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
  // held. Returns the identifiers the system refused although their text names a hotkey: another
  // program (or an earlier binding) holds the combination. A text that names none
  // (ParseStoredHotKey: the empty one, or any the program would not write) registers nothing and
  // is no clash. Every identifier is given out, registered or not.
  std::vector<int> Register(const std::vector<HotKeyBinding>& bindings);

  // Unregisters every identifier given out. Afterwards no hotkey of the window is registered and
  // active() is false; releasing again changes nothing.
  void ReleaseAll();

  // The identifiers given out so far, in ascending order.
  const std::vector<int>& ids() const { return ids_; }
  // Whether the window's hotkeys are registered: between the first Register and ReleaseAll.
  bool active() const { return active_; }

 private:
  HWND window_ = nullptr;
  std::vector<int> ids_;
  bool active_ = false;
};

}  // namespace vantro

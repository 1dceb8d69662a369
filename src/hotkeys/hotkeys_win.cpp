/*
 * Registers a window's hotkeys from their stored texts and keeps a sorted list of every identifier
 * used, so that ReleaseAll can unregister all of them.
 */
#include "hotkeys/hotkeys_win.h"

#include <algorithm>
#include <optional>

#include "hotkeys/hotkey_text.h"

namespace vantro {

std::vector<int> HotKeys::Register(const std::vector<HotKeyBinding>& bindings) {
  std::vector<int> clashes;
  for (const HotKeyBinding& b : bindings) {
    // The binary search keeps ids_ sorted and free of duplicates.
    if (const auto at = std::lower_bound(ids_.begin(), ids_.end(), b.id);
        at == ids_.end() || *at != b.id) {
      ids_.insert(at, b.id);
    }
    if (window_ == nullptr) continue;
    // Unregistering first frees the identifier even when the new text names no hotkey.
    UnregisterHotKey(window_, b.id);
    const std::optional<StoredHotKey> key = ParseStoredHotKey(b.text);
    if (!key) continue;
    if (!RegisterHotKey(window_, b.id, key->modifiers, static_cast<UINT>(key->key_code))) {
      clashes.push_back(b.id);
    }
  }
  active_ = true;
  return clashes;
}

void HotKeys::ReleaseAll() {
  if (window_ != nullptr) {
    for (const int id : ids_) UnregisterHotKey(window_, id);
  }
  active_ = false;
}

}  // namespace vantro

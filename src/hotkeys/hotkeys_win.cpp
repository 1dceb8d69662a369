#include "hotkeys/hotkeys_win.h"

#include <algorithm>

#include "hotkeys/hotkey_text.h"

namespace vantro {

std::vector<int> HotKeys::Register(const std::vector<HotKeyBinding>& bindings) {
  std::vector<int> clashes;
  for (const HotKeyBinding& b : bindings) {
    if (const auto at = std::lower_bound(ids_.begin(), ids_.end(), b.id);
        at == ids_.end() || *at != b.id) {
      ids_.insert(at, b.id);
    }
    if (window_ == nullptr) continue;
    UnregisterHotKey(window_, b.id);
    const HotKeyParts parts = SplitHotKeyText(b.text);
    if (parts.key_code == 0) continue;
    if (!RegisterHotKey(window_, b.id, HotKeyModifierFlags(parts.modifiers),
                        static_cast<UINT>(parts.key_code))) {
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

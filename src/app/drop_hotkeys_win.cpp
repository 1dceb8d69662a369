/*
 * Registers the drop window's hotkeys: RegisterAll reads each table row and each folder record
 * once, and RegisterLive later compares the live rows against the texts RegisterAll kept.
 * RegisterLive does nothing until RegisterAll has made the keys active.
 */
#include "app/drop_hotkeys_win.h"

#include "app/hotkey_table.h"
#include "data/text_fields.h"

namespace vantro {

void DropHotKeys::RegisterAll(HWND window, const SettingReader& read,
                              const std::vector<FolderRecord>& folders) {
  keys_.Attach(window);
  for (const HotKeySlot& slot : HotKeySlots()) {
    const std::string text = read("HotKey", slot.setting_key);
    // An empty result counts as registered; a refused row keeps "" so a later live change tries
    // again.
    texts_[slot.id] = keys_.Register({{slot.id, text}}).empty() ? text : std::string();
  }
  std::vector<HotKeyBinding> bindings;
  folder_count_ = 0;
  for (size_t k = 1; k <= folders.size(); ++k) {
    const int id = FolderHotKeyId(static_cast<int>(k));
    // Identifier 0 ends the folder hotkeys, so folder_count_ counts only records before it.
    if (id == 0) break;
    bindings.push_back({id, StripStars(folders[k - 1].FolderHotKey)});
    folder_count_ = static_cast<int>(k);
  }
  keys_.Register(bindings);
}

std::vector<int> DropHotKeys::RegisterLive(const SettingReader& read, const SettingWriter& write) {
  std::vector<int> clashes;
  if (!keys_.active()) return clashes;
  for (const HotKeySlot& slot : HotKeySlots()) {
    if (!slot.live) continue;
    const std::string text = read("HotKey", slot.setting_key);
    std::string& now = texts_[slot.id];
    if (text == now) continue;  // registered with it already
    if (keys_.Register({{slot.id, text}}).empty()) {
      now = text;
      continue;
    }
    clashes.push_back(slot.id);
    // If the old combination is refused too, the row ends with none and "" is written back.
    if (!keys_.Register({{slot.id, now}}).empty()) now.clear();
    write(slot.setting_key, now);
  }
  return clashes;
}

}  // namespace vantro

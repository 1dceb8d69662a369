// The drop window's hotkeys: every row of the hotkey table (hotkey_table.h) with its
// combination from the settings file, and one hotkey per folder record. Rows the settings center
// changes while the program runs are registered again from the settings file on request.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup_settings.h"
#include "data/record_files.h"
#include "hotkeys/hotkeys_win.h"

namespace vantro {

class DropHotKeys {
 public:
  // Writes one key of the settings file's HotKey section.
  using SettingWriter = std::function<void(std::string_view key, std::string_view text)>;

  // Registers the table's rows for `window`, each key read just before its hotkey, then the
  // folders'. Only a text in the stored form is registered (HotKeys::Register): a broken
  // settings or folder file must not take plain keys, Esc, Enter, letters, from every program.
  void RegisterAll(HWND window, const SettingReader& read,
                   const std::vector<FolderRecord>& folders);

  // Registers the live rows again from the settings file; returns the identifiers the system
  // refused. Each of those keeps the combination it had, which is written back, so that the next
  // start does not try the taken one again.
  std::vector<int> RegisterLive(const SettingReader& read, const SettingWriter& write);

  void ReleaseAll() { keys_.ReleaseAll(); }
  // Whether the hotkeys are registered: between RegisterAll and ReleaseAll.
  bool active() const { return keys_.active(); }
  // The number of folder records that were given a hotkey identifier.
  int folder_count() const { return folder_count_; }

 private:
  HotKeys keys_;
  std::map<int, std::string> texts_;  // what each row is registered with now; "" for none
  int folder_count_ = 0;
};

}  // namespace vantro

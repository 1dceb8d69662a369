// The auto-sort page of the settings center: the list of rules, the chosen rule for editing, a new
// rule to add, and the auto-sort hotkey.
#pragma once

#include "settings/settings_window_win.h"

namespace vantro {

class AutoSortPage : public SettingsPage {
 public:
  explicit AutoSortPage(SettingsWindow& window) : window_(window) {}
  bool Create(HWND parent, const Scale& scale) override;
  void Fill() override;
  void Layout(const Scale& scale) override;

 private:
  SettingsWindow& window_;
};

}  // namespace vantro

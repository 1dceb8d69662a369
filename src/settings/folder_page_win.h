// The folder page of the settings center: the list of target folders, the chosen folder's name,
// hotkey and path for editing, and a new folder to add.
#pragma once

#include "settings/settings_window_win.h"

namespace vantro {

class FolderPage : public SettingsPage {
 public:
  explicit FolderPage(SettingsWindow& window) : window_(window) {}
  bool Create(HWND parent, const Scale& scale) override;
  void Fill() override;
  void Layout(const Scale& scale) override;

 private:
  SettingsWindow& window_;
};

}  // namespace vantro

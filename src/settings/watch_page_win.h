// The page of the watched folders: a list of the folders, "添加(A)..." (the folder picker) and
// "移除(R)", the switch that turns the sorting of new files on and off, and "现在整理(S)", which
// sorts the files already in the folders. Every change is stored at once (section [Watch] of the
// settings file) and acts at once: the drop window watches what is stored from then on.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/handles_win.h"
#include "controls/std_controls_win.h"
#include "data/watch_settings.h"
#include "settings/general_page_win.h"
#include "settings/settings_window_win.h"

namespace vantro {

class ItemList;

class WatchPage : public SettingsPage {
 public:
  explicit WatchPage(SettingsWindow& window);
  ~WatchPage() override;

  bool Create(HWND parent, const Scale& scale) override;
  // Lists the stored folders and sets the switch from the settings file.
  void Fill() override;
  void Layout(const Scale& scale) override;
  HWND FirstControl() const override;

  ItemList& list() const { return *list_; }
  PageCheckBox& enabled() { return enabled_; }
  Button& add_button() { return add_; }
  Button& remove_button() { return remove_; }
  Button& sort_button() { return sort_; }

  // The buttons and the switch (also what a test drives).
  void AddFolder();
  void RemoveChosen();
  void SwitchChanged();
  void SortNow();

 protected:
  bool OnCommand(int id, int code, HWND control) override;

 private:
  std::filesystem::path SettingsFile() const;
  std::string ProgramFolderText() const;
  WatchSettings Stored() const;
  // Writes every key of `settings` and applies them; false (with its message shown, the stored
  // folders as they were) when the settings file cannot take them.
  bool Store(const WatchSettings& settings);
  void Warn(const std::string& text);

  SettingsWindow& window_;
  std::unique_ptr<ItemList> list_;
  PageCheckBox enabled_;
  Button add_, remove_, sort_;
  UniqueFont font_;
  bool pictures_loaded_ = false;
};

}  // namespace vantro

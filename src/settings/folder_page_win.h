// The folder page of the settings center: the list of target folders, the chosen folder's name,
// hotkey and path for editing, and a new folder to add.
#pragma once

#include "controls/std_controls_win.h"
#include "settings/hotkey_box_win.h"
#include "settings/settings_window_win.h"

namespace vantro {

class ItemList;

class FolderPage : public SettingsPage {
 public:
  explicit FolderPage(SettingsWindow& window);
  ~FolderPage() override;

  bool Create(HWND parent, const Scale& scale) override;
  // Empties the chosen folder's boxes and fills the list from the folder set file.
  void Fill() override;
  void Layout(const Scale& scale) override;
  HWND FirstControl() const override;
  void OnEnter(HWND focus) override;

  ItemList& list() const { return *list_; }
  Edit& name_info() { return name_info_; }
  HotKeyBox& hotkey_info() { return hotkey_info_; }
  Edit& path_info() { return path_info_; }
  Edit& name_add() { return name_add_; }
  HotKeyBox& hotkey_add() { return hotkey_add_; }
  Edit& path_add() { return path_add_; }

  // The buttons' handlers (also what a test drives).
  void Choose(int item);
  void AddFolder();
  void EditChosen();
  void DeleteChosen();

 protected:
  bool OnCommand(int id, int code, HWND control) override;

 private:
  void Browse(Edit& box, HWND button);
  bool Refuse(const std::string& text);

  SettingsWindow& window_;
  std::unique_ptr<ItemList> list_;
  Button info_frame_, add_frame_;
  Static name_info_label_, hotkey_info_label_, path_info_label_;
  Static name_add_label_, hotkey_add_label_, path_add_label_, hint_label_;
  Edit name_info_, path_info_, name_add_, path_add_;
  HotKeyBox hotkey_info_, hotkey_add_;
  Button browse_info_, delete_, edit_, browse_add_, add_;
  UniqueFont font_;
  bool pictures_loaded_ = false;
};

}  // namespace vantro

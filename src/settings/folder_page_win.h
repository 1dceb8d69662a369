// The folder page of the settings center: the list of target folders, the chosen folder's name,
// hotkey and path for editing, and a new folder to add.
#pragma once

#include "settings/record_page_win.h"

namespace vantro {

class FolderPage : public RecordPage<FolderCodec> {
 public:
  explicit FolderPage(SettingsWindow& window);

  // Empties the chosen folder's boxes and fills the list from the folder set file.
  void Fill() override;
  void Choose(int item) override;

  Edit& name_info() { return name_info_; }
  HotKeyBox& hotkey_info() { return hotkey_info_; }
  Edit& path_info() { return path_info_; }
  Edit& name_add() { return name_add_; }
  HotKeyBox& hotkey_add() { return hotkey_add_; }
  Edit& path_add() { return path_add_; }

 private:
  PagePlan<FolderRecord> PlanAdd(int count) override;
  PagePlan<FolderRecord> PlanEdit(int item, int count) override;
  DeletePlan PlanDelete(int item, int count) override;
  void ShowStored(int item, const FolderRecord& record) override;
  void Changed(int item) override;
  void CreateLast(HWND page) override;
  void LayoutOwn(const Scale& scale) override;

  Edit name_info_, path_info_, name_add_, path_add_;
  HotKeyBox hotkey_info_, hotkey_add_;
  Static hint_label_;
};

}  // namespace vantro

// The auto-sort page of the settings center: the list of rules, the chosen rule for editing, a
// new rule to add, the auto-sort hotkey, and a box that names the folder auto sort would send a
// file of the typed name to.
#pragma once

#include <optional>
#include <vector>

#include "data/sort_rules.h"
#include "settings/record_page_win.h"

namespace vantro {

class AutoSortPage : public RecordPage<ExtSortCodec> {
 public:
  explicit AutoSortPage(SettingsWindow& window);

  // Rebuilds the list from the rules file and shows the stored auto-sort hotkey.
  void Fill() override;
  void Choose(int item) override;

  Edit& ext() { return ext_; }
  Edit& path() { return path_; }
  Edit& ext_add() { return ext_add_; }
  Edit& path_add() { return path_add_; }
  HotKeyBox& hotkey() { return hotkey_; }
  Edit& tester() { return tester_; }
  const Static& tester_label() const { return tester_label_; }
  const Static& tester_answer() const { return tester_answer_; }

  // The 设置(&S) button's handler (also what a test drives).
  void SetHotKey();

 protected:
  bool OnCommand(int id, int code, HWND control) override;

 private:
  PagePlan<ExtSortRecord> PlanAdd(int count) override;
  PagePlan<ExtSortRecord> PlanEdit(int item, int count) override;
  DeletePlan PlanDelete(int item, int count) override;
  void ShowStored(int item, const ExtSortRecord& record) override;
  void Changed(int item) override;
  void CreateBesideList(HWND page) override;
  void CreateLast(HWND page) override;
  void LayoutOwn(const Scale& scale) override;

  void RebuildList();
  // The rule tester answers from these rules (as read from the rules file) from now on.
  void SetTesterRules(std::vector<ExtSortRecord> rules);
  void ShowTesterAnswer();

  Static tester_label_, tester_answer_, hotkey_label_;
  Edit ext_, path_, ext_add_, path_add_, tester_;
  HotKeyBox hotkey_;
  Button set_hotkey_;
  std::optional<SortRules> tester_rules_;
};

}  // namespace vantro

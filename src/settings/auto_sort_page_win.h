// The auto-sort page of the settings center: the list of rules, the chosen rule for editing, a
// new rule to add, the auto-sort hotkey, and a box that names the folder auto sort would send a
// file of the typed name to.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "controls/std_controls_win.h"
#include "data/sort_rules.h"
#include "settings/hotkey_box_win.h"
#include "settings/settings_window_win.h"

namespace vantro {

class ItemList;

class AutoSortPage : public SettingsPage {
 public:
  explicit AutoSortPage(SettingsWindow& window);
  ~AutoSortPage() override;

  bool Create(HWND parent, const Scale& scale) override;
  // Rebuilds the list from the rules file and shows the stored auto-sort hotkey.
  void Fill() override;
  void Layout(const Scale& scale) override;
  HWND FirstControl() const override;
  void OnEnter(HWND focus) override;

  ItemList& list() const { return *list_; }
  Edit& ext() { return ext_; }
  Edit& path() { return path_; }
  Edit& ext_add() { return ext_add_; }
  Edit& path_add() { return path_add_; }
  HotKeyBox& hotkey() { return hotkey_; }
  Edit& tester() { return tester_; }
  const Static& tester_label() const { return tester_label_; }
  const Static& tester_answer() const { return tester_answer_; }

  // The buttons' handlers (also what a test drives).
  void Choose(int item);
  void AddRule();
  void EditChosen();
  void DeleteChosen();
  void SetHotKey();

 protected:
  bool OnCommand(int id, int code, HWND control) override;

 private:
  void RebuildList();
  // The rule tester answers from these rules (as read from the rules file) from now on.
  void SetTesterRules(std::vector<ExtSortRecord> rules);
  void ShowTesterAnswer();

  SettingsWindow& window_;
  std::unique_ptr<ItemList> list_;
  Button info_frame_, add_frame_;
  Static ext_label_, path_label_, ext_add_label_, path_add_label_, hotkey_label_;
  Static tester_label_, tester_answer_;
  Edit ext_, path_, ext_add_, path_add_, tester_;
  HotKeyBox hotkey_;
  Button browse_, delete_, edit_, browse_add_, add_, set_hotkey_;
  UniqueFont font_;
  bool pictures_loaded_ = false;
  std::optional<SortRules> tester_rules_;
};

}  // namespace vantro

/*
 * Builds the auto-sort settings page on top of RecordPage. The constructor gives the twip places,
 * boxes and ids of the chosen-rule and new-rule frames, and the Plan overrides turn the page's
 * add, edit and delete requests into plans from the rule helpers. Each time the list is rebuilt,
 * or the default rule is saved, the rules read from file are also handed to the tester, which
 * answers again for the typed name. List item 2 is the default rule: Choose, PlanEdit, ShowStored
 * and Changed each treat it apart. The hotkey button checks, writes, registers again and reports.
 */
#include "settings/auto_sort_page_win.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "controls/item_list_win.h"
#include "base/ui_font_win.h"
#include "data/paths.h"
#include "data/settings_file.h"
#include "data/text_fields.h"
#include "hotkeys/hotkey_capture.h"
#include "hotkeys/hotkey_ids.h"
#include "settings/page_plan_win.h"

namespace vantro {
namespace {

// The enum counts up from here plus 8, so kExt is 208 and kTesterAnswer is 216.
constexpr int kFirstId = 200;
// The page's own controls, after the ids of the record page's.
enum : int {
  kExt = kFirstId + 8,
  kPath,
  kExtAdd,
  kPathAdd,
  kHotKey,
  kSetHotKey,
  // One id serves every label of the page, the tester's and the hotkey's alike, so no label is
  // told apart by its id.
  kLabels,
  kTester,
  kTesterAnswer
};

// Design places in twips within the page; controls of a frame relative to the frame. The
// buttons of a frame sit in a holder within it.
// The rule tester under the list: its label, its box, and two lines of answer.
constexpr TwipBox kTesterLabelBox{90, 2640, 2055, 240};
// The box starts where the label ends: 2640 + 240 = 2880.
constexpr TwipBox kTesterEditBox{90, 2880, 2055, 300};
// The answer starts 75 twips below the box: 2880 + 300 + 75 = 3255. Its 540 twips hold two lines.
constexpr TwipBox kTesterAnswerBox{90, 3255, 2055, 540};
constexpr TwipBox kInfoHolder{345, 1005, 2925, 795};
constexpr TwipBox kAddHolder{1065, 1020, 2190, 705};

// Offsets a box by the holder's corner and keeps the given size. For example,
// InHolder(kInfoHolder, 2130, 90, 795, 300) gives {2475, 1095, 795, 300}.
constexpr TwipBox InHolder(const TwipBox& holder, int left, int top, int width, int height) {
  return {holder.left + left, holder.top + top, width, height};
}

}  // namespace

// Each box entry gives the edit, its id, a number (8 for the extension, 100 for the path), its
// label text, the label's place and the box's place, all relative to the frame. The browse button
// and the other buttons of a frame are placed through its holder.
AutoSortPage::AutoSortPage(SettingsWindow& window)
    : RecordPage(
          window,
          {.class_name = L"VantroAutoSortPage",
           .first_id = kFirstId,
           .list_place = {90, 90, 2055, 2460},
           .chosen =
               {.caption = "信息",
                .place = {2205, 60, 3390, 1845},
                .boxes =
                    {{&ext_, kExt, 8, "扩展名：", {75, 285, 720, 240}, {795, 225, 2460, 300}},
                     {&path_, kPath, 100, "路径：", {75, 540, 720, 240}, {105, 780, 3165, 300}}},
                .path = &path_,
                .browse_place = InHolder(kInfoHolder, 2130, 90, 795, 300),
                .button_places = {InHolder(kInfoHolder, 720, 435, 1065, 330),
                                  InHolder(kInfoHolder, 1875, 435, 1065, 330)}},
           .added = {.caption = "添加新分类",
                     .place = {2220, 1965, 3360, 1770},
                     .boxes = {{&ext_add_,
                                kExtAdd,
                                8,
                                "扩展名：",
                                {90, 285, 780, 240},
                                {900, 225, 2325, 300}},
                               {&path_add_,
                                kPathAdd,
                                100,
                                "路径：",
                                {90, 540, 720, 240},
                                {90, 780, 3135, 300}}},
                     .path = &path_add_,
                     .browse_place = InHolder(kAddHolder, 1365, 90, 795, 300),
                     .button_places = {InHolder(kAddHolder, 1095, 420, 1065, 300)}},
           .save_failed = RuleSaveFailedMessage(),
           .delete_failed = RuleDeleteFailedMessage()}) {}

// Only creates the tester's label, box and answer; LayoutOwn gives them their places and font.
void AutoSortPage::CreateBesideList(HWND page) {
  tester_label_.Create(page, kLabels, "试一试(&T)：");
  tester_.Create(page, kTester);
  // A path may hold "&"; a long one breaks where it must.
  tester_answer_.Create(page, kTesterAnswer, "", SS_NOPREFIX | SS_EDITCONTROL);
}

void AutoSortPage::CreateLast(HWND page) {
  hotkey_label_.Create(page, kLabels, "自动分类热键：");
  hotkey_.Create(page, kHotKey);
  // The hotkey box reports its focus to the window's hotkey listener, as the general page's four
  // operation boxes do.
  hotkey_.on_focus = window().HotKeyListener();
  set_hotkey_.Create(page, kSetHotKey, "设置(&S)");
}

// The label, tester, answer and button take a ScaledRect. The HotKeyBox is placed by left, top,
// width and height, so it is laid out apart from the loop.
void AutoSortPage::LayoutOwn(const Scale& s) {
  for (auto [control, box] : {std::pair<StdControl*, TwipBox>{&tester_label_, kTesterLabelBox},
                              {&tester_, kTesterEditBox},
                              {&tester_answer_, kTesterAnswerBox},
                              {&hotkey_label_, {705, 3870, 1500, 240}},
                              {&set_hotkey_, {4620, 3795, 930, 345}}}) {
    control->Place(s.TwRect(box.left, box.top, box.width, box.height));
    control->SetFont(font());
  }
  // At 144 DPI this gives left floor(220.5 + 0.5) = 221 and right 447, so a width of 226; top 381
  // and bottom 411, so a height of 30.
  const ScaledRect hk = s.TwRect(2205, 3810, 2265, 300);
  hotkey_.Place(hk.left, hk.top, hk.width(), hk.height());
  hotkey_.SetFont(font());
}

// Every rule is read once, and that one reading fills both the tester and the list, so the two
// always agree.
void AutoSortPage::RebuildList() {
  LoadListPictures();
  // Item 1 is the title, item 2 the default rule (record 1), item k + 1 rule k.
  std::vector<ItemList::Item> items;
  std::vector<ExtSortRecord> rules = records().ReadAll(StarFill::kStrip);
  // The tester takes its copy before the loop below moves the names out of `rules`; after the
  // moves it would get empty names.
  SetTesterRules(rules);
  // One more than the rules, for the title item.
  items.reserve(rules.size() + 1);
  items.push_back({"自动分类设置", ItemList::kTitlePicture});
  for (ExtSortRecord& rule : rules) {
    items.push_back({std::move(rule.ExtName), ItemList::kItemPicture});
  }
  list().SetItems(std::move(items));
}

// Replaces any earlier SortRules with one built from these rules and the program folder as UTF-8,
// then answers again for the text now in the box.
void AutoSortPage::SetTesterRules(std::vector<ExtSortRecord> rules) {
  tester_rules_.emplace(std::move(rules), PathToUtf8(window().host().ProgramFolder()));
  ShowTesterAnswer();
}

void AutoSortPage::ShowTesterAnswer() {
  // Until the first RebuildList there are no rules, and the answer stays as created, empty.
  if (!tester_rules_) return;
  const std::string answer = RuleTesterAnswer(*tester_rules_, tester_.Text());
  // An answer equal to the one shown is not set again.
  if (answer != tester_answer_.Text()) tester_answer_.SetText(answer);
}

void AutoSortPage::Fill() {
  // The boxes of the chosen and the new rule keep what they held.
  RebuildList();
  // The stored [HotKey] AutoSort value is shown through HotKeyToDisplay. An empty or missing value
  // goes to HotKeyToDisplay as it is.
  hotkey_.SetText(HotKeyToDisplay(
      ReadIniValue("HotKey", "AutoSort", window().host().ProgramFolder() / kSettingsFileName)));
}

// Item 1 (or none) clears and unlocks the name box; item k + 1 reads record k, so item 5 reads
// record 4.
void AutoSortPage::Choose(int item) {
  if (item <= 1) {
    ext_.SetReadOnly(false);
    ext_.SetText("");
    path_.SetText("");
    return;
  }
  const auto record = records().Read(item - 1);
  // A record that can't be read leaves the boxes as they were.
  if (!record) return;
  if (item == 2) {
    // The default rule: its name is fixed, its target "Default" shows as the folder it names.
    ext_.SetText(kDefaultRuleName);
    ext_.SetReadOnly(true);
    path_.SetText(DefaultRulePathForDisplay(StripStars(record->ExtPath),
                                            PathToUtf8(window().host().ProgramFolder())));
    return;
  }
  // The name box is unlocked again, so leaving the default rule makes its name editable once more.
  ext_.SetReadOnly(false);
  ext_.SetText(StripStars(record->ExtName));
  path_.SetText(StripStars(record->ExtPath));
}

PagePlan<ExtSortRecord> AutoSortPage::PlanAdd(int count) {
  // The rules as they stand in the file go to the planner along with the new boxes and the item
  // count.
  return PlanRuleAdd(ext_add_.Text(), path_add_.Text(), count, records().ReadAll(StarFill::kStrip));
}

PagePlan<ExtSortRecord> AutoSortPage::PlanEdit(int item, int count) {
  // Only item 2's path is changed before planning, through DefaultRulePathToStore against the
  // program folder; this pairs with the DefaultRulePathForDisplay call in Choose.
  const std::string path =
      item == 2 ? DefaultRulePathToStore(path_.Text(), PathToUtf8(window().host().ProgramFolder()))
                : path_.Text();
  return PlanRuleEdit(item, count, ext_.Text(), path, records().ReadAll(StarFill::kStrip));
}

DeletePlan AutoSortPage::PlanDelete(int item, int count) {
  // The title item, and a record that can't be read, give the planner a count of 0 and an empty
  // name.
  const auto record = item >= 2 ? records().Read(item - 1) : std::nullopt;
  return PlanRuleDelete(item, record ? count : 0,
                        record ? StripStars(record->ExtName) : std::string());
}

void AutoSortPage::ShowStored(int item, const ExtSortRecord& record) {
  // The default rule's name box keeps its fixed name and is not given the stored one.
  if (item != 2) ext_.SetText(record.ExtName);  // with the "." it is stored with
}

void AutoSortPage::Changed(int item) {
  // A change to any other rule can add, rename or remove a list item, so the whole list is
  // rebuilt.
  if (item != 2) {
    RebuildList();
  } else {
    // The default rule's save leaves the list as it is; the tester reads the new target.
    SetTesterRules(records().ReadAll(StarFill::kStrip));
  }
}

// The steps run in order: plan, write to the settings file, register again, then check the result.
// A refusal or a failed write stops before registration.
void AutoSortPage::SetHotKey() {
  const HotKeyPlan plan =
      PlanAutoSortHotKey(hotkey_.Text(), ReadHotKeyHolders(window().host().ProgramFolder()));
  if (plan.refusal) {
    ShowPageMessage(hwnd(), *plan.refusal, MB_ICONWARNING);
    return;
  }
  if (!WriteIniValue("HotKey", "AutoSort", plan.stored,
                     window().host().ProgramFolder() / kSettingsFileName)) {
    ShowPageMessage(hwnd(), HotKeySaveFailedMessage(), MB_ICONERROR);
    return;
  }
  // It acts at once; a combination another program holds leaves the old one (stored again).
  const std::vector<int> refused = window().host().RegisterOperationHotKeys();
  if (std::find(refused.begin(), refused.end(), kAutoSortHotKeyId) != refused.end()) {
    // The box is refilled from the file, not from plan.stored, so it shows the combination
    // actually in effect.
    const std::string stored =
        ReadIniValue("HotKey", "AutoSort", window().host().ProgramFolder() / kSettingsFileName);
    hotkey_.SetText(HotKeyToDisplay(stored));
    ShowPageMessage(hwnd(), AutoSortHotKeyTakenMessage(plan.stored), MB_ICONWARNING);
    return;
  }
  ShowPageMessage(hwnd(), plan.success, MB_ICONINFORMATION);
}

// Handles typing in the tester and the 设置 button itself; every other id and notification goes to
// RecordPage.
bool AutoSortPage::OnCommand(int id, int code, HWND control) {
  if (id == kTester && code == EN_CHANGE) {
    ShowTesterAnswer();
    return true;
  }
  if (id == kSetHotKey && code == BN_CLICKED) {
    SetHotKey();
    return true;
  }
  return RecordPage::OnCommand(id, code, control);
}

}  // namespace vantro

#include "settings/auto_sort_page_win.h"

#include <initializer_list>
#include <utility>

#include "controls/item_list_win.h"
#include "base/ui_font_win.h"
#include "data/paths.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "data/shell_win.h"
#include "data/text_fields.h"
#include "hotkeys/hotkey_capture.h"
#include "settings/page_plan_win.h"
#include "settings/page_rules.h"

namespace vantro {
namespace {

enum : int {
  kList = 200,
  kExt,
  kPath,
  kBrowse,
  kDelete,
  kEdit,
  kExtAdd,
  kPathAdd,
  kBrowseAdd,
  kAdd,
  kHotKey,
  kSetHotKey,
  kFrames,
  kLabels,
  kTester,
  kTesterAnswer,
};

// Design places in twips within the page; controls of a frame relative to the frame, buttons
// relative to the holder they sit in.
struct Box {
  int left, top, width, height;
};
constexpr Box kListBox{90, 90, 2055, 2460};
// The rule tester under the list: its label, its box, and two lines of answer.
constexpr Box kTesterLabelBox{90, 2640, 2055, 240};
constexpr Box kTesterEditBox{90, 2880, 2055, 300};
constexpr Box kTesterAnswerBox{90, 3255, 2055, 540};
constexpr Box kInfo{2205, 60, 3390, 1845};
constexpr Box kInfoHolder{kInfo.left + 345, kInfo.top + 1005, 2925, 795};
constexpr Box kAddBox{2220, 1965, 3360, 1770};
constexpr Box kAddHolder{kAddBox.left + 1065, kAddBox.top + 1020, 2190, 705};

}  // namespace

AutoSortPage::AutoSortPage(SettingsWindow& window) : window_(window) {}
AutoSortPage::~AutoSortPage() = default;

bool AutoSortPage::Create(HWND parent, const Scale& scale) {
  if (!CreatePanel(L"VantroAutoSortPage", parent)) return false;
  HWND h = hwnd();
  // In the order the keyboard goes through them.
  list_ = std::make_unique<ItemList>();
  list_->Create(h, kList, scale);
  list_->on_click = [this](int item) { Choose(item); };
  tester_label_.Create(h, kLabels, "试一试(&T)：");
  tester_.Create(h, kTester);
  // A path may hold "&"; a long one breaks where it must.
  tester_answer_.Create(h, kTesterAnswer, "", SS_NOPREFIX | SS_EDITCONTROL);
  info_frame_.Create(h, kFrames, "信息", BS_GROUPBOX);
  ext_label_.Create(h, kLabels, "扩展名：");
  ext_.Create(h, kExt, 8);
  path_label_.Create(h, kLabels, "路径：");
  path_.Create(h, kPath, 100);
  browse_.Create(h, kBrowse, "浏览..");
  delete_.Create(h, kDelete, "删除(&D)");
  edit_.Create(h, kEdit, "修改(&E)");
  add_frame_.Create(h, kFrames, "添加新分类", BS_GROUPBOX);
  ext_add_label_.Create(h, kLabels, "扩展名：");
  ext_add_.Create(h, kExtAdd);
  path_add_label_.Create(h, kLabels, "路径：");
  path_add_.Create(h, kPathAdd);
  browse_add_.Create(h, kBrowseAdd, "浏览..");
  add_.Create(h, kAdd, "添加(&A)");
  hotkey_label_.Create(h, kLabels, "自动分类热键：");
  hotkey_.Create(h, kHotKey);
  set_hotkey_.Create(h, kSetHotKey, "设置(&S)");
  Layout(scale);
  return true;
}

HWND AutoSortPage::FirstControl() const {
  return list_ ? list_->list_view() : nullptr;
}

void AutoSortPage::Layout(const Scale& s) {
  font_ = CreateScaledFont(s, ChineseUiFontFace(), 9);
  auto in = [&](const Box& box, int left, int top, int width, int height) {
    return s.TwRect(box.left + left, box.top + top, width, height);
  };
  list_->SetScale(s);
  const ScaledRect list = s.TwRect(kListBox.left, kListBox.top, kListBox.width, kListBox.height);
  list_->Place(list.left, list.top, list.width(), list.height());
  for (auto [control, box] : {std::pair<StdControl*, Box>{&tester_label_, kTesterLabelBox},
                              {&tester_, kTesterEditBox},
                              {&tester_answer_, kTesterAnswerBox}}) {
    control->Place(s.TwRect(box.left, box.top, box.width, box.height));
    control->SetFont(font_.get());
  }
  info_frame_.Place(s.TwRect(kInfo.left, kInfo.top, kInfo.width, kInfo.height));
  ext_label_.Place(in(kInfo, 75, 285, 720, 240));
  ext_.Place(in(kInfo, 795, 225, 2460, 300));
  path_label_.Place(in(kInfo, 75, 540, 720, 240));
  path_.Place(in(kInfo, 105, 780, 3165, 300));
  browse_.Place(in(kInfoHolder, 2130, 90, 795, 300));
  delete_.Place(in(kInfoHolder, 720, 435, 1065, 330));
  edit_.Place(in(kInfoHolder, 1875, 435, 1065, 330));
  add_frame_.Place(s.TwRect(kAddBox.left, kAddBox.top, kAddBox.width, kAddBox.height));
  ext_add_label_.Place(in(kAddBox, 90, 285, 780, 240));
  ext_add_.Place(in(kAddBox, 900, 225, 2325, 300));
  path_add_label_.Place(in(kAddBox, 90, 540, 720, 240));
  path_add_.Place(in(kAddBox, 90, 780, 3135, 300));
  browse_add_.Place(in(kAddHolder, 1365, 90, 795, 300));
  add_.Place(in(kAddHolder, 1095, 420, 1065, 300));
  hotkey_label_.Place(s.TwRect(705, 3870, 1500, 240));
  const ScaledRect hk = s.TwRect(2205, 3810, 2265, 300);
  hotkey_.Place(hk.left, hk.top, hk.width(), hk.height());
  set_hotkey_.Place(s.TwRect(4620, 3795, 930, 345));
  for (StdControl* c : std::initializer_list<StdControl*>{
           &info_frame_, &ext_label_, &ext_, &path_label_, &path_, &browse_, &delete_, &edit_,
           &add_frame_, &ext_add_label_, &ext_add_, &path_add_label_, &path_add_, &browse_add_,
           &add_, &hotkey_label_, &set_hotkey_}) {
    c->SetFont(font_.get());
  }
  hotkey_.SetFont(font_.get());
}

void AutoSortPage::RebuildList() {
  const auto folder = window_.host().ProgramFolder();
  if (!pictures_loaded_) {
    // The list pictures, read once per opening of the settings center.
    list_->LoadPictures((folder / "Skin" / "Default" / "FolderSet.bmp").wstring(),
                        (folder / "Skin" / "Default" / "Folder.bmp").wstring());
    pictures_loaded_ = true;
  }
  // Item 1 is the title, item 2 the default rule (record 1), item k + 1 rule k.
  std::vector<ItemList::Item> items;
  std::vector<ExtSortRecord> rules = ReadAllExtSortRecords(folder, StarFill::kStrip);
  SetTesterRules(rules);
  items.reserve(rules.size() + 1);
  items.push_back({"自动分类设置", ItemList::kTitlePicture});
  for (ExtSortRecord& rule : rules) {
    items.push_back({std::move(rule.ExtName), ItemList::kItemPicture});
  }
  list_->SetItems(std::move(items));
}

void AutoSortPage::SetTesterRules(std::vector<ExtSortRecord> rules) {
  tester_rules_.emplace(std::move(rules), PathToUtf8(window_.host().ProgramFolder()));
  ShowTesterAnswer();
}

void AutoSortPage::ShowTesterAnswer() {
  if (!tester_rules_) return;
  const std::string answer = RuleTesterAnswer(*tester_rules_, tester_.Text());
  if (answer != tester_answer_.Text()) tester_answer_.SetText(answer);
}

void AutoSortPage::Fill() {
  // The boxes of the chosen and the new rule keep what they held.
  RebuildList();
  hotkey_.SetText(HotKeyToDisplay(
      ReadIniValue("HotKey", "AutoSort", window_.host().ProgramFolder() / kSettingsFileName)));
}

void AutoSortPage::Choose(int item) {
  if (item <= 1) {
    ext_.SetReadOnly(false);
    ext_.SetText("");
    path_.SetText("");
    return;
  }
  const auto record = ReadExtSortRecord(window_.host().ProgramFolder(), item - 1);
  if (!record) return;
  if (item == 2) {
    // The default rule: its name is fixed, its target "Default" shows as "\\".
    ext_.SetText(kDefaultRuleName);
    ext_.SetReadOnly(true);
    path_.SetText(DefaultRulePathForDisplay(StripStars(record->ExtPath)));
    return;
  }
  ext_.SetReadOnly(false);
  ext_.SetText(StripStars(record->ExtName));
  path_.SetText(StripStars(record->ExtPath));
}

void AutoSortPage::AddRule() {
  const auto folder = window_.host().ProgramFolder();
  const RulePlan plan = PlanRuleAdd(ext_add_.Text(), path_add_.Text(), list_->item_count() - 1);
  const bool added = RunPagePlan<ExtSortRecord>(
      hwnd(), plan, [&](int, const ExtSortRecord& r) { return AppendExtSortRecord(folder, r); },
      RuleSaveFailedMessage());
  if (!added) return;
  RebuildList();
  ext_add_.SetText("");
  path_add_.SetText("");
}

void AutoSortPage::EditChosen() {
  const auto folder = window_.host().ProgramFolder();
  const int item = list_->SelectedItem();
  const RulePlan plan = PlanRuleEdit(item, list_->item_count() - 1, ext_.Text(), path_.Text());
  RunPagePlan<ExtSortRecord>(
      hwnd(), plan,
      [&](int k, const ExtSortRecord& r) {
        if (item != 2) ext_.SetText(r.ExtName);  // with the "." it is stored with
        if (!WriteExtSortRecord(folder, k, r)) return false;
        if (item != 2) {
          RebuildList();
        } else {
          // The default rule's save leaves the list as it is; the tester reads the new target.
          SetTesterRules(ReadAllExtSortRecords(folder, StarFill::kStrip));
        }
        return true;
      },
      RuleSaveFailedMessage(), [&] { return list_->SelectedItem() == item; });
}

void AutoSortPage::DeleteChosen() {
  const int item = list_->SelectedItem();
  const DeletePlan plan = PlanRuleDelete(item, list_->item_count() - 1);
  if (!ConfirmDelete(hwnd(), plan, [&] { return list_->SelectedItem() == item; })) return;
  if (!DeleteExtSortRecord(window_.host().ProgramFolder(), plan.record)) {
    ShowPageMessage(hwnd(), RuleDeleteFailedMessage(), MB_ICONERROR);
    return;
  }
  RebuildList();
}

void AutoSortPage::SetHotKey() {
  const HotKeyPlan plan = PlanAutoSortHotKey(hotkey_.Text());
  if (plan.refusal) {
    ShowPageMessage(hwnd(), *plan.refusal, MB_ICONERROR);
    return;
  }
  if (!WriteIniValue("HotKey", "AutoSort", plan.stored,
                     window_.host().ProgramFolder() / kSettingsFileName)) {
    ShowPageMessage(hwnd(), HotKeySaveFailedMessage(), MB_ICONERROR);
    return;
  }
  ShowPageMessage(hwnd(), plan.success, MB_ICONINFORMATION);
}

void AutoSortPage::OnEnter(HWND focus) {
  if (focus == ext_add_.hwnd() || focus == path_add_.hwnd()) {
    AddRule();
  } else if (focus == ext_.hwnd() || focus == path_.hwnd()) {
    EditChosen();
  }
}

bool AutoSortPage::OnCommand(int id, int code, HWND control) {
  if (id == kTester && code == EN_CHANGE) {
    ShowTesterAnswer();
    return true;
  }
  if (code != BN_CLICKED) return false;
  switch (id) {
    case kBrowse:
      path_.SetText(BrowseForFolder(control, "请选择文件夹："));
      return true;
    case kBrowseAdd:
      path_add_.SetText(BrowseForFolder(control, "请选择文件夹："));
      return true;
    case kAdd:
      AddRule();
      return true;
    case kEdit:
      EditChosen();
      return true;
    case kDelete:
      DeleteChosen();
      return true;
    case kSetHotKey:
      SetHotKey();
      return true;
    default:
      return false;
  }
}

}  // namespace vantro

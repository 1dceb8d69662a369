#include "settings/folder_page_win.h"

#include "controls/item_list_win.h"
#include "base/message_box_win.h"
#include "base/ui_font_win.h"
#include "data/paths.h"
#include "data/record_files.h"
#include "data/shell_win.h"
#include "data/text_fields.h"
#include "hotkeys/hotkey_capture.h"
#include "settings/page_plan_win.h"
#include "settings/page_rules.h"

namespace vantro {
namespace {

enum : int {
  kList = 100,
  kNameInfo,
  kHotKeyInfo,
  kPathInfo,
  kBrowseInfo,
  kDelete,
  kEdit,
  kNameAdd,
  kHotKeyAdd,
  kPathAdd,
  kBrowseAdd,
  kAdd,
  kInfoFrameId,
  kAddFrameId,
  kLabels,
};

// Design places in twips within the page; the frames' controls relative to their frame.
struct Box {
  int left, top, width, height;
};
constexpr Box kListBox{60, 75, 2715, 2580};
constexpr Box kInfoFrame{2835, 60, 2865, 2580};
constexpr Box kAddFrame{75, 2715, 5640, 1425};

}  // namespace

FolderPage::FolderPage(SettingsWindow& window) : window_(window) {}
FolderPage::~FolderPage() = default;

bool FolderPage::Create(HWND parent, const Scale& scale) {
  if (!CreatePanel(L"VantroFolderPage", parent)) return false;
  HWND h = hwnd();
  // In the order the keyboard goes through them.
  list_ = std::make_unique<ItemList>();
  list_->Create(h, kList, scale);
  list_->on_click = [this](int item) { Choose(item); };
  info_frame_.Create(h, kInfoFrameId, "信息", BS_GROUPBOX);
  name_info_label_.Create(h, kLabels, "名称：");
  name_info_.Create(h, kNameInfo, 40);
  hotkey_info_label_.Create(h, kLabels, "热键：");
  hotkey_info_.Create(h, kHotKeyInfo);
  path_info_label_.Create(h, kLabels, "路径：");
  path_info_.Create(h, kPathInfo, 100);
  browse_info_.Create(h, kBrowseInfo, "浏览..");
  delete_.Create(h, kDelete, "删除(&D)");
  edit_.Create(h, kEdit, "修改(&E)");
  add_frame_.Create(h, kAddFrameId, "添加文件夹", BS_GROUPBOX);
  name_add_label_.Create(h, kLabels, "名称:");
  name_add_.Create(h, kNameAdd, 40);
  hotkey_add_label_.Create(h, kLabels, "热键:");
  hotkey_add_.Create(h, kHotKeyAdd);
  path_add_label_.Create(h, kLabels, "路径:");
  path_add_.Create(h, kPathAdd, 100);
  browse_add_.Create(h, kBrowseAdd, "浏览..");
  hint_label_.Create(h, kLabels, "提示：添加路径时可用\\\\代替程序所在路径的盘符", SS_NOPREFIX);
  add_.Create(h, kAdd, "添加(&A)");
  Layout(scale);
  return true;
}

HWND FolderPage::FirstControl() const {
  return list_ ? list_->list_view() : nullptr;
}

void FolderPage::Layout(const Scale& s) {
  font_ = CreateScaledFont(s, ChineseUiFontFace(), 9);
  auto in = [&](const Box& frame, int left, int top, int width, int height) {
    return s.TwRect(frame.left + left, frame.top + top, width, height);
  };
  list_->SetScale(s);
  const ScaledRect list = s.TwRect(kListBox.left, kListBox.top, kListBox.width, kListBox.height);
  list_->Place(list.left, list.top, list.width(), list.height());
  info_frame_.Place(s.TwRect(kInfoFrame.left, kInfoFrame.top, kInfoFrame.width, kInfoFrame.height));
  name_info_label_.Place(in(kInfoFrame, 75, 255, 600, 240));
  name_info_.Place(in(kInfoFrame, 675, 210, 2100, 300));
  hotkey_info_label_.Place(in(kInfoFrame, 75, 630, 600, 240));
  const ScaledRect hk_info = in(kInfoFrame, 675, 585, 2100, 300);
  hotkey_info_.Place(hk_info.left, hk_info.top, hk_info.width(), hk_info.height());
  path_info_label_.Place(in(kInfoFrame, 75, 960, 600, 240));
  path_info_.Place(in(kInfoFrame, 90, 1230, 2685, 300));
  browse_info_.Place(in(kInfoFrame, 1875, 1620, 900, 330));
  delete_.Place(in(kInfoFrame, 540, 2085, 1020, 345));
  edit_.Place(in(kInfoFrame, 1695, 2085, 1020, 345));
  add_frame_.Place(s.TwRect(kAddFrame.left, kAddFrame.top, kAddFrame.width, kAddFrame.height));
  name_add_label_.Place(in(kAddFrame, 90, 315, 480, 240));
  name_add_.Place(in(kAddFrame, 585, 270, 2190, 300));
  hotkey_add_label_.Place(in(kAddFrame, 2940, 330, 480, 240));
  const ScaledRect hk_add = in(kAddFrame, 3465, 285, 2055, 300);
  hotkey_add_.Place(hk_add.left, hk_add.top, hk_add.width(), hk_add.height());
  path_add_label_.Place(in(kAddFrame, 90, 735, 480, 240));
  path_add_.Place(in(kAddFrame, 585, 690, 3840, 300));
  browse_add_.Place(in(kAddFrame, 4530, 675, 900, 330));
  hint_label_.Place(in(kAddFrame, 90, 1080, 4260, 240));
  add_.Place(in(kAddFrame, 4410, 1020, 1020, 345));
  for (StdControl* c : std::initializer_list<StdControl*>{
           &info_frame_, &name_info_label_, &name_info_, &hotkey_info_label_, &path_info_label_,
           &path_info_, &browse_info_, &delete_, &edit_, &add_frame_, &name_add_label_, &name_add_,
           &hotkey_add_label_, &path_add_label_, &path_add_, &browse_add_, &hint_label_, &add_}) {
    c->SetFont(font_.get());
  }
  hotkey_info_.SetFont(font_.get());
  hotkey_add_.SetFont(font_.get());
}

void FolderPage::Fill() {
  name_info_.ClearText();
  path_info_.ClearText();
  hotkey_info_.SetText("");
  const auto folder = window_.host().ProgramFolder();
  if (!pictures_loaded_) {
    // The list pictures, read once per opening of the settings center.
    list_->LoadPictures((folder / "Skin" / "Default" / "FolderSet.bmp").wstring(),
                        (folder / "Skin" / "Default" / "Folder.bmp").wstring());
    pictures_loaded_ = true;
  }
  // Item 1 is the title, item k + 1 folder record k.
  PackedTexts captions{"已设定的文件夹"};
  AppendAllFolderNames(folder, &captions);
  list_->SetCaptions(std::move(captions), ItemList::kTitlePicture, ItemList::kItemPicture);
}

void FolderPage::Choose(int item) {
  if (item <= 1) {
    name_info_.SetText("");
    path_info_.SetText("");
    hotkey_info_.SetText("");
    return;
  }
  const auto record = ReadFolderRecord(window_.host().ProgramFolder(), item - 1);
  if (!record) return;
  name_info_.SetText(StripStars(record->FolderName));
  path_info_.SetText(StripStars(record->FolderPath));
  hotkey_info_.SetText(HotKeyToDisplay(StripStars(record->FolderHotKey)));
}

void FolderPage::Browse(Edit& box, HWND button) {
  // The picker's answer replaces the box's text, also when the user cancelled (empty).
  box.SetText(BrowseForFolder(button, "请选择文件夹："));
}

void FolderPage::OnEnter(HWND focus) {
  if (focus == name_add_.hwnd() || focus == path_add_.hwnd() || focus == hotkey_add_.hwnd()) {
    AddFolder();
  } else if (focus == name_info_.hwnd() || focus == path_info_.hwnd() ||
             focus == hotkey_info_.hwnd()) {
    EditChosen();
  }
}

bool FolderPage::OnCommand(int id, int code, HWND control) {
  if (code != BN_CLICKED) return false;
  switch (id) {
    case kBrowseInfo:
      Browse(path_info_, control);
      return true;
    case kBrowseAdd:
      Browse(path_add_, control);
      return true;
    case kAdd:
      AddFolder();
      return true;
    case kEdit:
      EditChosen();
      return true;
    case kDelete:
      DeleteChosen();
      return true;
    default:
      return false;
  }
}

void FolderPage::AddFolder() {
  const auto folder = window_.host().ProgramFolder();
  const FolderPlan plan = PlanFolderAdd(name_add_.Text(), hotkey_add_.Text(), path_add_.Text(),
                                        list_->item_count() - 1);
  const bool added = RunPagePlan<FolderRecord>(
      hwnd(), plan, [&](int, const FolderRecord& r) { return AppendFolderRecord(folder, r); },
      FolderSaveFailedMessage());
  if (!added) return;
  name_add_.SetText("");
  hotkey_add_.SetText("");
  path_add_.SetText("");
  Fill();
  window_.set_folders_changed();
}

void FolderPage::EditChosen() {
  const auto folder = window_.host().ProgramFolder();
  const int item = list_->SelectedItem();
  const FolderPlan plan = PlanFolderEdit(item, list_->item_count() - 1, name_info_.Text(),
                                         hotkey_info_.Text(), path_info_.Text());
  RunPagePlan<FolderRecord>(
      hwnd(), plan,
      [&](int k, const FolderRecord& r) {
        path_info_.SetText(r.FolderPath);  // the box shows what is stored, "\\" at its end
        if (!WriteFolderRecord(folder, k, r)) return false;
        // Written: the list and the drop window's numbering change from here on.
        window_.set_folders_changed();
        Fill();
        return true;
      },
      FolderSaveFailedMessage(), [&] { return list_->SelectedItem() == item; });
}

void FolderPage::DeleteChosen() {
  const int item = list_->SelectedItem();
  const DeletePlan plan = PlanFolderDelete(item, list_->item_count() - 1);
  if (!ConfirmDelete(hwnd(), plan, [&] { return list_->SelectedItem() == item; })) return;
  if (!DeleteFolderRecord(window_.host().ProgramFolder(), plan.record)) {
    ShowPageMessage(hwnd(), FolderDeleteFailedMessage(), MB_ICONERROR);
    return;
  }
  window_.set_folders_changed();
  Fill();
}

}  // namespace vantro

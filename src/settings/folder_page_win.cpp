/*
 * Builds the folder settings page on top of RecordPage. The constructor describes the
 * chosen-folder and add-folder frames with their boxes, ids and twip places. The Plan overrides
 * pass the box texts and the hotkeys held in the program folder to the folder planners. List item
 * 1 is a title and item k + 1 shows folder record k, so every lookup reads record item - 1. After
 * a stored change the page refills itself and tells the window that the folders changed.
 */
#include "settings/folder_page_win.h"

#include "controls/item_list_win.h"
#include "base/message_box_win.h"
#include "base/ui_font_win.h"
#include "data/paths.h"
#include "data/record_files.h"
#include "data/shell_win.h"
#include "data/text_fields.h"
#include "hotkeys/hotkey_capture.h"

namespace vantro {
namespace {

constexpr int kFirstId = 100;
// The page's own controls, after the ids of the record page's.
enum : int {
  // The enum counts up from here plus 8, so kNameInfo is 108 and kHint is 114.
  kNameInfo = kFirstId + 8,
  kHotKeyInfo,
  kPathInfo,
  kNameAdd,
  kHotKeyAdd,
  kPathAdd,
  kHint
};

// Design places in twips within the page; the frames' controls relative to their frame.
constexpr TwipBox kAddFrame{75, 2715, 5640, 1425};

}  // namespace

// The hotkey boxes carry 0 in the number slot, where the name boxes carry 40 and the path boxes
// 100. The add frame is kAddFrame, so LayoutOwn can place the hint against it.
FolderPage::FolderPage(SettingsWindow& window)
    : RecordPage(window,
                 {.class_name = L"VantroFolderPage",
                  .first_id = kFirstId,
                  .list_place = {60, 75, 2715, 2580},
                  .chosen = {.caption = "信息",
                             .place = {2835, 60, 2865, 2580},
                             .boxes = {{&name_info_,
                                        kNameInfo,
                                        40,
                                        "名称：",
                                        {75, 255, 600, 240},
                                        {675, 210, 2100, 300}},
                                       {&hotkey_info_,
                                        kHotKeyInfo,
                                        0,
                                        "热键：",
                                        {75, 630, 600, 240},
                                        {675, 585, 2100, 300}},
                                       {&path_info_,
                                        kPathInfo,
                                        100,
                                        "路径：",
                                        {75, 960, 600, 240},
                                        {90, 1230, 2685, 300}}},
                             .path = &path_info_,
                             .browse_place = {1875, 1620, 900, 330},
                             .button_places = {{540, 2085, 1020, 345}, {1695, 2085, 1020, 345}}},
                  .added = {.caption = "添加文件夹",
                            .place = kAddFrame,
                            .boxes = {{&name_add_,
                                       kNameAdd,
                                       40,
                                       "名称:",
                                       {90, 315, 480, 240},
                                       {585, 270, 2190, 300}},
                                      {&hotkey_add_,
                                       kHotKeyAdd,
                                       0,
                                       "热键:",
                                       {2940, 330, 480, 240},
                                       {3465, 285, 2055, 300}},
                                      {&path_add_,
                                       kPathAdd,
                                       100,
                                       "路径:",
                                       {90, 735, 480, 240},
                                       {585, 690, 3840, 300}}},
                            .path = &path_add_,
                            .browse_place = {4530, 675, 900, 330},
                            .button_places = {{4410, 1020, 1020, 345}}},
                  .save_failed = FolderSaveFailedMessage(),
                  .delete_failed = FolderDeleteFailedMessage()}) {}

void FolderPage::CreateLast(HWND page) {
  // The C++ literal holds four backslashes, which the label shows as two.
  hint_label_.Create(page, kHint, "提示：添加路径时可用\\\\代替程序所在路径的盘符", SS_NOPREFIX);
}

void FolderPage::LayoutOwn(const Scale& s) {
  // The hint sits 90 twips in and 1080 twips down within the add frame. At 96 DPI it lands at left
  // 165 / 15 = 11, top 3795 / 15 = 253, with a width of 284.
  hint_label_.Place(s.TwRect(kAddFrame.left + 90, kAddFrame.top + 1080, 4260, 240));
  hint_label_.SetFont(font());
}

void FolderPage::Fill() {
  name_info_.ClearText();
  path_info_.ClearText();
  hotkey_info_.SetText("");
  LoadListPictures();
  // Item 1 is the title, item k + 1 folder record k.
  PackedTexts captions{"已设定的文件夹"};
  // Names are appended after the title, which keeps item k + 1 on record k.
  records().AppendAllNames(&captions);
  list().SetCaptions(std::move(captions), ItemList::kTitlePicture, ItemList::kItemPicture);
}

void FolderPage::Choose(int item) {
  // The title item, or no item at all, empties all three boxes.
  if (item <= 1) {
    name_info_.SetText("");
    path_info_.SetText("");
    hotkey_info_.SetText("");
    return;
  }
  const auto record = records().Read(item - 1);
  // A record that can't be read leaves the boxes as they were.
  if (!record) return;
  name_info_.SetText(StripStars(record->FolderName));
  path_info_.SetText(StripStars(record->FolderPath));
  hotkey_info_.SetText(HotKeyToDisplay(StripStars(record->FolderHotKey)));
}

PagePlan<FolderRecord> FolderPage::PlanAdd(int count) {
  // The hotkey holders are read from the program folder on each add and each edit, so clashes are
  // checked against the files as they stand then.
  return PlanFolderAdd(name_add_.Text(), hotkey_add_.Text(), path_add_.Text(), count,
                       ReadHotKeyHolders(window().host().ProgramFolder()));
}

PagePlan<FolderRecord> FolderPage::PlanEdit(int item, int count) {
  return PlanFolderEdit(item, count, name_info_.Text(), hotkey_info_.Text(), path_info_.Text(),
                        ReadHotKeyHolders(window().host().ProgramFolder()));
}

DeletePlan FolderPage::PlanDelete(int item, int count) {
  // The title item, and a record that can't be read, give the planner a count of 0 and an empty
  // name.
  const auto record = item >= 2 ? records().Read(item - 1) : std::nullopt;
  return PlanFolderDelete(item, record ? count : 0,
                          record ? StripStars(record->FolderName) : std::string());
}

void FolderPage::ShowStored(int, const FolderRecord& record) {
  path_info_.SetText(record.FolderPath);  // the box shows what is stored, "\\" at its end
}

// Fill also empties the chosen folder's boxes, so after a save or a delete they stand empty. The
// window is told afterwards.
void FolderPage::Changed(int) {
  Fill();
  window().FoldersChanged();
}

}  // namespace vantro

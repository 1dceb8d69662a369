/*
 * Keeps the watched-folder page in step with the [Watch] section of the settings file. Every
 * button reads the stored settings afresh, changes a copy and hands it to Store. Store writes the
 * copy, refills the list and the switch, and has the host watch what is now stored. Nothing is
 * kept between clicks, so the page always shows what the file holds. Adding checks the picked
 * folder against the stored list and the program folder, then against what the file can hold,
 * before anything is written.
 */
#include "settings/watch_page_win.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "base/message_box_win.h"
#include "base/ui_font_win.h"
#include "controls/item_list_win.h"
#include "data/encoding.h"
#include "data/paths.h"
#include "data/settings_file.h"
#include "settings/folder_picker_win.h"
#include "settings/page_rules.h"

namespace vantro {
namespace {

// Control identifiers, numbered from 500 in this order. OnCommand routes the three buttons' clicks
// by these values, while the switch acts through its on_click.
enum : int {
  kList = 500,
  kAdd,
  kRemove,
  kEnabled,
  kSort,
};

// Design places in twips within the page (385 x 281 pixels at 96 DPI): the list on the left with
// its two buttons beside it, the switch and the sort button under it.
constexpr int kLeft = 105, kTop = 105, kListWidth = 4140, kListHeight = 2835;
constexpr int kButtonsLeft = 4365, kButtonWidth = 1305, kButtonHeight = 360, kButtonStep = 450;
constexpr int kLowerTop = 3090;  // the switch and the sort button
constexpr int kSwitchHeight = 240;

constexpr char kPageTitle[] = "监视文件夹";
constexpr char kNothingChosenText[] = "请先在列表中选择要移除的文件夹。";
constexpr char kNothingToSortText[] = "监视的文件夹中没有可以整理的文件。";
constexpr char kNotSavedText[] = "设置文件无法写入（可能是只读的），监视的文件夹没有改变。";

std::string SortQuestion(size_t files) {
  return "监视的文件夹中有 " + std::to_string(files) +
         " 个文件可以按自动分类规则整理。\n现在整理吗？";
}

std::string UnstorableText(const std::string& folder) {
  return "文件夹“" + folder + "”的路径中有设置文件无法保存的字符，不能监视这个文件夹。";
}

// Writes the keys in order; false at the first that fails.
bool WriteKeys(const std::vector<std::pair<std::string, std::string>>& keys,
               const std::filesystem::path& file) {
  // std::all_of stops at the first false, so no key after a failed write is tried.
  return std::all_of(keys.begin(), keys.end(), [&](const auto& key) {
    return WriteIniValue(kWatchSection, key.first, key.second, file);
  });
}

}  // namespace

WatchPage::WatchPage(SettingsWindow& window) : window_(window) {}

WatchPage::~WatchPage() = default;

std::filesystem::path WatchPage::SettingsFile() const {
  return window_.host().ProgramFolder() / kSettingsFileName;
}

std::string WatchPage::ProgramFolderText() const {
  return PathToUtf8(window_.host().ProgramFolder());
}

WatchSettings WatchPage::Stored() const {
  const auto file = SettingsFile();
  return ReadWatchSettings([&](std::string_view section, std::string_view key) {
    return ReadIniValue(section, key, file);
  });
}

bool WatchPage::Create(HWND parent, const Scale& scale) {
  if (!CreatePanel(L"VantroWatchPage", parent)) return false;
  HWND h = hwnd();
  // In the order the keyboard goes through them.
  list_ = std::make_unique<ItemList>();
  list_->Create(h, kList, scale);
  add_.Create(h, kAdd, "添加(&A)...");
  remove_.Create(h, kRemove, "移除(&R)");
  enabled_.Create(h, kEnabled, "自动整理新到这些文件夹的文件");
  // The switch stores its new value from this callback, not from OnCommand, which lets kEnabled
  // fall to its default case.
  enabled_.on_click = [this] { SwitchChanged(); };
  sort_.Create(h, kSort, "现在整理(&S)");
  Layout(scale);
  return true;
}

HWND WatchPage::FirstControl() const {
  return list_ ? list_->list_view() : nullptr;
}

void WatchPage::Layout(const Scale& s) {
  // The font is made again on each layout, so its size follows the new scale.
  font_ = CreateScaledFont(s, ChineseUiFontFace(), 9);
  list_->SetScale(s);
  const ScaledRect list = s.TwRect(kLeft, kTop, kListWidth, kListHeight);
  list_->Place(list.left, list.top, list.width(), list.height());
  add_.Place(s.TwRect(kButtonsLeft, kTop, kButtonWidth, kButtonHeight));
  remove_.Place(s.TwRect(kButtonsLeft, kTop + kButtonStep, kButtonWidth, kButtonHeight));
  sort_.Place(s.TwRect(kButtonsLeft, kLowerTop, kButtonWidth, kButtonHeight));
  // The switch is centred on the sort button's row: (360 - 240) / 2 = 60, so its top is 3150 twips
  // against the button's 3090.
  enabled_.Place(
      s.TwRect(kLeft, kLowerTop + (kButtonHeight - kSwitchHeight) / 2, kListWidth, kSwitchHeight),
      s);
  for (const StdControl* c : std::initializer_list<const StdControl*>{&add_, &remove_, &sort_}) {
    c->SetFont(font_.get());
  }
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void WatchPage::Fill() {
  // The two list pictures come from Skin\Default once, at the first fill rather than in Create;
  // later fills only replace the items.
  if (!pictures_loaded_) {
    const auto skin = window_.host().ProgramFolder() / "Skin" / "Default";
    list_->LoadPictures((skin / "FolderSet.bmp").wstring(), (skin / "Folder.bmp").wstring());
    pictures_loaded_ = true;
  }
  const WatchSettings settings = Stored();
  std::vector<ItemList::Item> items;
  items.reserve(settings.folders.size());
  for (const std::string& folder : settings.folders) {
    items.push_back({folder, ItemList::kItemPicture});
  }
  list_->SetItems(std::move(items));
  enabled_.SetValue(settings.enabled ? 1 : 0);
}

void WatchPage::Warn(const std::string& text) {
  ShowMessage(hwnd(), text, kPageTitle, MB_OK | MB_ICONWARNING);
}

bool WatchPage::Store(const WatchSettings& settings) {
  const auto file = SettingsFile();
  // The settings as they were, to be written back if the new keys cannot all be written.
  const WatchSettings before = Stored();
  // The folders first, the switch last; a write that fails part way puts back what was stored,
  // so no half-written list is ever watched.
  auto keys = WatchSettingsKeys(settings);
  // Rotating by one moves the first key to the end, so keys A, B, C are written as B, C, A.
  std::rotate(keys.begin(), keys.begin() + 1, keys.end());
  if (!WriteKeys(keys, file)) {
    // The earlier keys go back in the order WatchSettingsKeys gives them. Fill afterwards lists
    // whatever the file then holds, and it also resets a switch the user had just changed.
    WriteKeys(WatchSettingsKeys(before), file);
    ShowMessage(hwnd(), kNotSavedText, kErrorTitle, MB_OK | MB_ICONERROR);
    Fill();
    return false;
  }
  Fill();
  window_.host().ApplyWatch();
  return true;
}

void WatchPage::AddFolder() {
  const std::string folder = PickFolder(add_.hwnd());
  if (folder.empty()) return;  // the user cancelled
  WatchSettings settings = Stored();
  // CheckWatchFolder is given the stored list and the program folder; any answer other than kNone
  // is shown with its own message, and nothing is written.
  const WatchRefusal why = CheckWatchFolder(folder, settings.folders, ProgramFolderText());
  if (why != WatchRefusal::kNone) {
    Warn(WatchRefusalMessage(why, folder));
    return;
  }
  // A path that FitsGbk rejects could not be saved in the settings file, so it is refused here
  // rather than failing in Store.
  if (!FitsGbk(folder)) {
    Warn(UnstorableText(folder));
    return;
  }
  settings.folders.push_back(folder);
  // List items count from 1, so the appended folder is item folders.size(): adding a third folder
  // selects item 3.
  if (Store(settings)) list_->Select(static_cast<int>(settings.folders.size()));
}

void WatchPage::RemoveChosen() {
  const int item = list_->SelectedItem();
  WatchSettings settings = Stored();
  // SelectedItem counts from 1; anything below 1 or beyond the stored count gets the warning, and
  // nothing is written.
  if (item < 1 || item > static_cast<int>(settings.folders.size())) {
    Warn(kNothingChosenText);
    return;
  }
  settings.folders.erase(settings.folders.begin() + (item - 1));
  // The folder that moved into its place is chosen next.
  if (Store(settings)) list_->Select(std::min(item, static_cast<int>(settings.folders.size())));
}

void WatchPage::SwitchChanged() {
  WatchSettings settings = Stored();
  settings.enabled = enabled_.Value() != 0;
  Store(settings);
}

void WatchPage::SortNow() {
  const size_t files = window_.host().CountWatchedFiles();
  if (files == 0) {
    ShowMessage(hwnd(), kNothingToSortText, kPageTitle, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // MB_DEFBUTTON2 makes No the default, so a stray Enter does not start a batch move; only IDYES
  // sorts.
  if (ShowMessage(hwnd(), SortQuestion(files), kConfirmTitle,
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
    window_.host().SortWatchedFiles();
  }
}

bool WatchPage::OnCommand(int id, int code, HWND) {
  if (code != BN_CLICKED) return false;
  switch (id) {
    case kAdd:
      AddFolder();
      return true;
    case kRemove:
      RemoveChosen();
      return true;
    case kSort:
      SortNow();
      return true;
    default:
      return false;
  }
}

}  // namespace vantro

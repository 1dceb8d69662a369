// The page of the watched folders driven as a user drives it (its button, the folder picker,
// the list, the switch, the sort button), with setting.ini read back after every change; the
// settings window's left column with the page's button at every display scale; and, with
// VANTRO_SHOT_DIR set, pictures of the page at 96 and 144 DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/drop_window_win.h"
#include "base/message_box_win.h"
#include "controls/item_list_win.h"
#include "data/paths.h"
#include "data/settings_file.h"
#include "data/watch_settings.h"
#include "data/wide_win.h"
#include "settings/folder_picker_win.h"
#include "settings/settings_window_win.h"
#include "settings/watch_page_win.h"
#include "util/data_test_util.h"
#include "util/picture_test_util.h"
#include "util/settings_center_test_util.h"
#include "util/win_test_util.h"

namespace vantro {
namespace {

using testing::PumpMessages;
using testing::ReadBytes;

constexpr char kTitle[] = "监视文件夹|";

// The folder picker answers with the folders queued, one per opening ("" once they are used up:
// the user cancelled), and counts its openings.
class Picker {
 public:
  Picker() {
    previous_ = SetFolderChooser([this](HWND) {
      ++opened;
      if (answers.empty()) return std::string();
      std::string folder = answers.front();
      answers.pop_front();
      return folder;
    });
  }
  ~Picker() { SetFolderChooser(previous_); }
  std::deque<std::string> answers;
  int opened = 0;

 private:
  FolderChooser previous_;
};

class WatchPageTest : public testing::SettingsCenterTest {
 protected:
  void SetUp() override {
    for (const char* name : {"收件", "下载", "桌面"}) {
      std::filesystem::create_directories(dir_ / (std::string("watched/") + name));
    }
  }
  void Open() {
    OpenSettingsCenter();
    ClickPage(SettingsWindow::kWatch);
  }
  WatchPage& page() { return *static_cast<WatchPage*>(form_->settings()->page_panel(kWatch)); }
  std::filesystem::path Ini() const { return dir_ / kSettingsFileName; }
  std::string Stored(const std::string& key) const { return ReadIniValue("Watch", key, Ini()); }
  // A folder of the test as the picker gives it.
  std::string Folder(const char* name) const {
    return PathToUtf8(dir_ / (std::string("watched/") + name));
  }
  void Seed(bool enabled, const std::vector<std::string>& folders) {
    for (const auto& [key, value] : WatchSettingsKeys({enabled, folders})) {
      ASSERT_TRUE(WriteIniValue("Watch", key, value, Ini()));
    }
  }
  // Every key of [Watch] as stored now, and as `enabled` and `folders` store them.
  std::vector<std::pair<std::string, std::string>> StoredKeys() const {
    auto keys = WatchSettingsKeys({});
    for (auto& [key, value] : keys) value = Stored(key);
    return keys;
  }
  static std::vector<std::pair<std::string, std::string>> Keys(
      bool enabled, const std::vector<std::string>& folders) {
    return WatchSettingsKeys({enabled, folders});
  }
  std::vector<std::string> Listed() {
    std::vector<std::string> out;
    for (int i = 1; i <= page().list().item_count(); ++i) out.push_back(page().list().Caption(i));
    return out;
  }
  static void Click(const Button& button) {
    SendMessageW(button.hwnd(), BM_CLICK, 0, 0);
    PumpMessages();
  }
  // A left click on the switch's square, pressed and released there.
  static void ClickSwitch(WatchPage& page) {
    SendMessageW(page.enabled().hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageW(page.enabled().hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    PumpMessages();
  }
  // A key with Alt, as the settings window's keyboard handling takes it.
  void AltKey(wchar_t letter) {
    MSG msg{GetFocus(), WM_SYSCHAR, letter, static_cast<LPARAM>(1u << 29)};
    EXPECT_TRUE(IsDialogMessageW(form_->settings()->hwnd(), &msg));
    PumpMessages();
  }

  static constexpr SettingsWindow::Page kWatch = SettingsWindow::kWatch;
};

TEST_F(WatchPageTest, ItsButtonFollowsThePictureButtonAndShowsThePage) {
  OpenSettingsCenter();
  SettingsWindow& center = *form_->settings();
  HWND picture = center.page_button(SettingsWindow::kPicture);
  HWND watch = center.page_button(kWatch);
  wchar_t caption[32] = {};
  GetWindowTextW(watch, caption, 32);
  EXPECT_EQ(Narrow(caption), "监视文件夹");
  // Tab from "界面设置" comes to it, and Tab from it to "加密设置".
  SetFocus(picture);
  MSG tab{picture, WM_KEYDOWN, VK_TAB, 0};
  EXPECT_TRUE(IsDialogMessageW(center.hwnd(), &tab));
  EXPECT_EQ(GetFocus(), watch);
  HWND next = GetNextDlgTabItem(center.hwnd(), watch, FALSE);
  GetWindowTextW(next, caption, 32);
  EXPECT_EQ(Narrow(caption), "加密设置");
  // Space on it shows the page, with its hint.
  SendMessageW(watch, WM_KEYDOWN, VK_SPACE, 0);
  SendMessageW(watch, WM_KEYUP, VK_SPACE, 0);
  PumpMessages();
  EXPECT_EQ(center.page(), kWatch);
  EXPECT_TRUE(IsWindowVisible(page().hwnd()));
  EXPECT_EQ(center.hint(),
            "你可以在这里选择要监视的文件夹：新到这些文件夹的文件会按照自动分类的规则自动整理。");
  // The keyboard goes on into the page: its list, its buttons, its switch.
  const HWND order[] = {page().list().list_view(), page().add_button().hwnd(),
                        page().remove_button().hwnd(), page().enabled().hwnd(),
                        page().sort_button().hwnd()};
  for (size_t i = 0; i + 1 < std::size(order); ++i) {
    EXPECT_EQ(GetNextDlgTabItem(page().hwnd(), order[i], FALSE), order[i + 1]) << i;
  }
  // A click on another page hides it again.
  ClickPage(SettingsWindow::kGeneral);
  EXPECT_FALSE(IsWindowVisible(page().hwnd()));
}

// The eight buttons of the left column and the logo under them fit the column, one under the
// other, at every display scale.
TEST_F(WatchPageTest, TheColumnHoldsEightButtonsAndTheLogo) {
  OpenSettingsCenter();
  SettingsWindow& center = *form_->settings();
  std::vector<HWND> buttons;
  for (int i = 0; i < SettingsWindow::kPageCount; ++i) {
    buttons.push_back(center.page_button(static_cast<SettingsWindow::Page>(i)));
  }
  for (const wchar_t* caption : {L"加密设置", L"关于本软件"}) {
    buttons.push_back(FindWindowExW(center.hwnd(), nullptr, L"Button", caption));
  }
  buttons.push_back(center.exit_button());
  ASSERT_EQ(buttons.size(), 8u);
  for (int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(dpi);
    const Scale scale(dpi);
    RECT suggested{0, 0, scale.Tw(7275), scale.Tw(5370)};
    SendMessageW(center.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    PumpMessages();
    RECT client{};
    GetClientRect(center.hwnd(), &client);
    const int column_right = scale.Px(96);  // where the page begins
    int bottom = scale.Px(64);              // the header band
    for (HWND button : buttons) {
      RECT r{};
      GetWindowRect(button, &r);
      MapWindowPoints(nullptr, center.hwnd(), reinterpret_cast<POINT*>(&r), 2);
      EXPECT_GE(r.top, bottom);
      EXPECT_GE(r.bottom - r.top, scale.Px(24));  // room for a line of 9-point text
      EXPECT_LE(r.right, column_right);
      bottom = r.bottom;
    }
    const RECT logo = center.LogoRect();
    EXPECT_GT(logo.top, bottom);
    EXPECT_GE(logo.left, 0);
    EXPECT_LE(logo.right, column_right);
    // Clear of the window's rounded corner (12 pixels at 96 DPI).
    EXPECT_LE(logo.bottom, client.bottom - scale.Px(8));
  }
  RECT suggested{0, 0, Scale(96).Tw(7275), Scale(96).Tw(5370)};
  SendMessageW(center.hwnd(), WM_DPICHANGED, MAKEWPARAM(96, 96),
               reinterpret_cast<LPARAM>(&suggested));
  PumpMessages();
}

TEST_F(WatchPageTest, FoldersAddedThroughThePickerAreStoredAndApplied) {
  Seed(true, {});
  Open();
  EXPECT_EQ(page().list().item_count(), 0);
  EXPECT_EQ(page().enabled().Value(), 1);
  Picker picker;
  picker.answers = {Folder("收件"), Folder("下载")};
  Click(page().add_button());
  SetFocus(page().list().list_view());
  AltKey(L'a');  // the second by the keyboard
  EXPECT_EQ(picker.opened, 2);
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(StoredKeys(), Keys(true, {Folder("收件"), Folder("下载")}));
  EXPECT_EQ(Listed(), (std::vector<std::string>{Folder("收件"), Folder("下载")}));
  EXPECT_EQ(page().list().SelectedItem(), 2);  // the one just added
  // A cancelled picker changes nothing and says nothing.
  const std::string before = ReadBytes(Ini());
  Click(page().add_button());
  EXPECT_EQ(picker.opened, 3);
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(ReadBytes(Ini()), before);
}

TEST_F(WatchPageTest, RefusedFoldersChangeNothing) {
  Seed(false, {});
  Open();
  Picker picker;
  picker.answers = {Folder("收件")};
  Click(page().add_button());
  ASSERT_EQ(Stored("Folder1"), Folder("收件"));
  const std::string before = ReadBytes(Ini());
  const std::string program = PathToUtf8(dir_.path());
  struct Case {
    std::string folder;
    WatchRefusal why;
  } cases[] = {
      {program, WatchRefusal::kProgramFolder},
      {"C:\\", WatchRefusal::kDriveRoot},
      {Folder("收件"), WatchRefusal::kTwice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    asked_.clear();
    picker.answers = {c.folder};
    Click(page().add_button());
    EXPECT_EQ(asked_, std::vector<std::string>{kTitle + WatchRefusalMessage(c.why, c.folder)});
    EXPECT_EQ(ReadBytes(Ini()), before);
    EXPECT_EQ(Listed(), std::vector<std::string>{Folder("收件")});
  }
  // A folder whose name code page 936 cannot hold is refused the same way.
  asked_.clear();
  const std::string odd = Folder("收件") + "\\\xF0\x9F\x98\x80";
  picker.answers = {odd};
  Click(page().add_button());
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_NE(asked_[0].find(odd), std::string::npos) << asked_[0];
  EXPECT_EQ(ReadBytes(Ini()), before);
}

TEST_F(WatchPageTest, AFailedWriteKeepsTheStoredFolders) {
  Seed(true, {Folder("收件")});
  Open();
  const std::string before = ReadBytes(Ini());
  testing::MakeReadOnly(Ini());
  Picker picker;
  picker.answers = {Folder("下载")};
  Click(page().add_button());
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].rfind("错误|", 0), 0u) << asked_[0];
  EXPECT_EQ(ReadBytes(Ini()), before);
  EXPECT_EQ(Listed(), std::vector<std::string>{Folder("收件")});
}

TEST_F(WatchPageTest, RemoveTakesOutTheChosenFolder) {
  Seed(true, {Folder("收件"), Folder("下载"), Folder("桌面")});
  Open();
  ASSERT_EQ(page().list().item_count(), 3);
  // Nothing chosen: said, nothing changed.
  const std::string before = ReadBytes(Ini());
  Click(page().remove_button());
  EXPECT_EQ(asked_,
            std::vector<std::string>{std::string(kTitle) + "请先在列表中选择要移除的文件夹。"});
  EXPECT_EQ(ReadBytes(Ini()), before);
  asked_.clear();
  testing::ClickListItem(page().list(), 2);
  AltKey(L'r');
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(StoredKeys(), Keys(true, {Folder("收件"), Folder("桌面")}));
  EXPECT_EQ(Listed(), (std::vector<std::string>{Folder("收件"), Folder("桌面")}));
  // The folder that moved up is chosen: removing again takes it.
  EXPECT_EQ(page().list().SelectedItem(), 2);
  Click(page().remove_button());
  EXPECT_EQ(StoredKeys(), Keys(true, {Folder("收件")}));
  EXPECT_EQ(Listed(), std::vector<std::string>{Folder("收件")});
}

TEST_F(WatchPageTest, TheSwitchStoresEnabled) {
  Seed(false, {Folder("收件")});
  Open();
  EXPECT_EQ(page().enabled().Value(), 0);
  for (bool expected : {true, false, true}) {
    ClickSwitch(page());
    EXPECT_EQ(StoredKeys(), Keys(expected, {Folder("收件")}));
  }
  EXPECT_TRUE(asked_.empty());  // no "next start" message: it acts at once
  // The page opened again shows what is stored.
  ClickPage(SettingsWindow::kGeneral);
  ClickPage(kWatch);
  EXPECT_EQ(page().enabled().Value(), 1);
}

TEST_F(WatchPageTest, SortNowWithNothingToSortSaysSo) {
  Seed(true, {Folder("收件")});
  Open();
  AltKey(L's');
  EXPECT_EQ(asked_,
            std::vector<std::string>{std::string(kTitle) + "监视的文件夹中没有可以整理的文件。"});
}

// The drop window with the count of files to sort set by the test, and its applying and sorting
// counted; everything else is the real drop window's.
class CountingHost : public SettingsHost {
 public:
  explicit CountingHost(DropWindow& drop) : drop_(drop) {}
  HWND DropWindowHandle() const override { return drop_.DropWindowHandle(); }
  std::filesystem::path ProgramFolder() const override { return drop_.ProgramFolder(); }
  void FoldersChanged() override { drop_.FoldersChanged(); }
  void SuspendHotKeys(bool suspended) override { drop_.SuspendHotKeys(suspended); }
  void SettingsClosed() override {}
  void ShowAbout(HWND owner) override { drop_.ShowAbout(owner); }
  void ShowThanks(HWND owner) override { drop_.ShowThanks(owner); }
  void ApplyLook() override { drop_.ApplyLook(); }
  std::vector<int> RegisterOperationHotKeys() override { return drop_.RegisterOperationHotKeys(); }
  bool ApplyPicture(const std::string& name) override { return drop_.ApplyPicture(name); }
  void ApplyWatch() override {
    ++applied;
    drop_.ApplyWatch();
  }
  size_t CountWatchedFiles() override { return files; }
  void SortWatchedFiles() override { ++sorted; }

  size_t files = 0;
  int applied = 0, sorted = 0;

 private:
  DropWindow& drop_;
};

TEST_F(WatchPageTest, SortNowAsksFirstWithNoAsTheDefault) {
  Seed(true, {Folder("收件")});
  OpenSettingsCenter(/*answer=*/false);
  form_->settings()->Leave();
  PumpMessages();
  CountingHost host(*form_);
  SettingsWindow center(host);
  ASSERT_TRUE(center.Open());
  SendMessageW(center.page_button(kWatch), BM_CLICK, 0, 0);
  PumpMessages();
  auto& watch = *static_cast<WatchPage*>(center.page_panel(kWatch));
  std::vector<std::string> asked;
  UINT flags = 0;
  int answer = IDNO;
  const MessageResponder previous =
      SetMessageResponder([&](HWND, std::string_view text, std::string_view title, UINT f) {
        asked.push_back(std::string(title) + "|" + std::string(text));
        flags = f;
        return answer;
      });
  host.files = 12;
  Click(watch.sort_button());
  const std::string question =
      "请确认|监视的文件夹中有 12 个文件可以按自动分类规则整理。\n现在整理吗？";
  EXPECT_EQ(asked, std::vector<std::string>{question});
  EXPECT_EQ(flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
  EXPECT_EQ(host.sorted, 0);
  answer = IDYES;
  Click(watch.sort_button());
  EXPECT_EQ(host.sorted, 1);
  // Every stored change is applied at once, a refused one not.
  EXPECT_EQ(host.applied, 0);
  Picker picker;
  picker.answers = {Folder("下载"), Folder("下载")};
  Click(watch.add_button());
  EXPECT_EQ(host.applied, 1);
  Click(watch.add_button());  // twice: refused
  EXPECT_EQ(host.applied, 1);
  ClickSwitch(watch);
  EXPECT_EQ(host.applied, 2);
  testing::ClickListItem(watch.list(), 1);
  Click(watch.remove_button());
  EXPECT_EQ(host.applied, 3);
  SetMessageResponder(previous);
  center.Leave();
  PumpMessages();
}

// With VANTRO_SHOT_DIR set, saves the settings window on the page (three folders, the second
// chosen) as watch-page-96.bmp and watch-page-144.bmp, for a person to look at.
TEST_F(WatchPageTest, PictureOfThePage) {
  const char* dir = std::getenv("VANTRO_SHOT_DIR");
  if (dir == nullptr) GTEST_SKIP() << "VANTRO_SHOT_DIR not set";
  // The list's pictures, from the program's own folder beside the tests (not the outline, which
  // follows the display's own scale, not the one the test lays the window out for).
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const auto pictures = std::filesystem::path(self).parent_path() / L"Vantro/Skin/Default";
  std::error_code ec;
  std::filesystem::create_directories(dir_ / "Skin/Default", ec);
  std::filesystem::copy(pictures, dir_ / "Skin/Default", ec);
  Seed(true, {Folder("收件"), Folder("下载"), "D:\\工作\\扫描的文件"});
  Open();
  SettingsWindow& center = *form_->settings();
  testing::ClickListItem(page().list(), 2);
  for (int dpi : {96, 144}) {
    const Scale scale(dpi);
    RECT suggested{100, 60, 100 + scale.Tw(7275), 60 + scale.Tw(5370)};
    SendMessageW(center.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    RedrawWindow(center.hwnd(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
    const std::string path = std::string(dir) + "\\watch-page-" + std::to_string(dpi) + ".bmp";
    EXPECT_TRUE(testing::SaveWindowBmp(center.hwnd(), path)) << path;
  }
}

}  // namespace
}  // namespace vantro

// What the settings center checks where it is typed, driven through the real controls: hotkey
// boxes that take the program's own hotkeys and let Tab and Shift+Tab move on, hotkeys refused
// when plain or used twice, target folders made after a question, boxes that stop at their
// field, and questions whose default is No. Every refusal leaves the files byte for byte.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/drop_window_win.h"
#include "data/encoding.h"
#include "data/paths.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "data/wide_win.h"
#include "settings/auto_sort_page_win.h"
#include "settings/disk_seam_win.h"
#include "settings/folder_page_win.h"
#include "settings/general_page_win.h"
#include "settings/settings_window_win.h"
#include "util/data_test_util.h"
#include "util/settings_center_test_util.h"
#include "util/win_test_util.h"

namespace vantro {
namespace {

using testing::ReadBytes;

// Handles messages as the program's own loop does (Tab and Shift+Tab move the focus) until
// `done` holds or three seconds have passed; returns whether it held.
template <typename Done>
bool PumpUntil(Done done) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT || Window::TranslateDialogKeys(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    if (GetTickCount() - start >= 3000) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// One message box as it was shown: "title|text", with its icon and default button.
struct Shown {
  std::string box;
  UINT flags;
};

class InputChecksTest : public testing::SettingsCenterTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FolderSetFile(dir_.path()).Append({"音乐", "D:\\音乐\\", "Ctrl+Alt,49"}));
    ASSERT_TRUE(ExtSortFile(dir_.path()).Append({"其他", "Default"}));
    ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".mp3", "D:\\音乐\\"}));
    for (auto [key, value] : {std::pair{"Copy", "Ctrl+Alt,67"},
                              {"Move", "Ctrl+Alt,77"},
                              {"Del", "Ctrl+Alt,68"},
                              {"Undo", ""}}) {
      ASSERT_TRUE(WriteIniValue("HotKey", key, value, Ini()));
    }
    for (auto [key, value] : {std::pair{"ScrollSpeed", "30"},
                              {"FormTouming", "192"},
                              {"FrmSettingTouMing", "250"},
                              {"AlwaysOnTop", "1"}}) {
      ASSERT_TRUE(WriteIniValue("Setting", key, value, Ini()));
    }
    ASSERT_TRUE(WriteIniValue("User", "ViewFreeSpaceDrive", "C:\\", Ini()));
    // Every drive is there but Q:; folders are the disk's.
    previous_seam_ = SetDiskSeam({[](char d) { return d != 'Q'; }, nullptr});
    OpenSettingsCenter(false);
    previous_ = SetMessageResponder(
        [this](HWND, std::string_view text, std::string_view title, UINT flags) {
          shown_.push_back({std::string(title) + "|" + std::string(text), flags});
          return answers_.empty() ? IDYES : Next();
        });
  }
  void TearDown() override {
    SetMessageResponder(previous_);
    SetDiskSeam(previous_seam_);
    SettingsCenterTest::TearDown();
  }
  int Next() {
    const int a = answers_.front();
    answers_.erase(answers_.begin());
    return a;
  }
  std::filesystem::path Ini() const { return dir_ / kSettingsFileName; }
  // The three files, back to back.
  std::string Files() const {
    return ReadBytes(Ini()) + "|" + ReadBytes(dir_ / kFolderSetFileName) + "|" +
           ReadBytes(dir_ / kExtSortFileName);
  }
  GeneralPage& general() { return ShowPage<GeneralPage>(SettingsWindow::kGeneral); }
  FolderPage& folders() { return ShowPage<FolderPage>(SettingsWindow::kFolders); }
  AutoSortPage& rules() { return ShowPage<AutoSortPage>(SettingsWindow::kAutoSort); }
  static void Type(const StdControl& box, std::string_view text) {
    SetWindowTextW(box.hwnd(), Widen(text).c_str());
  }
  static void Click(const Window& page, const wchar_t* caption) {
    HWND button = FindWindowExW(page.hwnd(), nullptr, L"Button", caption);
    ASSERT_NE(button, nullptr);
    SendMessageW(button, BM_CLICK, 0, 0);
    testing::PumpMessages();
  }
  // The settings center in front, so that the keyboard reaches it.
  void Front() {
    HWND w = form_->settings()->hwnd();
    SetForegroundWindow(w);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == w; }));
  }
  // A real click in the middle of a control.
  static void ClickOn(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    testing::ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == control; }));
  }
  // Keys held down in order, then let go in the reverse order (SendInput).
  static void Chord(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD vk : keys) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wVk = vk;
      inputs.push_back(in);
    }
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wVk = *it;
      in.ki.dwFlags = KEYEVENTF_KEYUP;
      inputs.push_back(in);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  }
  // Whether another program could take this hotkey now (Vantro holds it not).
  static bool Free(UINT modifiers, UINT key) {
    if (!RegisterHotKey(nullptr, 0x7000, modifiers, key)) return false;
    UnregisterHotKey(nullptr, 0x7000);
    return true;
  }

  std::vector<Shown> shown_;
  std::vector<int> answers_;  // the buttons pressed in turn; Yes after them

 private:
  MessageResponder previous_;
  DiskSeam previous_seam_;
};

// While a capture box listens, the program's own hotkeys are let go, so that Ctrl+Alt+M (the
// move hotkey) is written into the copy box instead of switching the drop window to 移动.
TEST_F(InputChecksTest, CaptureBoxTakesTheProgramsOwnHotKeys) {
  GeneralPage& page = general();
  Front();
  ASSERT_TRUE(form_->hotkeys().active());
  ASSERT_FALSE(Free(MOD_CONTROL | MOD_ALT, 'M'));
  const Operation before = form_->state().operation();
  ClickOn(page.copy_hotkey().hwnd());
  EXPECT_FALSE(form_->hotkeys().active());
  Chord({VK_CONTROL, VK_MENU, 'M'});
  ASSERT_TRUE(PumpUntil([&] { return page.copy_hotkey().Text() == "Ctrl+Alt+M"; }))
      << page.copy_hotkey().Text();
  EXPECT_EQ(form_->state().operation(), before);
  // The focus leaves (back to the drive box): the hotkeys are the program's again.
  Chord({VK_SHIFT, VK_TAB});
  ASSERT_TRUE(PumpUntil([&] { return form_->hotkeys().active(); }));
  EXPECT_FALSE(Free(MOD_CONTROL | MOD_ALT, 'M'));
  // The same for the folder page's boxes and the auto-sort page's, and a page change lets go.
  FolderPage& f = folders();
  ClickOn(f.hotkey_add().hwnd());
  EXPECT_FALSE(form_->hotkeys().active());
  ClickPage(SettingsWindow::kAutoSort);
  EXPECT_TRUE(form_->hotkeys().active());
  AutoSortPage& a = rules();
  ClickOn(a.hotkey().hwnd());
  EXPECT_FALSE(form_->hotkeys().active());
  form_->settings()->Leave();
  testing::PumpMessages();
  EXPECT_TRUE(form_->hotkeys().active());
}

// Tab and Shift+Tab move on and back from a capture box and leave its text as it was.
TEST_F(InputChecksTest, TabAndShiftTabMoveOnWithoutWriting) {
  GeneralPage& page = general();
  Front();
  HWND box = page.move_hotkey().hwnd();
  HWND settings = form_->settings()->hwnd();
  const HWND back = GetNextDlgTabItem(settings, box, TRUE);
  const HWND on = GetNextDlgTabItem(settings, box, FALSE);
  ASSERT_NE(back, box);
  ASSERT_NE(on, box);
  struct Case {
    std::vector<WORD> keys;
    HWND to;
  } cases[] = {{{VK_SHIFT, VK_TAB}, back}, {{VK_TAB}, on}};
  ASSERT_EQ(page.move_hotkey().Text(), "Ctrl+Alt+M");
  for (const Case& c : cases) {
    ClickOn(box);
    ASSERT_EQ(page.move_hotkey().Text(), "Ctrl+Alt+M") << c.keys.size();
    Chord(c.keys);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == c.to; })) << c.keys.size();
    EXPECT_TRUE(PumpUntil([&] { return (GetKeyState(VK_SHIFT) & 0x8000) == 0; }));
    EXPECT_EQ(page.move_hotkey().Text(), "Ctrl+Alt+M");
  }
}

// Every refusal of the general page comes before the question, with the warning icon, and
// leaves setting.ini as it was.
TEST_F(InputChecksTest, GeneralPageRefusalsComeFirstAndWriteNothing) {
  GeneralPage& page = general();
  const std::string files = Files();
  const std::string kTwice = "Ctrl+Alt+1 已经是文件夹“音乐”的热键，\n请换一个。";
  struct Case {
    const char* what;
    const char* copy;
    const char* speed;
    const char* drive;
    std::string message;
  } cases[] = {
      {"a folder's hotkey", "Ctrl+Alt+1", "30", "C:\\", kTwice},
      {"the move hotkey", "Ctrl+Alt+M", "30", "C:\\",
       "Ctrl+Alt+M 已经是“移动”的热键，\n请换一个。"},
      {"a plain key", "Q", "30", "C:\\",
       "热键必须包含 Ctrl、Alt 或 Win 键\n（F1～F24 可以单独使用）。"},
      {"a drive that is not there", "Ctrl+Alt+C", "30", "Q",
       "驱动器 Q: 不存在，\n请换一个驱动器。"},
      {"a speed out of range", "Ctrl+Alt+C", "0", "C:\\", "滚动速度的范围是1～100"},
  };
  for (const Case& c : cases) {
    shown_.clear();
    page.copy_hotkey().SetText(c.copy);
    Type(page.scroll_speed(), c.speed);
    SendMessageW(page.chosen_drive().hwnd(), BM_CLICK, 0, 0);
    Type(page.drive(), c.drive);
    page.Save();
    ASSERT_EQ(shown_.size(), 1u) << c.what;
    EXPECT_EQ(shown_[0].box, "错误|" + c.message) << c.what;
    EXPECT_EQ(shown_[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING)) << c.what;
    EXPECT_EQ(Files(), files) << c.what;
  }
}

// An emptied hotkey box is saved as no hotkey; the question names what goes, No its default.
TEST_F(InputChecksTest, EmptiedHotKeysAreNamedInTheQuestion) {
  GeneralPage& page = general();
  const std::string files = Files();
  // Ctrl pressed and let go alone empties the box.
  SendMessageW(page.copy_hotkey().hwnd(), WM_KEYDOWN, VK_CONTROL, 0);
  SendMessageW(page.copy_hotkey().hwnd(), WM_KEYUP, VK_CONTROL, 0);
  page.delete_hotkey().SetText("");
  ASSERT_EQ(page.copy_hotkey().Text(), "");
  answers_ = {IDNO};
  page.Save();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].box, "请确认|以下热键将被删除：复制、删除。\n是否确定修改你的设置？");
  EXPECT_EQ(shown_[0].flags & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
  EXPECT_EQ(Files(), files);
  shown_.clear();
  page.Save();
  EXPECT_EQ(ReadIniValue("HotKey", "Copy", Ini()), "");
  EXPECT_EQ(ReadIniValue("HotKey", "Del", Ini()), "");
  EXPECT_EQ(ReadIniValue("HotKey", "Move", Ini()), "Ctrl+Alt,77");
  EXPECT_TRUE(Free(MOD_CONTROL | MOD_ALT, 'C'));
}

// Number boxes take digits only and show their range.
TEST_F(InputChecksTest, NumberBoxesTakeDigitsAndShowTheirRange) {
  GeneralPage& page = general();
  for (const Edit* box : {&page.scroll_speed(), &page.form_alpha(), &page.settings_alpha()}) {
    EXPECT_NE(GetWindowLongW(box->hwnd(), GWL_STYLE) & ES_NUMBER, 0);
  }
  for (const wchar_t* range :
       {L"(1～255)", L"(1～255，预设值为250)", L"(1～100，越大越慢，预设值为30)"}) {
    EXPECT_NE(FindWindowExW(page.hwnd(), nullptr, L"Static", range), nullptr) << Narrow(range);
  }
}

// A folder whose path is not there: 否 keeps the page with the path box focused and saves
// nothing, 是 makes the folder and saves; a drive that is not there is refused.
TEST_F(InputChecksTest, MissingFolderIsMadeAfterAskingAndMissingDriveRefused) {
  FolderPage& page = folders();
  const std::string files = Files();
  const std::string target = PathToUtf8(dir_.path()) + "\\新的\\文档";
  Type(page.name_add(), "文档");
  page.hotkey_add().SetText("Ctrl+Alt+K");
  Type(page.path_add(), target);
  answers_ = {IDNO};
  Click(page, L"添加(&A)");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].box, "请确认|文件夹不存在，是否创建？");
  EXPECT_EQ(shown_[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
  EXPECT_EQ(GetFocus(), page.path_add().hwnd());
  EXPECT_EQ(Files(), files);
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(target)));
  shown_.clear();
  Click(page, L"添加(&A)");
  EXPECT_TRUE(std::filesystem::is_directory(PathFromUtf8(target)));
  EXPECT_EQ(page.list().item_count(), 3);

  shown_.clear();
  const std::string now = Files();
  Type(page.name_add(), "远");
  page.hotkey_add().SetText("Ctrl+Alt+R");
  Type(page.path_add(), "Q:\\远");
  Click(page, L"添加(&A)");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].box, "错误|驱动器 Q: 不存在，\n请检查路径。");
  EXPECT_EQ(shown_[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  EXPECT_EQ(Files(), now);
}

// Refusals of the folder page and the auto-sort page: each says why with the warning icon and
// changes no file.
TEST_F(InputChecksTest, RecordPageRefusalsNameTheirReason) {
  const std::string files = Files();
  FolderPage& f = folders();
  struct Case {
    const char* name;
    const char* hotkey;
    const char* path;
    std::string message;
  } folder_cases[] = {
      {"", "Ctrl+Alt+K", "C:\\", "请填写文件夹的名称。"},
      {"新", "", "C:\\", "请在热键框中按下文件夹的热键。"},
      {"新", "Ctrl+Alt+K", "", "请填写路径。"},
      {"新*", "Ctrl+Alt+K", "C:\\", "文件夹名称中不能有“*”，请去掉它。"},
      {"新", "Ctrl+Alt+1", "C:\\", "Ctrl+Alt+1 已经是文件夹“音乐”的热键，\n请换一个。"},
      {"新", "Ctrl+Alt+C", "C:\\", "Ctrl+Alt+C 已经是“复制”的热键，\n请换一个。"},
      {"新", "K", "C:\\", "热键必须包含 Ctrl、Alt 或 Win 键\n（F1～F24 可以单独使用）。"},
  };
  for (const Case& c : folder_cases) {
    shown_.clear();
    Type(f.name_add(), c.name);
    f.hotkey_add().SetText(c.hotkey);
    Type(f.path_add(), c.path);
    Click(f, L"添加(&A)");
    ASSERT_EQ(shown_.size(), 1u) << c.message;
    EXPECT_EQ(shown_[0].box, "错误|" + c.message);
    EXPECT_EQ(shown_[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  }
  // Nothing chosen.
  shown_.clear();
  Click(f, L"修改(&E)");
  Click(f, L"删除(&D)");
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0].box, "错误|请先在列表中选择一个文件夹。");
  EXPECT_EQ(shown_[1].box, "错误|请先在列表中选择一个文件夹。");

  AutoSortPage& r = rules();
  struct RuleCase {
    const char* ext;
    const char* path;
    std::string message;
  } rule_cases[] = {
      {"MP3", "C:\\", "扩展名“.mp3”已经有分类规则，\n它的文件夹是“D:\\音乐\\”。"},
      {"", "C:\\", "请填写扩展名。"},
      {"txt", "", "请填写路径。"},
      {"t*", "C:\\", "扩展名中不能有“*”，请去掉它。"},
  };
  for (const RuleCase& c : rule_cases) {
    shown_.clear();
    Type(r.ext_add(), c.ext);
    Type(r.path_add(), c.path);
    Click(r, L"添加(&A)");
    ASSERT_EQ(shown_.size(), 1u) << c.message;
    EXPECT_EQ(shown_[0].box, "错误|" + c.message);
  }
  shown_.clear();
  Click(r, L"修改(&E)");
  Click(r, L"删除(&D)");
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0].box, "错误|请先在列表中选择一条分类规则。");
  r.hotkey().SetText("Ctrl+Alt+1");
  shown_.clear();
  Click(r, L"设置(&S)");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].box, "错误|Ctrl+Alt+1 已经是文件夹“音乐”的热键，\n请换一个。");
  EXPECT_EQ(Files(), files);
}

// Deleting an entry asks with No as the default and says the disk keeps its files; after the
// delete the boxes are empty.
TEST_F(InputChecksTest, DeleteQuestionsDefaultToNo) {
  const std::string kEntry = "\n只删除这一项设置，磁盘上的文件夹和文件不会被删除。";
  FolderPage& f = folders();
  testing::ClickListItem(f.list(), 2);
  const std::string files = Files();
  answers_ = {IDNO};
  Click(f, L"删除(&D)");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].box, "请确认|确定要删除文件夹“音乐”吗？" + kEntry);
  EXPECT_EQ(shown_[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
  EXPECT_EQ(Files(), files);
  Click(f, L"删除(&D)");
  EXPECT_EQ(ReadBytes(dir_ / kFolderSetFileName), "");

  AutoSortPage& r = rules();
  testing::ClickListItem(r.list(), 3);
  ASSERT_EQ(r.ext().Text(), ".mp3");
  shown_.clear();
  Click(r, L"删除(&D)");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].box, "请确认|确定要删除扩展名“.mp3”的分类规则吗？" + kEntry);
  EXPECT_EQ(shown_[0].flags & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
  EXPECT_EQ(r.list().item_count(), 2);
  EXPECT_EQ(r.ext().Text(), "");
  EXPECT_EQ(r.path().Text(), "");
}

// Name, extension and path boxes stop at their field's bytes in code page 936 while typing.
TEST_F(InputChecksTest, BoxesStopAtTheirFieldWhileTyping) {
  auto type_keys = [](const StdControl& box, const std::wstring& text) {
    SetWindowTextW(box.hwnd(), L"");
    for (wchar_t ch : text) SendMessageW(box.hwnd(), WM_CHAR, ch, 1);
    testing::PumpMessages();
  };
  FolderPage& f = folders();
  type_keys(f.name_add(), std::wstring(25, L'音'));
  EXPECT_EQ(f.name_add().Text(), Narrow(std::wstring(20, L'音')));
  type_keys(f.name_info(), std::wstring(19, L'音') + L"abc");
  EXPECT_EQ(f.name_info().Text(), Narrow(std::wstring(19, L'音') + L"ab"));
  type_keys(f.path_add(), std::wstring(60, L'路'));
  EXPECT_EQ(f.path_add().Text(), Narrow(std::wstring(50, L'路')));
  AutoSortPage& r = rules();
  type_keys(r.ext_add(), L".abcdefghij");
  EXPECT_EQ(r.ext_add().Text(), ".abcdefg");
  type_keys(r.path_add(), std::wstring(120, L'p'));
  EXPECT_EQ(r.path_add().Text(), std::string(100, 'p'));
}

}  // namespace
}  // namespace vantro

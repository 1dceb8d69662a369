// The folder page and the auto-sort page driven through their real controls (text typed into
// the boxes, keys pressed in the capture boxes, buttons clicked, items chosen in the lists), with
// the record files compared byte for byte afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/drop_window_win.h"
#include "controls/item_list_win.h"
#include "base/message_box_win.h"
#include "data/encoding.h"
#include "data/paths.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "data/wide_win.h"
#include "util/data_test_util.h"
#include "settings/auto_sort_page_win.h"
#include "settings/disk_seam_win.h"
#include "settings/folder_page_win.h"
#include "settings/settings_window_win.h"
#include "util/settings_center_test_util.h"
#include "util/win_test_util.h"

namespace vantro {
namespace {

using testing::ReadBytes;

void Pump() {
  testing::PumpMessages();
}

std::string Field(std::string_view text, size_t width) {
  std::string out = Utf8ToGbk(text);
  out.resize(width, '*');
  return out;
}

class SettingsPagesTest : public testing::SettingsCenterTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FolderSetFile(dir_.path()).Append({"音乐", "D:\\音乐\\", "Ctrl+Alt,49"}));
    ASSERT_TRUE(FolderSetFile(dir_.path()).Append({"图片", "D:\\图片\\", "Ctrl+Alt,50"}));
    ASSERT_TRUE(ExtSortFile(dir_.path()).Append({"其他", "Default"}));
    ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".mp3", "D:\\音乐"}));
    // Every drive and folder is there (the folders these tests name are not looked at).
    previous_seam_ =
        SetDiskSeam({[](char) { return true; }, [](const std::string&) { return true; }});
    OpenSettingsCenter();
  }
  void TearDown() override {
    SetDiskSeam(previous_seam_);
    SettingsCenterTest::TearDown();
  }
  DiskSeam previous_seam_;
  FolderPage& folders() { return ShowPage<FolderPage>(SettingsWindow::kFolders); }
  AutoSortPage& rules() { return ShowPage<AutoSortPage>(SettingsWindow::kAutoSort); }
  static void ClickItem(ItemList& list, int item) { testing::ClickListItem(list, item); }
  static void Type(StdControl& box, std::string_view text) {
    SetWindowTextW(box.hwnd(), Widen(text).c_str());
  }
  // Keys pressed in a capture box: modifiers held, the key pressed, all released.
  static void Press(HotKeyBox& box, std::vector<int> modifiers, int key) {
    SetFocus(box.hwnd());
    for (int m : modifiers) SendMessageW(box.hwnd(), WM_KEYDOWN, static_cast<WPARAM>(m), 0);
    BYTE state[256] = {};
    for (int m : modifiers) state[m] = 0x80;
    SetKeyboardState(state);
    SendMessageW(box.hwnd(), WM_KEYDOWN, static_cast<WPARAM>(key), 0);
    SendMessageW(box.hwnd(), WM_KEYUP, static_cast<WPARAM>(key), 0);
    BYTE none[256] = {};
    SetKeyboardState(none);
    for (int m : modifiers) SendMessageW(box.hwnd(), WM_KEYUP, static_cast<WPARAM>(m), 0);
  }
  // The page's button with this caption, clicked.
  static void Click(const Window& page, const wchar_t* caption) {
    HWND button = FindWindowExW(page.hwnd(), nullptr, L"Button", caption);
    ASSERT_NE(button, nullptr) << Narrow(caption);
    SendMessageW(button, BM_CLICK, 0, 0);
    Pump();
  }
  std::string Folders() const { return ReadBytes(dir_ / kFolderSetFileName); }
  std::string Rules() const { return ReadBytes(dir_ / kExtSortFileName); }
};

std::string FolderBytes(std::string_view name, std::string_view path, std::string_view hotkey) {
  return Field(name, 40) + Field(path, 100) + Field(hotkey, 20);
}

TEST_F(SettingsPagesTest, FolderAddEditAndDelete) {
  FolderPage& page = folders();
  ASSERT_EQ(page.list().item_count(), 3);
  ASSERT_EQ(form_->hotkeys().folder_count(), 2);
  // Add: the path gets its "\", the hotkey its stored form; the boxes empty, no message.
  Type(page.name_add(), "文档");
  Press(page.hotkey_add(), {VK_CONTROL, VK_MENU}, 'D');
  EXPECT_EQ(page.hotkey_add().Text(), "Ctrl+Alt+D");
  Type(page.path_add(), "E:\\文档");
  Click(page, L"添加(&A)");
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(Folders(), FolderBytes("音乐", "D:\\音乐\\", "Ctrl+Alt,49") +
                           FolderBytes("图片", "D:\\图片\\", "Ctrl+Alt,50") +
                           FolderBytes("文档", "E:\\文档\\", "Ctrl+Alt,68"));
  EXPECT_EQ(page.name_add().Text(), "");
  EXPECT_EQ(page.list().item_count(), 4);
  EXPECT_EQ(form_->hotkeys().folder_count(), 3);  // its hotkey works at once

  // Choose 图片 and change it.
  ClickItem(page.list(), 3);
  EXPECT_EQ(page.name_info().Text(), "图片");
  EXPECT_EQ(page.hotkey_info().Text(), "Ctrl+Alt+2");
  EXPECT_EQ(page.path_info().Text(), "D:\\图片\\");
  Type(page.name_info(), "照片");
  Type(page.path_info(), "F:\\照片");
  Click(page, L"修改(&E)");
  EXPECT_EQ(asked_, (std::vector<std::string>{"请确认|是否修改你所选择的文件夹？",
                                              "修改文件夹|文件夹已经成功修改。"}));
  EXPECT_EQ(Folders(), FolderBytes("音乐", "D:\\音乐\\", "Ctrl+Alt,49") +
                           FolderBytes("照片", "F:\\照片\\", "Ctrl+Alt,50") +
                           FolderBytes("文档", "E:\\文档\\", "Ctrl+Alt,68"));
  EXPECT_EQ(page.name_info().Text(), "");  // the list was filled again

  // Delete 音乐: the others move up.
  asked_.clear();
  ClickItem(page.list(), 2);
  Click(page, L"删除(&D)");
  EXPECT_EQ(asked_,
            (std::vector<std::string>{"请确认|确定要删除文件夹“音乐”吗？\n"
                                      "只删除这一项设置，磁盘上的文件夹和文件不会被删除。"}));
  EXPECT_EQ(Folders(), FolderBytes("照片", "F:\\照片\\", "Ctrl+Alt,50") +
                           FolderBytes("文档", "E:\\文档\\", "Ctrl+Alt,68"));
  EXPECT_EQ(page.list().item_count(), 3);
}

// Every refusal says why under the title "错误" and leaves both record files as they were.
TEST_F(SettingsPagesTest, FolderRefusalsChangeNothing) {
  struct Case {
    const char* what;
    int item;  // chosen before editing; 0 adds
    std::string name, path;
    bool hotkey;
    int answer;
    size_t messages;  // 1 refusal, or the question answered No
  } cases[] = {
      {"the reserved name", 0, "自动分类", "", false, IDYES, 1},
      {"no hotkey", 0, "新的", "D:\\新的", false, IDYES, 1},
      {"a path of 100 bytes that needs its \\", 0, "长", std::string(100, 'p'), true, IDYES, 1},
      {"an emoji in the name", 0, "音乐\xF0\x9F\x8E\xB5", "D:\\x", true, IDYES, 1},
      {"the reserved name on edit", 2, "自动分类", "D:\\x", true, IDYES, 1},
      {"an edit answered No", 2, "别的", "D:\\x", true, IDNO, 1},
  };
  FolderPage& page = folders();
  const std::string before = Folders();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    asked_.clear();
    answer_ = c.answer;
    if (c.item == 0) {
      Type(page.name_add(), c.name);
      Type(page.path_add(), c.path);
      page.hotkey_add().SetText(c.hotkey ? "Ctrl+Alt+K" : "");
      Click(page, L"添加(&A)");
    } else {
      ClickItem(page.list(), c.item);
      Type(page.name_info(), c.name);
      Type(page.path_info(), c.path);
      Click(page, L"修改(&E)");
    }
    ASSERT_EQ(asked_.size(), c.messages);
    if (c.answer == IDYES) {
      EXPECT_EQ(asked_[0].substr(0, 7), "错误|");
    }
    EXPECT_EQ(Folders(), before);
  }
  // The title item chosen: edit and delete say that no folder is chosen.
  asked_.clear();
  ClickItem(page.list(), 1);
  Click(page, L"修改(&E)");
  Click(page, L"删除(&D)");
  EXPECT_EQ(asked_, (std::vector<std::string>{"错误|请先在列表中选择一个文件夹。",
                                              "错误|请先在列表中选择一个文件夹。"}));
  EXPECT_EQ(Folders(), before);
}

std::string RuleBytes(std::string_view ext, std::string_view path) {
  return Field(ext, 8) + Field(path, 100);
}

TEST_F(SettingsPagesTest, RuleAddEditDeleteAndTheDefault) {
  AutoSortPage& page = rules();
  ASSERT_EQ(page.list().item_count(), 3);
  // Add TXT: stored lower case with its ".".
  Type(page.ext_add(), "TXT");
  Type(page.path_add(), "D:\\文本");
  Click(page, L"添加(&A)");
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(Rules(), RuleBytes("其他", "Default") + RuleBytes(".mp3", "D:\\音乐") +
                         RuleBytes(".txt", "D:\\文本"));
  // Edit item 3 (.mp3) to Doc: a "." in front, the case as typed.
  ClickItem(page.list(), 3);
  EXPECT_EQ(page.ext().Text(), ".mp3");
  Type(page.ext(), "Doc");
  Click(page, L"修改(&E)");
  EXPECT_EQ(page.ext().Text(), ".Doc");
  EXPECT_EQ(asked_, (std::vector<std::string>{"请确认|是否修改你所选择的扩展名分类？",
                                              "修改扩展名分类|扩展名分类已经成功修改。"}));
  EXPECT_EQ(Rules(), RuleBytes("其他", "Default") + RuleBytes(".Doc", "D:\\音乐") +
                         RuleBytes(".txt", "D:\\文本"));
  // The default rule: "Default" shows as the folder 其他 in the program folder, and a save of
  // that path stores "Default" again.
  asked_.clear();
  ClickItem(page.list(), 2);
  EXPECT_EQ(page.ext().Text(), "其他");
  EXPECT_TRUE(page.ext().ReadOnly());
  EXPECT_EQ(page.path().Text(), PathToUtf8(dir_.path() / L"其他") + "\\");
  Click(page, L"修改(&E)");
  EXPECT_EQ(asked_, (std::vector<std::string>{"请确认|是否修改你所选择的扩展名分类？"}));
  EXPECT_EQ(Rules().substr(0, 108), RuleBytes("其他", "Default"));
  // Another path is stored as typed.
  asked_.clear();
  Type(page.path(), "\\\\");
  Click(page, L"修改(&E)");
  EXPECT_EQ(Rules().substr(0, 108), RuleBytes("其他", "\\\\"));
  // Delete item 4 (.txt); the title and the default cannot go.
  asked_.clear();
  ClickItem(page.list(), 4);
  Click(page, L"删除(&D)");
  EXPECT_EQ(page.list().item_count(), 3);
  ClickItem(page.list(), 2);
  Click(page, L"删除(&D)");
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[1], "错误|“其他”是默认的分类，\n它不能删除，只能修改路径。");
  EXPECT_EQ(Rules(), RuleBytes("其他", "\\\\") + RuleBytes(".Doc", "D:\\音乐"));
}

TEST_F(SettingsPagesTest, FirstRuleInAnEmptyFileDoesNotBecomeTheDefault) {
  testing::WriteBytes(dir_ / kExtSortFileName, "");
  AutoSortPage& page = rules();
  ASSERT_EQ(page.list().item_count(), 1);
  Type(page.ext_add(), ".Mp3");
  Type(page.path_add(), "D:\\音乐");
  Click(page, L"添加(&A)");
  EXPECT_EQ(Rules(), RuleBytes("其他", "Default") + RuleBytes(".mp3", "D:\\音乐"));
  EXPECT_EQ(page.list().item_count(), 3);
}

TEST_F(SettingsPagesTest, AutoSortHotKeyIsStoredFromTheKeysPressed) {
  AutoSortPage& page = rules();
  page.hotkey().SetText("");
  Click(page, L"设置(&S)");
  EXPECT_EQ(asked_, (std::vector<std::string>{"错误|请先在输入框中按下要设置的热键。"}));
  asked_.clear();
  Press(page.hotkey(), {VK_SHIFT, VK_MENU}, 'Z');
  Click(page, L"设置(&S)");
  EXPECT_EQ(asked_, (std::vector<std::string>{"热键设置|自动分类的热键已设置成功。"}));
  EXPECT_EQ(ReadIniValue("HotKey", "AutoSort", dir_ / kSettingsFileName), "Alt+Shift,90");
  // It works at once: the drop window holds the new combination.
  const bool free = RegisterHotKey(nullptr, 0x7100, MOD_ALT | MOD_SHIFT, 'Z') != FALSE;
  if (free) UnregisterHotKey(nullptr, 0x7100);
  EXPECT_FALSE(free);
}

// Keys typed into a text box one character at a time, as the keyboard delivers them.
void TypeKeys(const StdControl& box, std::string_view text) {
  for (wchar_t ch : Widen(text)) SendMessageW(box.hwnd(), WM_CHAR, ch, 1);
}

TEST_F(SettingsPagesTest, RuleTesterAnswersAtEveryChangeFromTheStoredRules) {
  AutoSortPage& page = rules();
  const std::string drive = PathToUtf8(dir_.path()).substr(0, 2);
  const std::string other = PathToUtf8(dir_.path() / L"其他") + "\\";  // the default, "Default"
  EXPECT_EQ(page.tester_label().Text(), "试一试(&T)：");
  EXPECT_EQ(page.tester_answer().Text(), "");

  // Text set at once, and text typed key by key: the answer follows every change.
  Type(page.tester(), "C:\\下载\\song.MP3");
  EXPECT_EQ(page.tester_answer().Text(), "→ .mp3  D:\\音乐");
  page.tester().SetText("");
  EXPECT_EQ(page.tester_answer().Text(), "");
  TypeKeys(page.tester(), "a.mp");
  EXPECT_EQ(page.tester().Text(), "a.mp");
  EXPECT_EQ(page.tester_answer().Text(), "→ 其他（默认）  " + other);
  TypeKeys(page.tester(), "3");
  EXPECT_EQ(page.tester_answer().Text(), "→ .mp3  D:\\音乐");
  SendMessageW(page.tester().hwnd(), WM_CHAR, VK_BACK, 1);
  TypeKeys(page.tester(), "文档");
  EXPECT_EQ(page.tester_answer().Text(), "→ 其他（默认）  " + other);

  // A rule added on the page counts at once.
  Type(page.ext_add(), ".MP文档");
  Type(page.path_add(), "\\\\文档 & 其他");
  Click(page, L"添加(&A)");
  ASSERT_EQ(page.list().item_count(), 4);
  EXPECT_EQ(page.tester_answer().Text(), "→ .mp文档  " + drive + "\\文档 & 其他\\");

  // So does a new folder for the default rule, which keeps the list as it is.
  Type(page.tester(), "noext");
  ClickItem(page.list(), 2);
  Type(page.path(), "F:\\Other");
  Click(page, L"修改(&E)");
  EXPECT_EQ(page.tester_answer().Text(), "→ 其他（默认）  f:\\other");

  // Rules changed elsewhere are read again when the page is filled again.
  testing::WriteBytes(dir_ / kExtSortFileName, RuleBytes("其他", "") + RuleBytes(".txt", "T:\\"));
  Type(page.tester(), ".hidden");
  EXPECT_EQ(page.tester_answer().Text(), "→ 其他（默认）  f:\\other");
  ClickPage(SettingsWindow::kAutoSort);
  EXPECT_EQ(page.tester_answer().Text(), "→ 其他（默认）  路径为空，不能分类");
  Type(page.tester(), "x.TXT");
  EXPECT_EQ(page.tester_answer().Text(), "→ .txt  T:\\");
  testing::WriteBytes(dir_ / kExtSortFileName, "");
  ClickPage(SettingsWindow::kAutoSort);
  EXPECT_EQ(page.tester_answer().Text(), "→ 没有分类规则，不能分类");
}

TEST_F(SettingsPagesTest, RuleTesterIsReachedByTabAndAltT) {
  AutoSortPage& page = rules();
  HWND list = page.list().list_view();
  EXPECT_EQ(GetNextDlgTabItem(page.hwnd(), list, FALSE), page.tester().hwnd());
  // Alt+T in the settings center moves the focus into the box.
  Type(page.tester(), "a.mp3");
  SetFocus(list);
  MSG alt_t{list, WM_SYSCHAR, 't', static_cast<LPARAM>(1u << 29)};
  EXPECT_TRUE(IsDialogMessageW(form_->settings()->hwnd(), &alt_t));
  EXPECT_EQ(GetFocus(), page.tester().hwnd());
  // Its text chosen, so that typing replaces it.
  DWORD from = 1, to = 0;
  SendMessageW(page.tester().hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
               reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 5u);
}

// The label, the box and the answer lie inside the page, clear of every other control, and show
// their texts whole, at 100 % and 150 %.
TEST_F(SettingsPagesTest, RuleTesterFitsThePage) {
  AutoSortPage& page = rules();
  const Scale shown = form_->settings()->scale();
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    const Scale scale(dpi);
    const ScaledRect panel = scale.PxRect(0, 0, 385, 281);
    SetWindowPos(page.hwnd(), nullptr, 0, 0, panel.width(), panel.height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    page.Layout(scale);
    RECT client{};
    GetClientRect(page.hwnd(), &client);
    const HWND ours[] = {page.tester_label().hwnd(), page.tester().hwnd(),
                         page.tester_answer().hwnd()};
    auto place = [&](HWND control) {
      RECT r{};
      GetWindowRect(control, &r);
      MapWindowPoints(nullptr, page.hwnd(), reinterpret_cast<POINT*>(&r), 2);
      return r;
    };
    for (HWND control : ours) {
      const RECT r = place(control);
      RECT inside{};
      IntersectRect(&inside, &r, &client);
      EXPECT_TRUE(EqualRect(&inside, &r)) << GetDlgCtrlID(control);
      for (HWND other = GetWindow(page.hwnd(), GW_CHILD); other != nullptr;
           other = GetWindow(other, GW_HWNDNEXT)) {
        if (other == control) continue;
        const RECT o = place(other);
        RECT common{};
        EXPECT_FALSE(IntersectRect(&common, &r, &o)) << GetDlgCtrlID(other);
      }
    }
    // A usual answer in two lines at most, the label on one.
    HDC dc = GetDC(page.hwnd());
    const auto font =
        reinterpret_cast<HFONT>(SendMessageW(page.tester_answer().hwnd(), WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font);
    struct Text {
      HWND control;
      const wchar_t* text;
      UINT format;
    } texts[] = {
        {page.tester_label().hwnd(), L"试一试(&T)：", DT_SINGLELINE},
        {page.tester_answer().hwnd(), L"→ 其他（默认）  D:\\其他\\下载的文件\\",
         DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX},
        {page.tester_answer().hwnd(), L"→ .docx  路径为空，不能分类",
         DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX},
    };
    for (const Text& t : texts) {
      SCOPED_TRACE(Narrow(t.text));
      const RECT box = place(t.control);
      RECT need{0, 0, box.right - box.left, 0};
      DrawTextW(dc, t.text, -1, &need, t.format | DT_CALCRECT);
      EXPECT_LE(need.right, box.right - box.left);
      EXPECT_LE(need.bottom, box.bottom - box.top);
      if (t.control == page.tester_answer().hwnd()) {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        EXPECT_LE(need.bottom, 2 * tm.tmHeight);
      }
    }
    SelectObject(dc, old);
    ReleaseDC(page.hwnd(), dc);
  }
  const ScaledRect panel = shown.PxRect(0, 0, 385, 281);
  SetWindowPos(page.hwnd(), nullptr, 0, 0, panel.width(), panel.height(),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  page.Layout(shown);
}

}  // namespace
}  // namespace vantro

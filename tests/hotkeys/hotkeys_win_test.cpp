// The drop window's system-wide hotkeys and its exit, on a real window: which combinations are
// registered under which identifiers, what a pressed hotkey changes, that released hotkeys
// change nothing, and what exit writes to the settings file.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/drop_window_win.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "util/data_test_util.h"
#include "hotkeys/hotkeys_win.h"
#include "util/win_test_util.h"

namespace vantro {
namespace {

// What a hotkey text registers: modifier flags and key.
struct Combo {
  UINT mods;
  UINT vk;
};

constexpr char kAutoSort[] = "自动分类";

const FolderRecord kFolders[] = {
    {"图片", "D:\\图片", "Ctrl+Alt,49"},
    {"音乐", "\\音乐\\流行", ""},         // no hotkey: identifier 6 is given out all the same
    {"文档", "D:\\文档", "120"},          // F9 alone
    {"重复", "D:\\重复", "Ctrl+Alt,49"},  // same as record 1: refused
};

bool Pump() {
  return testing::PumpMessages();
}

// Whether another window could take the combination now (it is free), leaving it free again.
bool ComboIsFree(Combo c) {
  HWND probe =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  const bool free = RegisterHotKey(probe, 0xB000, c.mods, c.vk) != FALSE;
  if (free) UnregisterHotKey(probe, 0xB000);
  DestroyWindow(probe);
  return free;
}

class HotKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto ini = dir_ / kSettingsFileName;
    WriteIniValue("HotKey", "Copy", "Ctrl+Alt,67", ini);
    WriteIniValue("HotKey", "Move", "Ctrl+Alt+Shift,77", ini);
    WriteIniValue("HotKey", "Del", "Ctrl+Shift,68", ini);
    WriteIniValue("HotKey", "AutoSort", "Shift+Alt,65", ini);
    WriteIniValue("User", "Operation", "copy", ini);  // not a stored word: no operation
    WriteIniValue("User", "FolderID", "3", ini);
    WriteIniValue("Setting", "AlwaysOnTop", "0", ini);
    for (const FolderRecord& r : kFolders) ASSERT_TRUE(FolderSetFile(dir_.path()).Append(r));
    form_ = std::make_unique<DropWindow>(dir_.path());
    ASSERT_TRUE(form_->Start());
    Pump();
  }
  void TearDown() override {
    form_.reset();
    Pump();  // the window's end posts WM_QUIT; it must not reach the next test
  }

  void Press(int id) {
    PostMessageW(form_->hwnd(), WM_HOTKEY, static_cast<WPARAM>(id), 0);
    Pump();
  }
  std::string Stored(const char* section, const char* key) const {
    return ReadIniValue(section, key, dir_ / kSettingsFileName);
  }

  testing::TempFolder dir_;
  std::unique_ptr<DropWindow> form_;
};

const std::vector<Combo> kRegisteredCombos = {
    {MOD_CONTROL | MOD_ALT, 'C'},   {MOD_CONTROL | MOD_ALT | MOD_SHIFT, 'M'},
    {MOD_CONTROL | MOD_SHIFT, 'D'}, {MOD_ALT | MOD_SHIFT, 'A'},
    {MOD_CONTROL | MOD_ALT, '1'},   {0, VK_F9},
};

TEST_F(HotKeysTest, RegistersEachTextUnderItsIdentifier) {
  EXPECT_EQ(form_->hotkeys().folder_count(), 4);
  struct Case {
    int id;
    Combo combo;
    bool registered;
  };
  const Case kCases[] = {
      {1, {MOD_CONTROL | MOD_ALT, 'C'}, true},
      {2, {MOD_CONTROL | MOD_ALT | MOD_SHIFT, 'M'}, true},
      {3, {MOD_CONTROL | MOD_SHIFT, 'D'}, true},
      {4, {MOD_ALT | MOD_SHIFT, 'A'}, true},
      {FolderHotKeyId(1), {MOD_CONTROL | MOD_ALT, '1'}, true},
      {FolderHotKeyId(3), {0, VK_F9}, true},
      {FolderHotKeyId(4), {MOD_CONTROL | MOD_ALT, '1'}, false},  // folder 1 holds it
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("identifier " + std::to_string(c.id));
    if (!c.registered) {
      EXPECT_FALSE(UnregisterHotKey(form_->hwnd(), c.id));
      continue;
    }
    EXPECT_FALSE(ComboIsFree(c.combo));
    // Taking the identifier away frees exactly that combination.
    EXPECT_TRUE(UnregisterHotKey(form_->hwnd(), c.id));
    EXPECT_TRUE(ComboIsFree(c.combo));
  }
}

TEST_F(HotKeysTest, PressedHotKeyChangesOperationOrTarget) {
  ASSERT_EQ(form_->state().current_folder_id(), 3);
  ASSERT_EQ(form_->state().operation(), Operation::kNone);
  struct Case {
    int id;
    Operation operation;
    int folder_id;
    const char* caption;
    const char* path;
  };
  // One after the other: each row starts from the state the row before left.
  const Case kCases[] = {
      {1, Operation::kCopy, 3, "文档", "D:\\文档"},
      {2, Operation::kMove, 3, "文档", "D:\\文档"},
      {3, Operation::kDelete, 3, "文档", "D:\\文档"},
      {FolderHotKeyId(2), Operation::kDelete, 2, "音乐", "\\音乐\\流行"},
      {4, Operation::kDelete, 0, kAutoSort, "\\音乐\\流行"},  // the path stays
      {FolderHotKeyId(1), Operation::kDelete, 1, "图片", "D:\\图片"},
      {1, Operation::kCopy, 1, "图片", "D:\\图片"},
      {FolderHotKeyId(4), Operation::kCopy, 4, "重复", "D:\\重复"},
      {FolderHotKeyId(5), Operation::kCopy, 0, kAutoSort, "D:\\重复"},  // no record 5
      {-2, Operation::kCopy, 0, kAutoSort, "D:\\重复"},  // the system's own identifier
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("identifier " + std::to_string(c.id));
    Press(c.id);
    EXPECT_EQ(form_->state().operation(), c.operation);
    EXPECT_EQ(form_->state().current_folder_id(), c.folder_id);
    EXPECT_EQ(form_->state().caption(), c.caption);
    EXPECT_EQ(form_->state().current_folder_path(), c.path);
  }
}

TEST_F(HotKeysTest, FolderHotKeyReadsItsRecordAfresh) {
  ASSERT_TRUE(FolderSetFile(dir_.path()).Write(1, {"新图片", "E:\\新图片", "Ctrl+Alt,49"}));
  Press(FolderHotKeyId(1));
  EXPECT_EQ(form_->state().current_folder_id(), 1);
  EXPECT_EQ(form_->state().caption(), "新图片");
  EXPECT_EQ(form_->state().current_folder_path(), "E:\\新图片");

  // Record 4 deleted after start-up: its hotkey selects auto sort, not an empty path.
  ASSERT_TRUE(FolderSetFile(dir_.path()).Delete(4));
  Press(FolderHotKeyId(4));
  EXPECT_EQ(form_->state().current_folder_id(), 0);
  EXPECT_EQ(form_->state().caption(), kAutoSort);
  EXPECT_EQ(form_->state().current_folder_path(), "E:\\新图片");
}

TEST_F(HotKeysTest, ReleaseFreesEveryCombinationAndStopsActing) {
  form_->ReleaseHotKeys();
  for (const Combo& c : kRegisteredCombos) {
    SCOPED_TRACE("key " + std::to_string(c.vk));
    EXPECT_TRUE(ComboIsFree(c));
  }
  // Released: a WM_HOTKEY reaching the window changes nothing.
  Press(1);
  Press(FolderHotKeyId(1));
  EXPECT_EQ(form_->state().operation(), Operation::kNone);
  EXPECT_EQ(form_->state().current_folder_id(), 3);
  // Releasing again (the settings center's quit after exit's) changes nothing either.
  form_->ReleaseHotKeys();
  Press(2);
  EXPECT_EQ(form_->state().operation(), Operation::kNone);
}

// The registry on its own: which bindings the system refused, and that an empty text, or one the
// program would not write, is none.
TEST(HotKeyRegistryTest, ReportsTheBindingsThatClash) {
  HWND window =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  HWND other =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_TRUE(RegisterHotKey(other, 1, MOD_CONTROL | MOD_ALT, 'Q'));  // another program's
  {
    HotKeys keys;
    keys.Attach(window);
    const std::vector<int> clashes = keys.Register({{1, "Ctrl+Alt,81"},  // taken
                                                    {2, "Ctrl+Alt,87"},  // free
                                                    {3, ""},             // none
                                                    {4, "27,27,65"},     // neither Esc nor A
                                                    {5, "ctrl,88"},      // not X alone
                                                    {6, "Ctrl+Alt,87"},  // taken by 2
                                                    {7, "Ctrl,107"}});   // the keypad plus
    EXPECT_EQ(clashes, (std::vector<int>{1, 6}));
    EXPECT_EQ(keys.ids(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(keys.active());
    EXPECT_FALSE(ComboIsFree({MOD_CONTROL | MOD_ALT, 'W'}));
    EXPECT_FALSE(ComboIsFree({MOD_CONTROL, VK_ADD}));
    for (const Combo c :
         {Combo{0, VK_ESCAPE}, Combo{0, 'A'}, Combo{0, 'X'}, Combo{MOD_CONTROL, 'X'}}) {
      EXPECT_TRUE(ComboIsFree(c)) << c.vk;
    }
    // Registering an identifier again replaces what it held.
    EXPECT_TRUE(keys.Register({{2, "Ctrl+Alt,69"}}).empty());
    EXPECT_TRUE(ComboIsFree({MOD_CONTROL | MOD_ALT, 'W'}));
    keys.ReleaseAll();
    EXPECT_FALSE(keys.active());
    EXPECT_TRUE(ComboIsFree({MOD_CONTROL | MOD_ALT, 'E'}));
  }
  UnregisterHotKey(other, 1);
  DestroyWindow(other);
  DestroyWindow(window);
}

TEST_F(HotKeysTest, ExitStoresPlaceOperationAndFolderAndEnds) {
  struct Case {
    std::vector<int> pressed;
    int x, y;  // pixels
    const char* operation;
    const char* folder_id;
  };
  const Case kCases[] = {
      {{}, 200, 100, "copy", "3"},  // no current operation: the stored word stays
      {{1, FolderHotKeyId(2)}, 0, 0, "Copy", "2"},
      {{3, 4}, 96, 48, "Del", "0"},
      {{2, FolderHotKeyId(3)}, 288, 480, "Move", "3"},
  };
  int dpi_x = 96, dpi_y = 96;
  {
    HDC screen = GetDC(nullptr);
    dpi_x = GetDeviceCaps(screen, LOGPIXELSX);
    dpi_y = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  for (const Case& c : kCases) {
    SCOPED_TRACE("operation " + std::string(c.operation));
    if (form_ == nullptr) {
      form_ = std::make_unique<DropWindow>(dir_.path());
      ASSERT_TRUE(form_->Start());
    }
    for (int id : c.pressed) Press(id);
    SetWindowPos(form_->hwnd(), nullptr, c.x, c.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    const HWND window = form_->hwnd();
    form_->Exit();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(Pump()) << "the message loop is told to end";
    EXPECT_TRUE(ComboIsFree({MOD_CONTROL | MOD_ALT, 'C'}));
    EXPECT_EQ(Stored("Setting", "Top"), std::to_string(c.y * 1440 / dpi_y));
    EXPECT_EQ(Stored("Setting", "Left"), std::to_string(c.x * 1440 / dpi_x));
    EXPECT_EQ(Stored("User", "Operation"), c.operation);
    EXPECT_EQ(Stored("User", "FolderID"), c.folder_id);
    form_.reset();
  }
}

}  // namespace
}  // namespace vantro

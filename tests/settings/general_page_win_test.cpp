// The general page and the picture page driven through their real controls, with the settings
// file read back key by key and the running drop window looked at afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/drop_window_win.h"
#include "base/message_box_win.h"
#include "data/settings_file.h"
#include "data/wide_win.h"
#include "util/data_test_util.h"
#include "settings/disk_seam_win.h"
#include "settings/general_page_win.h"
#include "settings/general_rules.h"
#include "settings/picture_page_win.h"
#include "settings/settings_window_win.h"
#include "util/win_test_util.h"
#include "util/picture_test_util.h"
#include "util/settings_center_test_util.h"

namespace vantro {
namespace {

using testing::ReadBytes;

// Drains pending messages, so that clicks and posted messages have their effect before anything is
// checked.
void Pump() {
  testing::PumpMessages();
}

// Section and key of each value the tests read back; Values returns them in this order, and the
// values vectors of the cases follow it.
const char* const kKeys[][2] = {
    {"Setting", "WindowAlphaView"},
    {"Setting", "AlwaysOnTop"},
    {"Setting", "ScrollSpeed"},
    {"Setting", "FormTouming"},
    {"Setting", "FrmSettingTouMing"},
    {"User", "ViewFreeSpaceDrive"},
    {"HotKey", "Copy"},
    {"HotKey", "Move"},
    {"HotKey", "Del"},
};

// Fixture built on SettingsCenterTest: replaces the disk seam, seeds the settings file, fills the
// picture folder and opens the settings center, restoring the previous seam when the test ends.
class PagesTest : public testing::SettingsCenterTest {
 protected:
  void SetUp() override {
    // Every drive is there; folders are the disk's.
    previous_seam_ = SetDiskSeam({[](char) { return true; }, nullptr});
    Seed();
    // Every file holds the same 10 x 6 grey BMP whatever its extension; the extension alone
    // decides which names the picture page lists.
    for (const char* name : {"a.gif", "B.GIF", "c.Bmp", "e.jpg", "d.JPEG", "f.png", "g.ico",
                             "h.txt", "\xF0\x9F\x98\x80.gif"}) {
      const auto file = dir_ / (std::string("Skin/MainPicture/") + name);
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << testing::SolidBmp(RGB(0x80, 0x80, 0x80), 10, 6);
    }
    // A directory with a picture extension, which the page must not list as a file.
    std::filesystem::create_directories(dir_ / "Skin/MainPicture/x.gif");
    OpenSettingsCenter();
  }
  // Rewrites all nine keys to fixed start values; start.at throws for a key that is not in the
  // map, so kKeys and this map must name the same keys.
  void Seed() {
    const std::map<std::string, std::string> start = {
        {"WindowAlphaView", "0"}, {"AlwaysOnTop", "1"},         {"ScrollSpeed", "45"},
        {"FormTouming", "100"},   {"FrmSettingTouMing", "200"}, {"ViewFreeSpaceDrive", "D:\\"},
        {"Copy", "Ctrl+Alt,67"},  {"Move", "Ctrl+Alt,77"},      {"Del", "Ctrl+Alt,68"},
    };
    for (const auto& k : kKeys) ASSERT_TRUE(WriteIniValue(k[0], k[1], start.at(k[1]), Ini()));
  }
  void TearDown() override {
    SetDiskSeam(previous_seam_);
    SettingsCenterTest::TearDown();
  }
  std::filesystem::path Ini() const { return dir_ / kSettingsFileName; }
  std::vector<std::string> Values() const {
    std::vector<std::string> out;
    for (const auto& k : kKeys) out.push_back(ReadIniValue(k[0], k[1], Ini()));
    return out;
  }
  // Each accessor shows its page in the settings window and returns the page object.
  GeneralPage& general() { return ShowPage<GeneralPage>(SettingsWindow::kGeneral); }
  PicturePage& picture() { return ShowPage<PicturePage>(SettingsWindow::kPicture); }
  static void Click(HWND control) {
    SendMessageW(control, BM_CLICK, 0, 0);
    Pump();
  }
  // A left click on a check box's square, pressed and released there.
  static void ClickBox(HWND box) {
    // Pressed and released at the same client point, inside the box's square, so the control sees
    // a complete click.
    SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    Pump();
  }
  void Save(GeneralPage& page) {
    // The button is found by its caption, accelerator included, so the caption must match exactly
    // or no button is clicked.
    Click(FindWindowExW(page.hwnd(), nullptr, L"Button", L"确定修改(&O)"));
  }
  // A click on list item `index`, as the user makes it.
  static void ClickItem(TextList& list, int index) {
    RECT r{};
    // The item's rectangle gives the point to click; the click lands at its centre, as a user's
    // would.
    ASSERT_NE(SendMessageW(list.hwnd(), LB_GETITEMRECT, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(&r)),
              LB_ERR);
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list.hwnd(), WM_LBUTTONUP, 0, at);
    Pump();
  }
  // Returns -1 when the drop window is not layered, -2 when its attributes cannot be read, -3 when
  // it is layered without alpha, and otherwise the alpha from 0 to 255.
  int DropAlpha() const {
    if ((GetWindowLongW(form_->hwnd(), GWL_EXSTYLE) & WS_EX_LAYERED) == 0) return -1;
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!GetLayeredWindowAttributes(form_->hwnd(), nullptr, &alpha, &flags)) return -2;
    return (flags & LWA_ALPHA) != 0 ? alpha : -3;
  }

 private:
  DiskSeam previous_seam_;
};

using GeneralPageTest = PagesTest;
using PicturePageTest = PagesTest;

// Each recorded message is a title, a bar, then the text, as the fixture stores them in asked_.
const std::string kAsk = "请确认|是否确定修改你的设置？";
const std::string kSaved = "修改设置|设置已成功修改，已经生效。";
const std::string kSpeedRange = "错误|滚动速度的范围是1～100";
const std::string kAlphaRange = "错误|透明度的范围是1～255";

// The seeded "Ctrl+Alt,67" is shown as "Ctrl+Alt+C": the stored form is modifiers, a comma and a
// key code, and 67 is the C key.
TEST_F(GeneralPageTest, OpensWithTheStoredValues) {
  GeneralPage& page = general();
  EXPECT_EQ(page.on_top().Value(), 1);
  EXPECT_EQ(page.alpha_view().Value(), 0);
  EXPECT_EQ(page.scroll_speed().Text(), "45");
  EXPECT_EQ(page.form_alpha().Text(), "100");
  EXPECT_EQ(page.settings_alpha().Text(), "200");
  EXPECT_EQ(SendMessageW(page.chosen_drive().hwnd(), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(page.drive().Text(), "D:\\");
  EXPECT_EQ(page.copy_hotkey().Text(), "Ctrl+Alt+C");
  EXPECT_EQ(page.delete_hotkey().Text(), "Ctrl+Alt+D");
}

// Traced cases: "Ctrl+Shift+F1" is stored as "Ctrl+Shift,112"; a speed of 0 or of text is refused
// with the speed message and nothing is written; with a valid speed, a form value of 256 is
// refused with the opacity message, so speed is checked first; "12abc" and " 200x" store 12 and
// 200 and the speed box is rewritten to 12; the default drive stores "default" and empties the
// drive box; emptying the copy box makes the question name the hotkey to be removed.
TEST_F(GeneralPageTest, WritesTheKeysOfThePage) {
  struct Case {
    const char* name;
    bool alpha_view, on_top;
    const char *speed, *form, *own;
    bool default_drive;
    const char *drive, *copy;
    std::vector<std::string> values;  // in the order of kKeys
    std::vector<std::string> asked;
    const char* speed_box_after;
    const char* drive_box_after;
  } cases[] = {
      {"valid",
       true,
       false,
       "30",
       "192",
       "250",
       false,
       "E:\\",
       "Ctrl+Shift+F1",
       {"1", "0", "30", "192", "250", "E:\\", "Ctrl+Shift,112", "Ctrl+Alt,77", "Ctrl+Alt,68"},
       {kAsk, kSaved},
       "30",
       "E:\\"},
      {"edges",
       false,
       true,
       "1",
       "255",
       "1",
       false,
       "d:",
       "",
       {"0", "1", "1", "255", "1", "d:", "", "Ctrl+Alt,77", "Ctrl+Alt,68"},
       {"请确认|以下热键将被删除：复制。\n是否确定修改你的设置？", kSaved},
       "1",
       "d:"},
      {"out of range",
       false,
       true,
       "0",
       "256",
       "0",
       false,
       "D:\\",
       "Ctrl+Alt+C",
       {"0", "1", "45", "100", "200", "D:\\", "Ctrl+Alt,67", "Ctrl+Alt,77", "Ctrl+Alt,68"},
       {kSpeedRange},
       "0",
       "D:\\"},
      {"design text",
       false,
       true,
       "速度",
       "abc",
       "",
       false,
       "D:\\",
       "Ctrl+Alt+C",
       {"0", "1", "45", "100", "200", "D:\\", "Ctrl+Alt,67", "Ctrl+Alt,77", "Ctrl+Alt,68"},
       {kSpeedRange},
       "速度",
       "D:\\"},
      {"a translucency out of range",
       false,
       true,
       "30",
       "256",
       "0",
       false,
       "D:\\",
       "Ctrl+Alt+C",
       {"0", "1", "45", "100", "200", "D:\\", "Ctrl+Alt,67", "Ctrl+Alt,77", "Ctrl+Alt,68"},
       {kAlphaRange},
       "30",
       "D:\\"},
      {"12abc",
       false,
       true,
       "12abc",
       " 200x",
       "250",
       false,
       "D:\\",
       "Ctrl+Alt+C",
       {"0", "1", "12", "200", "250", "D:\\", "Ctrl+Alt,67", "Ctrl+Alt,77", "Ctrl+Alt,68"},
       {kAsk, kSaved},
       "12",
       "D:\\"},
      {"default drive",
       false,
       true,
       "45",
       "100",
       "200",
       true,
       "F:\\",
       "Ctrl+Alt+C",
       {"0", "1", "45", "100", "200", "default", "Ctrl+Alt,67", "Ctrl+Alt,77", "Ctrl+Alt,68"},
       {kAsk, kSaved},
       "45",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reseeded for every case, because a case that saves changes the file the next case would
    // start from.
    Seed();
    GeneralPage& page = general();
    asked_.clear();
    page.alpha_view().SetValue(c.alpha_view ? 1 : 0);
    page.on_top().SetValue(c.on_top ? 1 : 0);
    page.scroll_speed().SetText(c.speed);
    page.form_alpha().SetText(c.form);
    page.settings_alpha().SetText(c.own);
    Click(c.default_drive ? page.default_drive().hwnd() : page.chosen_drive().hwnd());
    page.drive().SetText(c.drive);
    page.copy_hotkey().SetText(c.copy);
    Save(page);
    EXPECT_EQ(Values(), c.values);
    EXPECT_EQ(asked_, c.asked);
    EXPECT_EQ(page.scroll_speed().Text(), c.speed_box_after);
    EXPECT_EQ(page.drive().Text(), c.drive_box_after);
  }
}

// The fixture answers No to the question, so the file must stay the same byte for byte and only
// the question is recorded.
TEST_F(GeneralPageTest, NoToTheQuestionWritesNothing) {
  answer_ = IDNO;
  GeneralPage& page = general();
  page.scroll_speed().SetText("77");
  page.alpha_view().SetValue(1);
  const std::string before = ReadBytes(Ini());
  Save(page);
  EXPECT_EQ(ReadBytes(Ini()), before);
  EXPECT_EQ(asked_, std::vector<std::string>{kAsk});
}

// The settings file is made read-only, so the write fails; the second message must be the error,
// not the saved message.
TEST_F(GeneralPageTest, ReadOnlySettingsFileIsNotReportedAsSaved) {
  GeneralPage& page = general();
  page.scroll_speed().SetText("77");
  const std::string before = ReadBytes(Ini());
  ASSERT_TRUE(SetFileAttributesW(Ini().c_str(), FILE_ATTRIBUTE_READONLY));
  Save(page);
  // The attribute is restored straight after the save, before any check can end the test.
  SetFileAttributesW(Ini().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadBytes(Ini()), before);
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[1], "错误|" + GeneralNotSavedMessage().text);
}

TEST_F(GeneralPageTest, LookActsOnTheRunningDropWindowAtOnce) {
  // Seeded with WindowAlphaView 0 and AlwaysOnTop 1: not layered, and topmost.
  EXPECT_EQ(DropAlpha(), -1);
  EXPECT_NE(GetWindowLongW(form_->hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  GeneralPage& page = general();
  page.alpha_view().SetValue(1);
  page.form_alpha().SetText("128");
  page.on_top().SetValue(0);
  Save(page);
  EXPECT_EQ(DropAlpha(), 128);
  EXPECT_EQ(GetWindowLongW(form_->hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  // "64abc" is saved while alpha view is off, so the window stops being layered; turning alpha
  // view back on then gives 64, the number at the start of the text.
  page.form_alpha().SetText("64abc");
  page.alpha_view().SetValue(0);
  Save(page);
  EXPECT_EQ(DropAlpha(), -1);
  page.alpha_view().SetValue(1);
  Save(page);
  EXPECT_EQ(DropAlpha(), 64);
  // Topmost again, through the same function. (Wine does not make an owner topmost while a
  // window it owns is open and not topmost, so the settings center is left first.)
  page.on_top().SetValue(1);
  Save(page);
  // The settings center is closed through its exit button before ApplyLook is called directly on
  // the drop window.
  SendMessageW(form_->settings()->exit_button(), BM_CLICK, 0, 0);
  Pump();
  form_->ApplyLook();
  EXPECT_NE(GetWindowLongW(form_->hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_EQ(DropAlpha(), 64);
}

// Another window holds Ctrl+Alt+K, so the new copy hotkey is refused while the new move hotkey is
// taken; a failed registration below shows that the drop window still holds that combination.
TEST_F(GeneralPageTest, ClashingHotKeyIsReportedAndTheOldOneKept) {
  HWND other =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(RegisterHotKey(other, 70, MOD_CONTROL | MOD_ALT, 'K'));
  GeneralPage& page = general();
  page.copy_hotkey().SetText("Ctrl+Alt+K");  // held by the other window
  page.move_hotkey().SetText("Ctrl+Alt+N");  // free
  Save(page);
  EXPECT_EQ(asked_,
            (std::vector<std::string>{
                kAsk, kSaved,
                "热键设置|以下热键已被其他程序占用，仍使用原来的热键：\n复制：Ctrl+Alt+K"}));
  // Copy still answers to its old combination, move to its new one, and the old move is free.
  EXPECT_FALSE(RegisterHotKey(other, 71, MOD_CONTROL | MOD_ALT, 'C'));
  EXPECT_FALSE(RegisterHotKey(other, 72, MOD_CONTROL | MOD_ALT, 'N'));
  // Succeeding here shows that the old move combination was released; identifiers 70 and 73 are
  // the only ones this window holds, so only they are unregistered.
  EXPECT_TRUE(RegisterHotKey(other, 73, MOD_CONTROL | MOD_ALT, 'M'));
  // What is stored is what is in use: the old copy, the new move; the box shows the old copy.
  EXPECT_EQ(ReadIniValue("HotKey", "Copy", Ini()), "Ctrl+Alt,67");
  EXPECT_EQ(ReadIniValue("HotKey", "Move", Ini()), "Ctrl+Alt,78");
  EXPECT_EQ(page.copy_hotkey().Text(), "Ctrl+Alt+C");
  for (int id : {70, 73}) UnregisterHotKey(other, id);
  DestroyWindow(other);
}

// A stored keypad plus shows with its key name, stays through the key-up of the Tab that brings
// the focus to its box, is saved back as it was stored and stays registered.
TEST_F(GeneralPageTest, StoredKeypadPlusSurvivesASave) {
  // Key code 107 is the keypad plus, shown as "NUM +".
  ASSERT_TRUE(WriteIniValue("HotKey", "Copy", "Ctrl,107", Ini()));
  ASSERT_TRUE(WriteIniValue("HotKey", "Move", "Alt,107", Ini()));
  GeneralPage& page = general();
  EXPECT_EQ(page.copy_hotkey().Text(), "Ctrl+NUM +");
  EXPECT_EQ(page.move_hotkey().Text(), "Alt+NUM +");
  // A Tab key-up, as if the focus had come to the box by Tab; the box must not take it as a new
  // hotkey.
  SendMessageW(page.copy_hotkey().hwnd(), WM_KEYUP, VK_TAB, 0xC00F0001);
  Pump();
  EXPECT_EQ(page.copy_hotkey().Text(), "Ctrl+NUM +");
  Save(page);
  EXPECT_EQ(asked_, (std::vector<std::string>{kAsk, kSaved}));
  EXPECT_EQ(ReadIniValue("HotKey", "Copy", Ini()), "Ctrl,107");
  EXPECT_EQ(ReadIniValue("HotKey", "Move", Ini()), "Alt,107");
  HWND other =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  // Both registrations fail because the drop window still holds both keypad plus combinations
  // after the save.
  EXPECT_FALSE(RegisterHotKey(other, 85, MOD_CONTROL, VK_ADD));  // the drop window's
  EXPECT_FALSE(RegisterHotKey(other, 86, MOD_ALT, VK_ADD));
  DestroyWindow(other);
}

// The undo hotkey, off as shipped: an empty box; set, it is stored under its own key, the drop
// window holds it at once, and a clash names it.
TEST_F(GeneralPageTest, UndoHotKeyBox) {
  GeneralPage& page = general();
  EXPECT_EQ(page.undo_hotkey().Text(), "");
  page.undo_hotkey().SetText("Ctrl+Alt+U");
  Save(page);
  // Ctrl+Alt+U is stored as "Ctrl+Alt,85", 85 being the U key, under its own Undo key.
  EXPECT_EQ(ReadIniValue("HotKey", "Undo", Ini()), "Ctrl+Alt,85");
  EXPECT_EQ(asked_, (std::vector<std::string>{kAsk, kSaved}));
  HWND other =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(RegisterHotKey(other, 80, MOD_CONTROL | MOD_ALT, 'U'));  // the drop window's
  ASSERT_TRUE(RegisterHotKey(other, 81, MOD_CONTROL | MOD_ALT, 'J'));
  asked_.clear();
  page.undo_hotkey().SetText("Ctrl+Alt+J");
  Save(page);
  EXPECT_EQ(asked_,
            (std::vector<std::string>{
                kAsk, kSaved,
                "热键设置|以下热键已被其他程序占用，仍使用原来的热键：\n撤销：Ctrl+Alt+J"}));
  // The refused undo hotkey leaves the stored value and the box at the old combination.
  EXPECT_EQ(ReadIniValue("HotKey", "Undo", Ini()), "Ctrl+Alt,85");
  EXPECT_EQ(page.undo_hotkey().Text(), "Ctrl+Alt+U");
  // The other window is let go before the undo box is emptied; the same variable is reused below
  // for a fresh window.
  UnregisterHotKey(other, 81);
  DestroyWindow(other);
  // Emptied: off again, and the combination free.
  page.undo_hotkey().SetText("");
  Save(page);
  EXPECT_EQ(ReadIniValue("HotKey", "Undo", Ini()), "");
  // Registering succeeds only if emptying the box made the drop window release Ctrl+Alt+U.
  EXPECT_TRUE(RegisterHotKey(other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1,
                                                     nullptr, nullptr, nullptr, nullptr),
                             82, MOD_CONTROL | MOD_ALT, 'U'));
  UnregisterHotKey(other, 82);
  DestroyWindow(other);
}

// Clicking the box shows the kUsbText message and the box goes back to unchecked.
TEST_F(GeneralPageTest, UsbBoxSpringsBack) {
  GeneralPage& page = general();
  ClickBox(page.usb().hwnd());
  EXPECT_EQ(page.usb().Value(), 0);
  EXPECT_EQ(asked_, std::vector<std::string>{"对不起|" + std::string(kUsbText)});
}

// A stored 0, an empty value, text or 300 leave the settings center fully opaque, while "90abc"
// gives 90 from its leading number.
TEST_F(GeneralPageTest, SettingsCenterOpacityNeverInvisible) {
  struct Case {
    const char* stored;
    int alpha;  // -1: not layered, fully opaque
  } cases[] = {{"250", 250}, {"0", -1}, {"", -1}, {"abc", -1}, {"300", -1}, {"90abc", 90}};
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteIniValue("Setting", "FrmSettingTouMing", c.stored, Ini()));
    general();
    HWND w = form_->settings()->hwnd();
    int alpha = -1;
    if ((GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_LAYERED) != 0) {
      BYTE a = 0;
      DWORD flags = 0;
      alpha = GetLayeredWindowAttributes(w, nullptr, &a, &flags) && (flags & LWA_ALPHA) ? a : -2;
    }
    EXPECT_EQ(alpha, c.alpha) << c.stored;
  }
}

TEST_F(GeneralPageTest, CreditsLineScrolls) {
  GeneralPage& page = general();
  const float before = page.credits_left_twips();
  // The credits line moves left, so its left edge in twips falls; PumpUntil keeps pumping until it
  // has moved by more than 20 twips.
  EXPECT_TRUE(testing::PumpUntil([&] { return page.credits_left_twips() < before - 20; }))
      << "still at " << page.credits_left_twips() << " twips, from " << before;
}

// Only gif, bmp, jpg and jpeg names are listed, png, ico and txt are not, and e.jpg follows
// d.JPEG, so the list is sorted without regard to case.
TEST_F(PicturePageTest, ListsOnlyPictureFiles) {
  PicturePage& page = picture();
  EXPECT_EQ(page.file_names(), (std::vector<std::string>{"a.gif", "B.GIF", "c.Bmp", "d.JPEG",
                                                         "e.jpg", "\xF0\x9F\x98\x80.gif"}));
  EXPECT_EQ(page.files().Count(), 6);
}

TEST_F(PicturePageTest, ApplyShowsThePictureAtOnceAndStoresIt) {
  PicturePage& page = picture();
  const int before = form_->picture().picture_width();
  ASSERT_NE(before, 10);
  // In the sorted list item 2 is c.Bmp.
  ClickItem(page.files(), 2);  // c.Bmp, a 10 x 6 picture
  EXPECT_EQ(page.preview().picture_width(), 10);
  EXPECT_EQ(form_->picture().picture_width(), before);  // a click only previews
  EXPECT_EQ(ReadIniValue("User", "Picture", Ini()), "");
  Click(FindWindowExW(page.hwnd(), nullptr, L"Button", L"应用图片(&C)"));
  EXPECT_EQ(form_->picture().picture_width(), 10);
  EXPECT_EQ(form_->picture().picture_height(), 6);
  // After applying, the drop window's picture animates, is transparent and is not stretched.
  EXPECT_TRUE(form_->picture().animate());
  EXPECT_TRUE(form_->picture().transparent());
  EXPECT_FALSE(form_->picture().stretch());
  EXPECT_EQ(ReadIniValue("User", "Picture", Ini()), "c.Bmp");
  EXPECT_EQ(asked_, std::vector<std::string>{"设置图片|图片已成功设置。"});
}

// No picture chosen yet, or a file that cannot be read: the preview shows the built-in picture,
// as the drop window does then, never nothing.
TEST_F(PicturePageTest, PreviewOfNoPictureOrAnUnreadableOneIsTheBuiltInPicture) {
  // The built-in picture has more than one frame, so matching frame counts tell it apart from the
  // single-frame c.Bmp.
  PicturePage& page = picture();  // the settings file names no picture
  const int built_in = form_->picture().frame_count();
  ASSERT_GT(built_in, 1);
  EXPECT_EQ(page.preview().frame_count(), built_in);
  EXPECT_EQ(page.preview().picture_width(), form_->picture().picture_width());
  ClickItem(page.files(), 2);  // c.Bmp
  EXPECT_EQ(page.preview().frame_count(), 1);
  // a.gif turned into something else since the list was filled.
  std::ofstream(dir_ / "Skin/MainPicture/a.gif", std::ios::binary | std::ios::trunc)
      << "not a picture";
  ClickItem(page.files(), 0);
  EXPECT_EQ(page.preview().frame_count(), built_in);
}

TEST_F(PicturePageTest, RefusalsChangeNothing) {
  struct Case {
    int item;  // -1: none selected
    const char* message;
  } cases[] = {{-1, "错误|请先在列表中选择一个图片文件。"},
               {5, "错误|这个图片文件的名称中有系统无法保存的字符，请先给文件改名。"}};
  for (const auto& c : cases) {
    PicturePage& page = picture();
    asked_.clear();
    if (c.item >= 0) ClickItem(page.files(), c.item);
    const std::string before = ReadBytes(Ini());
    const int width = form_->picture().picture_width();
    // Apply is called directly; neither refusal may write the file or change the drop window's
    // picture.
    page.Apply();
    EXPECT_EQ(ReadBytes(Ini()), before) << c.message;
    EXPECT_EQ(form_->picture().picture_width(), width) << c.message;
    EXPECT_EQ(asked_, std::vector<std::string>{c.message});
  }
}

}  // namespace
}  // namespace vantro

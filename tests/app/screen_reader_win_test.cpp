// The drop window and the settings center as a screen reader reads them: the drop window's five
// parts and the names it announces when the operation or the folder changes; the page buttons
// with the pressed one selected, reached by Tab and pressed by Space and Enter.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/drop_window_accessible_win.h"
#include "app/drop_window_win.h"
#include "base/dpi_win.h"
#include "base/handles_win.h"
#include "base/high_contrast_win.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "data/wide_win.h"
#include "settings/general_page_win.h"
#include "util/picture_test_util.h"
#include "util/reader_test_util.h"
#include "util/settings_center_test_util.h"

namespace vantro {
namespace {

using testing::ReadClient;
using testing::WinEventRecorder;

class ReaderOfWindowsTest : public testing::SettingsCenterTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    WriteIniValue("User", "FolderID", "1", dir_ / kSettingsFileName);
    WriteIniValue("User", "Operation", "Move", dir_ / kSettingsFileName);
    ASSERT_TRUE(FolderSetFile(dir_.path()).Append({"音乐", "D:\\音乐\\", "Ctrl+Alt,49"}));
    OpenSettingsCenter();
  }
  void TearDown() override {
    SettingsCenterTest::TearDown();
    CoUninitialize();
  }
};

TEST_F(ReaderOfWindowsTest, DropWindowReadsItsPartsAndAnnouncesNames) {
  const auto read = ReadClient(form_->hwnd());
  ASSERT_TRUE(read.found);
  struct Expected {
    std::wstring name;
    long role;
  };
  const Expected kParts[] = {{L"移动", ROLE_SYSTEM_STATICTEXT},
                             {L"音乐", ROLE_SYSTEM_LINK},
                             {Widen(form_->free_space_text()), ROLE_SYSTEM_STATICTEXT},
                             {L"主菜单", ROLE_SYSTEM_PUSHBUTTON},
                             {L"退出", ROLE_SYSTEM_PUSHBUTTON}};
  ASSERT_EQ(read.children.size(), std::size(kParts));
  for (size_t i = 0; i < std::size(kParts); ++i) {
    EXPECT_EQ(read.children[i].name, kParts[i].name) << i;
    EXPECT_EQ(read.children[i].role, kParts[i].role) << i;
  }
  EXPECT_EQ(read.children[1].action, L"打开");
  // The places are the window's own: the operation label's box on the screen.
  RECT label = form_->OperationLabelRect();
  MapWindowPoints(form_->hwnd(), nullptr, reinterpret_cast<POINT*>(&label), 2);
  EXPECT_TRUE(EqualRect(&label, &read.children[0].screen));

  WinEventRecorder events(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE);
  form_->state().SetOperation(Operation::kCopy);
  form_->state().SetCaption("自动分类");
  testing::PumpMessages();
  EXPECT_EQ(WinEventRecorder::ChildrenOf(EVENT_OBJECT_NAMECHANGE, form_->hwnd()),
            (std::vector<LONG>{DropWindowReader::kOperation, DropWindowReader::kFolder}));
  const auto after = ReadClient(form_->hwnd());
  ASSERT_EQ(after.children.size(), std::size(kParts));
  EXPECT_EQ(after.children[0].name, L"复制");
  EXPECT_EQ(after.children[1].name, L"自动分类");
}

TEST_F(ReaderOfWindowsTest, PageButtonsReadSelectedAndTakeTabSpaceAndEnter) {
  SettingsWindow& settings = *form_->settings();
  const auto selected = [&](SettingsWindow::Page page) {
    const auto read = ReadClient(settings.page_button(page));
    EXPECT_EQ(read.self.role, ROLE_SYSTEM_PUSHBUTTON);
    return (read.self.state & STATE_SYSTEM_SELECTED) != 0;
  };
  EXPECT_EQ(ReadClient(settings.page_button(SettingsWindow::kFolders)).self.name, L"文件夹设置");
  EXPECT_TRUE(selected(SettingsWindow::kGeneral));
  EXPECT_FALSE(selected(SettingsWindow::kFolders));

  // The keys as the message loop hands them to the dialog keyboard (SendInput reaches no window
  // of this test program): Tab from the first page button goes on to the next, Space presses it.
  const auto key = [](HWND to, WPARAM vk) {
    MSG down{to, WM_KEYDOWN, vk, 0};
    if (!Window::TranslateDialogKeys(down)) SendMessageW(to, WM_KEYDOWN, vk, 0);
    MSG up{to, WM_KEYUP, vk, 0};
    if (!Window::TranslateDialogKeys(up)) SendMessageW(to, WM_KEYUP, vk, 0);
    testing::PumpMessages();
  };
  const HWND general = settings.page_button(SettingsWindow::kGeneral);
  const HWND folders = settings.page_button(SettingsWindow::kFolders);
  SetFocus(general);
  key(general, VK_TAB);
  ASSERT_EQ(GetFocus(), folders);
  key(folders, VK_SPACE);
  EXPECT_EQ(settings.page(), SettingsWindow::kFolders);
  EXPECT_TRUE(selected(SettingsWindow::kFolders));
  EXPECT_FALSE(selected(SettingsWindow::kGeneral));
  // Enter presses the one with the focus as well.
  const HWND auto_sort = settings.page_button(SettingsWindow::kAutoSort);
  SetFocus(auto_sort);
  key(auto_sort, VK_RETURN);
  EXPECT_EQ(settings.page(), SettingsWindow::kAutoSort);
}

// High contrast switched on and off while the settings center is open: the header band, the
// button column, the pressed page button, the general page's check boxes and its credits card
// take the system's colours and give them back, at once. With VANTRO_SHOT_DIR set, the window in
// high contrast with the focus on a page button is saved as settings-hc-<dpi>.bmp, for a person to
// look at.
TEST_F(ReaderOfWindowsTest, TheSettingsCenterTakesTheSystemColoursInHighContrast) {
  SettingsWindow& settings = *form_->settings();
  const HWND pressed = settings.page_button(SettingsWindow::kGeneral);
  ASSERT_EQ(settings.page(), SettingsWindow::kGeneral);
  // Places on the screen, in the window's design pixels: a spot of the header band with no
  // text, a spot of the column below its buttons, and a spot of the pressed button's face
  // beside its caption.
  const double f = WindowDpi(settings.hwnd()) / 96.0;
  const auto on_screen = [&](HWND hwnd, int x, int y) {
    POINT p{static_cast<LONG>(x * f), static_cast<LONG>(y * f)};
    ClientToScreen(hwnd, &p);
    return p;
  };
  RECT button{};
  GetClientRect(pressed, &button);
  const POINT header = on_screen(settings.hwnd(), 8, 42);
  const POINT column = on_screen(settings.hwnd(), 6, 340);
  const POINT face = on_screen(pressed, 7, static_cast<int>(button.bottom / f / 2));
  // The first check box of the page: a spot inside its box's frame (away from the tick) and one
  // on the frame; a spot inside the credits card's frame.
  auto& page = *static_cast<GeneralPage*>(settings.page_panel(SettingsWindow::kGeneral));
  const HWND check = page.alpha_view().hwnd();
  RECT check_client{};
  GetClientRect(check, &check_client);
  const int box_top = static_cast<int>((check_client.bottom - std::lround(13 * f)) / 2 / f);
  const POINT check_inside = on_screen(check, 2, box_top + 2);
  const POINT check_frame = on_screen(check, 0, box_top + 6);
  const RECT card = page.CreditsBox();
  POINT card_inside{card.left + 3, card.top + 3};
  ClientToScreen(page.hwnd(), &card_inside);
  const auto colour = [](POINT p) {
    WindowDc screen(nullptr);
    return GetPixel(screen.get(), p.x, p.y);
  };
  const auto switch_to = [&](std::optional<bool> on) {
    SetHighContrastForTest(on);
    SendMessageW(settings.hwnd(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    testing::PumpMessages();
  };
  const COLORREF window = GetSysColor(COLOR_WINDOW), highlight = GetSysColor(COLOR_HIGHLIGHT);

  // The pointer away from the window: a check box under it would be drawn hot.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  switch_to(false);
  const COLORREF header_before = colour(header), face_before = colour(face),
                 card_before = colour(card_inside);
  EXPECT_NE(header_before, window);
  EXPECT_NE(face_before, highlight);
  EXPECT_NE(card_before, window);

  switch_to(true);
  EXPECT_EQ(colour(header), window);
  EXPECT_EQ(colour(column), window);
  EXPECT_EQ(colour(face), highlight);
  EXPECT_EQ(colour(check_inside), window);
  EXPECT_EQ(colour(check_frame), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(colour(card_inside), window);
  if (const char* dir = std::getenv("VANTRO_SHOT_DIR")) {
    SetFocus(settings.page_button(SettingsWindow::kFolders));
    testing::PumpMessages();
    const std::string path =
        std::string(dir) + "\\settings-hc-" + std::to_string(WindowDpi(settings.hwnd())) + ".bmp";
    EXPECT_TRUE(testing::SaveWindowBmp(settings.hwnd(), path)) << path;
  }

  switch_to(std::nullopt);
  EXPECT_EQ(colour(header), header_before);
  EXPECT_EQ(colour(face), face_before);
  EXPECT_EQ(colour(card_inside), card_before);
}

}  // namespace
}  // namespace vantro

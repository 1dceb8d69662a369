// The settings center as a window: opened from the drop window it disables it, shows one page
// at a time with its button pressed, and every way of leaving enables the drop window again;
// folder changes act at once and leaving asks nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/drop_window_win.h"
#include "base/message_box_win.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "util/data_test_util.h"
#include "settings/settings_window_win.h"
#include "util/settings_center_test_util.h"
#include "util/win_test_util.h"

namespace vantro {
namespace {

void Pump() {
  testing::PumpMessages();
}

// Answers every message box with `answer` and keeps what was asked.
class Answers {
 public:
  explicit Answers(int answer) {
    previous_ = SetMessageResponder(
        [this, answer](HWND, std::string_view text, std::string_view title, UINT) {
          asked.push_back(std::string(title) + "|" + std::string(text));
          return answer;
        });
  }
  ~Answers() { SetMessageResponder(previous_); }
  std::vector<std::string> asked;

 private:
  MessageResponder previous_;
};

class SettingsWindowTest : public testing::SettingsCenterTest {
 protected:
  void SetUp() override {
    WriteIniValue("User", "FolderID", "1", dir_ / kSettingsFileName);
    WriteIniValue("User", "Operation", "Move", dir_ / kSettingsFileName);
    ASSERT_TRUE(FolderSetFile(dir_.path()).Append({"音乐", "D:\\音乐\\", "Ctrl+Alt,49"}));
    // Each test answers the messages it expects (Answers).
    OpenSettingsCenter(/*answer=*/false);
  }
  SettingsWindow& settings() { return *form_->settings(); }
  bool SettingsOpen() { return form_->settings() != nullptr && settings().hwnd() != nullptr; }
};

TEST_F(SettingsWindowTest, OpensOnTheGeneralPageWithTheDropWindowDisabled) {
  EXPECT_FALSE(IsWindowEnabled(form_->hwnd()));
  EXPECT_TRUE(IsWindowVisible(settings().hwnd()));
  EXPECT_EQ(settings().page(), SettingsWindow::kGeneral);
  // 485 x 358 at 96 DPI, scaled like the drop window.
  RECT r{};
  GetWindowRect(settings().hwnd(), &r);
  EXPECT_EQ(r.right - r.left, settings().scale().Tw(7275));
  EXPECT_EQ(r.bottom - r.top, settings().scale().Tw(5370));
  // Hotkeys still reach the drop window.
  PostMessageW(form_->hwnd(), WM_HOTKEY, 1, 0);
  Pump();
  EXPECT_EQ(form_->state().operation(), Operation::kCopy);
}

TEST_F(SettingsWindowTest, PageButtonsShowTheirPageAndTheHint) {
  const SettingsWindow::Page pages[] = {SettingsWindow::kFolders,  SettingsWindow::kAutoSort,
                                        SettingsWindow::kPicture,  SettingsWindow::kWatch,
                                        SettingsWindow::kAutoSort, SettingsWindow::kGeneral};
  for (SettingsWindow::Page page : pages) {
    SendMessageW(settings().page_button(page), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(settings().page(), page);
    for (int i = 0; i < SettingsWindow::kPageCount; ++i) {
      const auto p = static_cast<SettingsWindow::Page>(i);
      EXPECT_EQ(IsWindowVisible(settings().page_panel(p)->hwnd()) != FALSE, p == page) << i;
    }
  }
  EXPECT_EQ(settings().hint(), "你可以在常规设定里设置软件的一些操作热键和软件的一些杂项。");
}

// Every way out runs the same steps: the drop window is enabled again and keeps its folder.
TEST_F(SettingsWindowTest, EveryWayOutEnablesTheDropWindow) {
  struct Way {
    const char* what;
    void (*leave)(SettingsWindow&);
  } ways[] = {
      {"the leave button",
       [](SettingsWindow& s) { SendMessageW(s.exit_button(), BM_CLICK, 0, 0); }},
      {"Esc", [](SettingsWindow& s) { SendMessageW(s.hwnd(), WM_COMMAND, IDCANCEL, 0); }},
      {"Alt+F4", [](SettingsWindow& s) { SendMessageW(s.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    if (!SettingsOpen()) {
      form_->OpenSettings();
      Pump();
    }
    ASSERT_FALSE(IsWindowEnabled(form_->hwnd()));
    Answers answers(IDNO);
    way.leave(settings());
    Pump();
    EXPECT_TRUE(IsWindowEnabled(form_->hwnd()));
    EXPECT_EQ(form_->settings(), nullptr);
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(form_->state().current_folder_id(), 1);
  }
}

// Folder changes act at once: the current folder stays while a record of its name and path is
// there, wherever it moved; its hotkeys are registered again; leaving asks nothing.
TEST_F(SettingsWindowTest, FolderChangesActAtOnceAndLeavingAsksNothing) {
  Answers none(IDYES);
  ASSERT_EQ(form_->state().caption(), "音乐");
  ASSERT_EQ(form_->hotkeys().folder_count(), 1);
  // A folder added in front of it: 音乐 is record 2 now, and both hotkeys work.
  const FolderRecord music{"音乐", "D:\\音乐\\", "Ctrl+Alt,49"};
  ASSERT_TRUE(FolderSetFile(dir_.path()).Write(1, {"图片", "D:\\图片\\", "Ctrl+Alt,50"}));
  ASSERT_TRUE(FolderSetFile(dir_.path()).Append(music));
  settings().FoldersChanged();
  EXPECT_EQ(form_->state().current_folder_id(), 2);
  EXPECT_EQ(form_->state().caption(), "音乐");
  EXPECT_EQ(form_->hotkeys().folder_count(), 2);
  // Its path changed: no longer the folder the user chose; auto sort.
  ASSERT_TRUE(FolderSetFile(dir_.path()).Write(2, {"音乐", "E:\\音乐\\", "Ctrl+Alt,49"}));
  settings().FoldersChanged();
  EXPECT_EQ(form_->state().current_folder_id(), 0);
  EXPECT_EQ(form_->state().caption(), "自动分类");

  settings().Leave();
  Pump();
  EXPECT_TRUE(none.asked.empty());
  EXPECT_EQ(form_->settings(), nullptr);
  EXPECT_TRUE(IsWindow(form_->hwnd()));
  EXPECT_TRUE(IsWindowEnabled(form_->hwnd()));
}

}  // namespace
}  // namespace vantro

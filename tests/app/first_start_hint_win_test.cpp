// The first start's note on a real window: it shows beside the drop window while no folder is
// set, is recorded in the settings file, goes by itself, and does not come back.
#include "app/first_start_hint_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "app/first_start_hint.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "data/wide_win.h"
#include "util/data_test_util.h"
#include "util/win_test_util.h"

namespace vantro {
namespace {

class FirstStartHintWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    anchor_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 300, 200, 120, 136, nullptr,
                              nullptr, nullptr, nullptr);
    ASSERT_NE(anchor_, nullptr);
  }
  void TearDown() override {
    DestroyWindow(anchor_);
    testing::PumpMessages();
  }
  std::string HintShown() const {
    return ReadIniValue(kHintShownSection, kHintShownKey, dir_.path() / kSettingsFileName);
  }

  testing::TempFolder dir_;
  HWND anchor_ = nullptr;
};

TEST_F(FirstStartHintWinTest, ShowsOnceBesideTheWindowAndGoesByItself) {
  {
    FirstStartHint hint;
    ASSERT_TRUE(hint.ShowIfDue(anchor_, Scale(96), dir_.path()));
    EXPECT_TRUE(hint.visible());
    EXPECT_EQ(hint.text(), Widen(kFirstStartHintText));
    RECT note{}, beside{};
    GetWindowRect(hint.hwnd(), &note);
    GetWindowRect(anchor_, &beside);
    EXPECT_TRUE(note.left >= beside.right || note.right <= beside.left);
    EXPECT_EQ(HintShown(), "1");
    // Gone once its time is up (waited for three times as long at the most).
    const DWORD start = GetTickCount();
    while (hint.visible() && GetTickCount() - start < 3 * kFirstStartHintMs) {
      testing::PumpFor(50);
    }
    EXPECT_FALSE(hint.visible());
  }
  FirstStartHint again;
  EXPECT_FALSE(again.ShowIfDue(anchor_, Scale(96), dir_.path()));
  EXPECT_EQ(again.hwnd(), nullptr);
}

TEST_F(FirstStartHintWinTest, NotShownWhereAFolderIsSet) {
  ASSERT_TRUE(FolderSetFile(dir_.path()).Append({"音乐", "D:\\音乐\\", "Ctrl+Alt,49"}));
  FirstStartHint hint;
  EXPECT_FALSE(hint.ShowIfDue(anchor_, Scale(96), dir_.path()));
  EXPECT_EQ(hint.hwnd(), nullptr);
  EXPECT_EQ(HintShown(), "");
}

}  // namespace
}  // namespace vantro

// Start-up of the drop window on a real window: what it takes from the settings and record
// files (current folder, operation), and how it places, shapes, layers and stacks the window.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/drop_window_win.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "data_test_util.h"

namespace vantro {
namespace {

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) continue;
    DispatchMessageW(&msg);
  }
}

int Dpi(int index) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, index);
  ReleaseDC(nullptr, screen);
  return dpi;
}

class DropWindowStartTest : public ::testing::Test {
 protected:
  // Starts a drop window from a program folder holding these settings and three folders.
  void Start(const std::map<std::string, std::string>& settings, const char* outline = nullptr) {
    const auto ini = dir_ / kSettingsFileName;
    for (const auto& [where, value] : settings) {
      const size_t dot = where.find('.');
      ASSERT_TRUE(WriteIniValue(where.substr(0, dot), where.substr(dot + 1), value, ini));
    }
    const FolderRecord folders[] = {{"一号", "D:\\一\\", "Ctrl+Alt,49"},
                                    {"二*号", "\\二\\", "Ctrl+Alt,50"},
                                    {"三号", "D:\\三\\", "Ctrl+Alt,51"}};
    for (const FolderRecord& r : folders) ASSERT_TRUE(AppendFolderRecord(dir_.path(), r));
    if (outline != nullptr) {
      std::filesystem::create_directories(dir_ / "Skin");
      testing::WriteBytes(dir_ / "Skin" / "shape.pfm", outline);
    }
    form_ = std::make_unique<DropWindow>(dir_.path());
    ASSERT_TRUE(form_->Start());
    Pump();  // the rest of start-up runs as the window's first message
  }
  void TearDown() override {
    if (form_) form_->ReleaseHotKeys();
    form_.reset();
    Pump();
  }
  LONG ExStyle() const { return GetWindowLongW(form_->hwnd(), GWL_EXSTYLE); }

  testing::TempFolder dir_;
  std::unique_ptr<DropWindow> form_;
};

TEST_F(DropWindowStartTest, FolderOperationPlaceOutlineTranslucencyAndTopmost) {
  Start({{"Setting.Left", "3000"},
         {"Setting.Top", "1500"},
         {"Setting.AlwaysOnTop", "1"},
         {"Setting.WindowAlphaView", "1"},
         {"Setting.FormTouming", "192"},
         {"User.FolderID", "2"},
         {"User.Operation", "enCopy"},
         {"Skin.SkinFile", "shape.pfm"}},
        "4\r\n0\r\n0\r\n100\r\n0\r\n100\r\n100\r\n0\r\n100\r\n");
  // Record 2, its "*" fill and the "*" typed into the name removed; the path as stored.
  EXPECT_EQ(form_->current_folder_id(), 2);
  EXPECT_EQ(form_->caption(), "二号");
  EXPECT_EQ(form_->current_folder_path(), "\\二\\");
  EXPECT_EQ(form_->operation(), Operation::kCopy);

  RECT r{};
  GetWindowRect(form_->hwnd(), &r);
  EXPECT_EQ(r.left, TwipsToPixels(3000, Dpi(LOGPIXELSX)));
  EXPECT_EQ(r.top, TwipsToPixels(1500, Dpi(LOGPIXELSY)));
  EXPECT_EQ(r.right - r.left, 100);
  EXPECT_EQ(r.bottom - r.top, 100);
  RECT box{};
  ASSERT_EQ(GetWindowRgnBox(form_->hwnd(), &box), SIMPLEREGION);
  EXPECT_EQ(box.right - box.left, 100);

  ASSERT_TRUE(ExStyle() & WS_EX_LAYERED);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(form_->hwnd(), nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 192);
  EXPECT_TRUE(flags & LWA_ALPHA);
  EXPECT_TRUE(ExStyle() & WS_EX_TOPMOST);
  EXPECT_TRUE(IsWindowVisible(form_->hwnd()));
  EXPECT_TRUE(ExStyle() & WS_EX_TOOLWINDOW);  // no taskbar button
}

TEST_F(DropWindowStartTest, BadValuesFallBackToAUsableWindow) {
  Start({{"Setting.Left", "3000"},
         {"Setting.Top", "1500"},
         {"Setting.AlwaysOnTop", "0"},
         {"Setting.WindowAlphaView", "1"},
         {"Setting.FormTouming", "300"},
         {"User.FolderID", "7"},
         {"User.Operation", "copy"},
         {"Skin.SkinFile", "missing.pfm"}});
  // No record 7: auto sort. "copy" is no stored word: no operation.
  EXPECT_EQ(form_->current_folder_id(), 0);
  EXPECT_EQ(form_->caption(), "自动分类");
  EXPECT_EQ(form_->current_folder_path(), "");
  EXPECT_EQ(form_->operation(), Operation::kNone);
  // An opacity out of range keeps the window opaque; no outline keeps the design size.
  EXPECT_FALSE(ExStyle() & WS_EX_LAYERED);
  RECT r{};
  GetWindowRect(form_->hwnd(), &r);
  EXPECT_EQ(r.right - r.left, TwipsToPixels(1800, Dpi(LOGPIXELSX)));
  RECT box{};
  EXPECT_EQ(GetWindowRgnBox(form_->hwnd(), &box), ERROR);
  EXPECT_FALSE(ExStyle() & WS_EX_TOPMOST);
  EXPECT_TRUE(IsWindowVisible(form_->hwnd()));
}

}  // namespace
}  // namespace vantro

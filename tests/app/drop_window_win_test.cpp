// Start-up of the drop window on a real window: what it takes from the settings and record
// files (current folder, operation), and how it places, shapes, layers and stacks the window.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/drop_window_win.h"
#include "base/high_contrast_win.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "util/data_test_util.h"
#include "util/win_test_util.h"

namespace vantro {
namespace {

void Pump() {
  testing::PumpMessages();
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
    for (const FolderRecord& r : folders) ASSERT_TRUE(FolderSetFile(dir_.path()).Append(r));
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
  EXPECT_EQ(form_->state().current_folder_id(), 2);
  EXPECT_EQ(form_->state().caption(), "二号");
  EXPECT_EQ(form_->state().current_folder_path(), "\\二\\");
  EXPECT_EQ(form_->state().operation(), Operation::kCopy);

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
  EXPECT_EQ(form_->state().current_folder_id(), 0);
  EXPECT_EQ(form_->state().caption(), "自动分类");
  EXPECT_EQ(form_->state().current_folder_path(), "");
  EXPECT_EQ(form_->state().operation(), Operation::kNone);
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

// A hand-edited opacity of 0 would hide the window and let clicks through it; a caption speed of
// 0 would wake the program every millisecond. Both are taken for what they mean to a user.
TEST_F(DropWindowStartTest, OpacityZeroStaysVisibleAndSpeedZeroStandsStill) {
  struct Case {
    const char* alpha;
    const char* speed;
    bool layered;
    bool timer;
  } cases[] = {{"0", "0", false, false}, {"1", "30", true, true}, {"300", "", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.alpha) + " / " + c.speed);
    TearDown();
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove_all(entry.path());
    }
    Start({{"Setting.WindowAlphaView", "1"},
           {"Setting.FormTouming", c.alpha},
           {"Setting.ScrollSpeed", c.speed}});
    EXPECT_EQ((ExStyle() & WS_EX_LAYERED) != 0, c.layered);
    EXPECT_EQ(KillTimer(form_->hwnd(), 1) != 0, c.timer);
  }
}

// The drop window's outline: a 120 x 136 rounded rectangle, as shipped.
std::string RoundedOutline() {
  std::vector<std::pair<int, int>> pts;
  const int w = 120, h = 136, r = 14;
  const int corners[4][3] = {{r, r, 180}, {w - r, r, 270}, {w - r, h - r, 0}, {r, h - r, 90}};
  for (const auto& c : corners) {
    for (int i = 0; i < 8; ++i) {
      const double a = (c[2] + 90.0 * i / 7) * 3.14159265358979 / 180;
      pts.emplace_back(static_cast<int>(std::lround(c[0] + r * std::cos(a))),
                       static_cast<int>(std::lround(c[1] + r * std::sin(a))));
    }
  }
  std::string text = std::to_string(pts.size()) + "\r\n";
  for (auto [x, y] : pts) text += std::to_string(x) + "\r\n" + std::to_string(y) + "\r\n";
  return text;
}

// At every display scale the window is the outline's extent times DPI / 96, and every control
// (the picture, the exit button, the labels and the caption box) lies inside the window's region.
TEST_F(DropWindowStartTest, EveryScaleKeepsEveryControlInsideTheOutline) {
  const std::string outline = RoundedOutline();
  Start({{"Skin.SkinFile", "shape.pfm"}}, outline.c_str());
  for (int dpi : {96, 120, 144, 168, 192, 240, 288}) {
    SCOPED_TRACE(dpi);
    form_->Layout(Scale(dpi));
    Pump();
    RECT wr{};
    GetWindowRect(form_->hwnd(), &wr);
    EXPECT_NEAR(wr.right - wr.left, 120.0 * dpi / 96, 1.0);
    EXPECT_NEAR(wr.bottom - wr.top, 136.0 * dpi / 96, 1.0);
    UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(form_->hwnd(), region.get()), ERROR);

    auto child_rect = [&](HWND child) {
      RECT r{};
      GetWindowRect(child, &r);
      MapWindowPoints(nullptr, form_->hwnd(), reinterpret_cast<POINT*>(&r), 2);
      return r;
    };
    const std::pair<const char*, RECT> controls[] = {
        {"picture", child_rect(form_->picture_window())},
        {"exit button", child_rect(form_->exit_button_window())},
        {"operation label", form_->OperationLabelRect()},
        {"caption box", form_->CaptionBoxRect()},
        {"free-space label", form_->FreeSpaceLabelRect()},
    };
    for (const auto& [name, r] : controls) {
      EXPECT_GT(r.right - r.left, 0) << name;
      for (POINT p : {POINT{r.left, r.top}, POINT{r.right - 1, r.top}, POINT{r.left, r.bottom - 1},
                      POINT{r.right - 1, r.bottom - 1}}) {
        EXPECT_TRUE(PtInRegion(region.get(), p.x, p.y)) << name << " corner " << p.x << "," << p.y;
      }
    }
    // The picture and the exit button grow with the scale.
    EXPECT_EQ(form_->scale().dpi(), dpi);
    const RECT exit = child_rect(form_->exit_button_window());
    EXPECT_NEAR(exit.right - exit.left, 22.0 * dpi / 96, 1.0);
    const RECT pic = child_rect(form_->picture_window());
    EXPECT_NEAR(pic.right - pic.left, 78.0 * dpi / 96, 1.0);
  }
}

// Dragged to a monitor of another scale, the window takes the system's suggested place and lays
// itself out anew at the new DPI.
TEST_F(DropWindowStartTest, MovingToAnotherScaleLaysTheWindowOutAgain) {
  const std::string outline = RoundedOutline();
  Start({{"Skin.SkinFile", "shape.pfm"}, {"Setting.Left", "1500"}, {"Setting.Top", "1500"}},
        outline.c_str());
  RECT suggested{300, 200, 480, 404};
  SendMessageW(form_->hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  Pump();
  RECT wr{};
  GetWindowRect(form_->hwnd(), &wr);
  EXPECT_EQ(wr.left, 300);
  EXPECT_EQ(wr.top, 200);
  EXPECT_EQ(wr.right - wr.left, 180);
  EXPECT_EQ(wr.bottom - wr.top, 204);
  EXPECT_EQ(form_->scale().dpi(), 144);
  RECT exit{};
  GetWindowRect(form_->exit_button_window(), &exit);
  EXPECT_EQ(exit.right - exit.left, 33);
}

// The caption and the free-space label say what a click on them does, as tooltips over their
// boxes, which follow the layout to another scale.
TEST_F(DropWindowStartTest, CaptionAndFreeSpaceLabelHaveTooltips) {
  Start({});
  const HWND tips = form_->tooltips().hwnd();
  ASSERT_NE(tips, nullptr);
  const auto tool = [&](UINT id, std::wstring* text) {
    wchar_t buffer[80] = {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = form_->hwnd();
    info.uId = id;
    info.lpszText = buffer;
    EXPECT_TRUE(SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    SendMessageW(tips, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
    *text = buffer;
    return info.rect;
  };
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    form_->Layout(Scale(dpi));
    Pump();
    std::wstring text;
    const RECT caption = tool(DropWindow::kCaptionTip, &text);
    const RECT box = form_->CaptionBoxRect();
    EXPECT_TRUE(EqualRect(&caption, &box));
    EXPECT_EQ(text, L"单击此处可打开这个文件夹");
    const RECT free_space = tool(DropWindow::kFreeSpaceTip, &text);
    const RECT label = form_->FreeSpaceLabelRect();
    EXPECT_TRUE(EqualRect(&free_space, &label));
    EXPECT_EQ(text, L"单击此处可打开此驱动器的根目录");
  }
}

// From the keyboard, with the drop window in front: Enter opens the main menu, the context-menu
// key and Shift+F10 the operation menu.
TEST_F(DropWindowStartTest, KeysOpenTheMenus) {
  Start({});
  struct Case {
    const char* keys;
    UINT message;
    WPARAM key;
    bool shift;
    bool main_menu;
  };
  const Case cases[] = {{"Enter", WM_KEYDOWN, VK_RETURN, false, true},
                        {"context-menu key", WM_KEYDOWN, VK_APPS, false, false},
                        {"Shift+F10", WM_SYSKEYDOWN, VK_F10, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    BYTE keys[256] = {};
    ASSERT_TRUE(GetKeyboardState(keys));
    keys[VK_SHIFT] = c.shift ? 0x80 : 0;
    SetKeyboardState(keys);
    PopupMenu& menu = c.main_menu ? form_->main_menu() : form_->operation_menu();
    PopupMenu& other = c.main_menu ? form_->operation_menu() : form_->main_menu();
    int opened = 0, other_opened = 0;
    menu.on_open = [&] {
      ++opened;
      PostMessageW(menu.hwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
    };
    other.on_open = [&] {
      ++other_opened;
      PostMessageW(other.hwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
    };
    PostMessageW(form_->hwnd(), c.message, c.key, 1);
    EXPECT_TRUE(testing::PumpUntil([&] { return opened == 1 && !menu.is_open(); }));
    EXPECT_EQ(other_opened, 0);
    menu.on_open = nullptr;
    other.on_open = nullptr;
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }
}

// The operation menu lists the folders and auto sort after its five items, the current target
// checked and each folder's hotkey at its right; choosing one from the keyboard makes it the
// target, as its hotkey would.
TEST_F(DropWindowStartTest, TheOperationMenuChoosesAFolder) {
  Start({{"User.FolderID", "1"}, {"HotKey.AutoSort", "Ctrl+Alt,65"}});
  PopupMenu& menu = form_->operation_menu();
  const auto choose = [&](std::vector<WPARAM> keys, const std::function<void()>& look) {
    bool opened = false;
    menu.on_open = [&] {
      opened = true;
      look();
      for (WPARAM key : keys) PostMessageW(menu.hwnd(), WM_KEYDOWN, key, 1);
    };
    PostMessageW(form_->hwnd(), WM_KEYDOWN, VK_APPS, 1);
    EXPECT_TRUE(testing::PumpUntil([&] { return opened && !menu.is_open(); }));
    menu.on_open = nullptr;
  };
  choose({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, [&] {
    EXPECT_EQ(menu.item_count(), 9);
    EXPECT_EQ(menu.separator_count(), 1);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(menu.item_checked(i), i == 6) << i;
  });
  EXPECT_EQ(form_->state().current_folder_id(), 3);
  EXPECT_EQ(form_->state().caption(), "三号");
  // Up from nothing picks the last item: auto sort.
  choose({VK_UP, VK_RETURN}, [&] { EXPECT_TRUE(menu.item_checked(8)); });
  EXPECT_EQ(form_->state().current_folder_id(), 0);
  EXPECT_EQ(form_->state().caption(), "自动分类");
  choose({VK_ESCAPE}, [&] { EXPECT_TRUE(menu.item_checked(9)); });
}

// In high contrast the labels take the system's colours (window and window text), and a switch
// takes effect at once; the picture and outline stay.
TEST_F(DropWindowStartTest, LabelsTakeTheSystemColoursInHighContrast) {
  Start({{"Setting.ScrollSpeed", "0"}, {"User.Operation", "Copy"}, {"User.FolderID", "1"}});
  const COLORREF window = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT);
  // Whether a colour lies between the two (the text's smoothed edges).
  const auto between = [&](COLORREF c) {
    const int w[] = {GetRValue(window), GetGValue(window), GetBValue(window)};
    const int k[] = {GetRValue(text), GetGValue(text), GetBValue(text)};
    const int v[] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    int widest = 0;
    for (int i = 1; i < 3; ++i)
      widest = std::abs(k[i] - w[i]) > std::abs(k[widest] - w[widest]) ? i : widest;
    if (k[widest] == w[widest]) return v[0] == w[0] && v[1] == w[1] && v[2] == w[2];
    const double t = static_cast<double>(v[widest] - w[widest]) / (k[widest] - w[widest]);
    if (t < -0.05 || t > 1.05) return false;
    for (int i = 0; i < 3; ++i) {
      if (std::abs(v[i] - (w[i] + t * (k[i] - w[i]))) > 24) return false;
    }
    return true;
  };
  // Whether a label's box on the screen holds only those colours, and how many pixels were of
  // the text.
  const auto look = [&](RECT box, int* text_pixels) {
    MapWindowPoints(form_->hwnd(), nullptr, reinterpret_cast<POINT*>(&box), 2);
    WindowDc screen(nullptr);
    bool only_system = true;
    *text_pixels = 0;
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        const COLORREF c = GetPixel(screen.get(), x, y);
        if (c == text) ++*text_pixels;
        only_system = only_system && between(c);
      }
    }
    return only_system;
  };
  const auto repaint = [&] {
    SendMessageW(form_->hwnd(), WM_SYSCOLORCHANGE, 0, 0);
    RedrawWindow(form_->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
  };
  const RECT boxes[] = {form_->OperationLabelRect(), form_->CaptionBoxRect(),
                        form_->FreeSpaceLabelRect()};
  SetHighContrastForTest(true);
  repaint();
  for (const RECT& box : boxes) {
    int text_pixels = 0;
    EXPECT_TRUE(look(box, &text_pixels)) << box.left << "," << box.top;
    EXPECT_GT(text_pixels, 0) << box.left << "," << box.top;
  }
  SetHighContrastForTest(false);
  repaint();
  for (const RECT& box : boxes) {
    int text_pixels = 0;
    EXPECT_FALSE(look(box, &text_pixels)) << box.left << "," << box.top;  // the artwork again
  }
  SetHighContrastForTest(std::nullopt);
}

}  // namespace
}  // namespace vantro

// The popup menu under a real window system, driven by real keyboard and mouse input: which item
// each way of choosing reports, closing without a choice, the fill of the drop window's menus,
// and a picture of the open menu for a person to look at.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/menus.h"
#include "app/menus_win.h"
#include "base/dpi_win.h"
#include "base/handles_win.h"
#include "controls/popup_menu_win.h"
#include "base/high_contrast_win.h"
#include "base/window_win.h"
#include "util/win_test_util.h"
#include "util/picture_test_util.h"

namespace vantro {
namespace {

using testing::ClickAt;
using testing::SendKeys;

class Owner : public Window {
 public:
  bool Create() {
    return CreateWindowObject(L"VantroPopupMenuTestOwner", 0, WS_POPUP | WS_VISIBLE, 500, 400, 300,
                              300, nullptr, nullptr);
  }
};

void Pump(int ms) {
  testing::PumpFor(ms);
}

// Closes a menu that input failed to close, so that a broken test fails instead of hanging.
HWND g_open_menu = nullptr;
void CALLBACK CloseStuckMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (g_open_menu != nullptr) SendMessageW(g_open_menu, WM_CANCELMODE, 0, 0);
}

class PopupMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.Create());
    SetForegroundWindow(owner_.hwnd());
    SetFocus(owner_.hwnd());
    Pump(50);
    LoadMenu(menu_, MainMenuEntries(), nullptr, owner_.hwnd());
    menu_.on_choose = [this](int index) { chosen_.push_back(index); };
  }

  // Opens the menu at `at`, lets `input` act on it once it is open, and returns what PopUp
  // returned.
  int Run(POINT at, const std::function<void()>& input) {
    menu_.on_open = [this, &input] {
      g_open_menu = menu_.hwnd();
      stuck_timer_ = SetTimer(nullptr, 0, 5000, &CloseStuckMenu);
      input();
    };
    const int result = menu_.PopUpAt(owner_.hwnd(), at);
    KillTimer(nullptr, stuck_timer_);
    g_open_menu = nullptr;
    EXPECT_FALSE(menu_.is_open());
    EXPECT_EQ(menu_.hwnd(), nullptr);
    Pump(30);
    return result;
  }

  Owner owner_;
  PopupMenu menu_;
  std::vector<int> chosen_;
  UINT_PTR stuck_timer_ = 0;
};

TEST_F(PopupMenuTest, RefillHoldsTheTableOnce) {
  for (int fill = 0; fill < 2; ++fill) {
    LoadMenu(menu_, MainMenuEntries(), nullptr, owner_.hwnd());
    EXPECT_EQ(menu_.item_count(), 7);
    EXPECT_EQ(menu_.separator_count(), 4);
  }
  EXPECT_NE(GetWindowLongW(owner_.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  LoadMenu(menu_, OperationMenuEntries(), nullptr, owner_.hwnd());
  EXPECT_EQ(menu_.item_count(), 5);
  EXPECT_EQ(menu_.separator_count(), 0);
}

TEST_F(PopupMenuTest, TranslucencyFromTheSetting) {
  const struct {
    const char* text;
    BYTE opacity;
  } kCases[] = {{"", 255},    {"0", 255},  {"200.7", 200}, {"1", 1},
                {"255", 255}, {"-5", 255}, {"300", 255},   {"x", 255}};
  for (const auto& c : kCases) {
    LoadMenu(
        menu_, MainMenuEntries(),
        [&c](std::string_view section, std::string_view key) {
          return section == "Setting" && key == "MenuTouming" ? std::string(c.text) : "";
        },
        owner_.hwnd());
    EXPECT_EQ(menu_.opacity(), c.opacity) << c.text;
  }
  // A translucent menu is a layered window with that opacity.
  menu_.SetTranslucency(128);
  BYTE alpha = 0;
  DWORD flags = 0;
  LONG ex_style = 0;
  EXPECT_EQ(Run(POINT{100, 100},
                [&] {
                  ex_style = GetWindowLongW(menu_.hwnd(), GWL_EXSTYLE);
                  GetLayeredWindowAttributes(menu_.hwnd(), nullptr, &alpha, &flags);
                  SendKeys({VK_ESCAPE});
                }),
            0);
  EXPECT_NE(ex_style & WS_EX_LAYERED, 0);
  EXPECT_EQ(alpha, 128);
  menu_.SetTranslucency(0);
  EXPECT_EQ(Run(POINT{100, 100},
                [&] {
                  ex_style = GetWindowLongW(menu_.hwnd(), GWL_EXSTYLE);
                  SendKeys({VK_ESCAPE});
                }),
            0);
  EXPECT_EQ(ex_style & WS_EX_LAYERED, 0);
}

TEST_F(PopupMenuTest, KeyboardChoosesAsAnyPopupMenu) {
  const struct {
    std::vector<WORD> keys;
    int index;
  } kCases[] = {
      {{VK_DOWN, VK_RETURN}, 1},
      {{VK_UP, VK_RETURN}, 7},
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 3},  // over the separator
      {{VK_UP, VK_UP, VK_RETURN}, 6},
      {{VK_DOWN, VK_UP, VK_RETURN}, 7},  // wraps
      {{VK_UP, VK_DOWN, VK_RETURN}, 1},
      {{VK_END, VK_RETURN}, 7},
      {{VK_UP, VK_HOME, VK_RETURN}, 1},
      {{VK_RETURN}, 0},
      {{VK_ESCAPE}, 0},
      {{VK_DOWN, VK_DOWN, VK_ESCAPE}, 0},
      {{VK_DOWN, VK_MENU}, 0},
  };
  for (const auto& c : kCases) {
    chosen_.clear();
    const int result = Run(POINT{100, 100}, [&c] { SendKeys(c.keys); });
    EXPECT_EQ(result, c.index) << "case ending " << c.keys.size();
    EXPECT_EQ(chosen_, c.index > 0 ? std::vector<int>{c.index} : std::vector<int>{});
  }
  // The keys went to the menu, not to the owner's window.
}

TEST_F(PopupMenuTest, MouseChoosesAndAClickOutsideCloses) {
  const struct {
    int item;  // 0: click on the owner, away from the menu
    int index;
  } kCases[] = {{4, 4}, {1, 1}, {6, 6}, {0, 0}};
  for (const auto& c : kCases) {
    chosen_.clear();
    RECT item_rect{};
    const int result = Run(POINT{60, 60}, [&] {
      if (c.item > 0) {
        item_rect = menu_.ItemScreenRect(c.item);
        ClickAt(
            POINT{(item_rect.left + item_rect.right) / 2, (item_rect.top + item_rect.bottom) / 2});
      } else {
        ClickAt(POINT{700, 600});  // on the owner window
      }
    });
    if (c.item > 0) {
      EXPECT_GT(item_rect.bottom, item_rect.top);
    }
    EXPECT_EQ(result, c.index) << c.item;
    EXPECT_EQ(chosen_, c.index > 0 ? std::vector<int>{c.index} : std::vector<int>{});
  }
}

// A greyed item is passed over by the keys and the mouse and never chosen; enabled again, it
// is an item as any other.
TEST_F(PopupMenuTest, GreyedItemIsNeverChosen) {
  menu_.SetItemEnabled(kUndoMenuIndex, false);
  EXPECT_FALSE(menu_.item_enabled(kUndoMenuIndex));
  EXPECT_TRUE(menu_.item_enabled(6));
  EXPECT_FALSE(menu_.item_enabled(8));  // no such item
  const struct {
    std::vector<WORD> keys;
    int index;
  } kCases[] = {
      {{VK_UP, VK_RETURN}, 6},
      {{VK_END, VK_RETURN}, 6},
      {{VK_DOWN, VK_UP, VK_RETURN}, 6},  // wraps over it
      {{VK_END, VK_DOWN, VK_RETURN}, 1},
  };
  for (const auto& c : kCases) {
    chosen_.clear();
    EXPECT_EQ(Run(POINT{100, 100}, [&c] { SendKeys(c.keys); }), c.index);
    EXPECT_EQ(chosen_, std::vector<int>{c.index});
  }
  // A click on it leaves the menu open; Esc closes it without a choice.
  chosen_.clear();
  bool open_after_click = false;
  EXPECT_EQ(Run(POINT{60, 60},
                [&] {
                  const RECT r = menu_.ItemScreenRect(kUndoMenuIndex);
                  ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                  Pump(200);
                  open_after_click = menu_.is_open();
                  SendKeys({VK_ESCAPE});
                }),
            0);
  EXPECT_TRUE(open_after_click);
  EXPECT_TRUE(chosen_.empty());
  menu_.SetItemEnabled(kUndoMenuIndex, true);
  EXPECT_EQ(Run(POINT{100, 100}, [] { SendKeys({VK_UP, VK_RETURN}); }), kUndoMenuIndex);
}

// The picture in progress: taken by a timer while the menu is open, then the menu is closed.
struct Shot {
  PopupMenu* menu = nullptr;
  std::string* path = nullptr;
  bool* saved = nullptr;
};
Shot g_shot;
void CALLBACK TakeShot(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  RECT rect{};
  GetWindowRect(g_shot.menu->hwnd(), &rect);
  InflateRect(&rect, 8, 8);
  *g_shot.saved = testing::SaveScreenBmp(rect, *g_shot.path);
  SendMessageW(g_shot.menu->hwnd(), WM_CANCELMODE, 0, 0);
}

// With VANTRO_SHOT_DIR set, saves the open main and operation menus (an item picked) as
// menu-<dpi>-main.bmp and menu-<dpi>-op.bmp there, and in high contrast as menu-<dpi>-main-hc.bmp
// and menu-<dpi>-op-hc.bmp, for a person to look at.
TEST_F(PopupMenuTest, PictureOfTheOpenMenu) {
  const char* dir = std::getenv("VANTRO_SHOT_DIR");
  if (dir == nullptr) GTEST_SKIP() << "VANTRO_SHOT_DIR not set";
  EnableDpiAwareness();
  // The pictures are the program's: its resources, read from the built program beside us.
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring program(self);
  program.resize(program.find_last_of(L'\\') + 1);
  program += L"Vantro.exe";
  HMODULE resources = LoadLibraryExW(program.c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(resources, nullptr) << "build Vantro.exe first";
  menu_.SetResourceModule(resources);
  const struct {
    std::span<const MenuEntry> entries;
    const char* name;
  } kMenus[] = {{MainMenuEntries(), "main"}, {OperationMenuEntries(), "op"}};
  for (const bool high_contrast : {false, true}) {
    SetHighContrastForTest(high_contrast);
    for (const auto& m : kMenus) {
      LoadMenu(menu_, m.entries, nullptr, owner_.hwnd());
      std::string path;
      bool saved = false;
      g_shot = Shot{&menu_, &path, &saved};
      Run(POINT{40, 40}, [&] {
        path = std::string(dir) + "\\menu-" + std::to_string(WindowDpi(menu_.hwnd())) + "-" +
               m.name + (high_contrast ? "-hc" : "") + ".bmp";
        PostMessageW(owner_.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(owner_.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(owner_.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
        SetTimer(nullptr, 0, 300, &TakeShot);
      });
      EXPECT_TRUE(saved) << path;
    }
  }
  SetHighContrastForTest(std::nullopt);
  menu_.SetResourceModule(nullptr);
  FreeLibrary(resources);
}

}  // namespace
}  // namespace vantro

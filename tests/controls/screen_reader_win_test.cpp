// The own-drawn controls as a screen reader reads them (Active Accessibility through oleacc):
// the popup menu and its items while it is open, the check box before and after a click, the
// image button; and the WinEvents each raises.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/late_bound_win.h"
#include "base/window_win.h"
#include "controls/image_button_win.h"
#include "controls/popup_menu_win.h"
#include "resource_ids.h"
#include "util/reader_test_util.h"
#include "util/win_test_util.h"
#include "widgets/xp_check_box_win.h"

namespace vantro {
namespace {

using testing::ReadClient;
using testing::ReadWindow;
using testing::WinEventRecorder;

class Host : public Window {
 public:
  bool Create() {
    return CreateWindowObject(L"VantroReaderTestHost", WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, 60, 60,
                              320, 200, nullptr, nullptr);
  }
};

class ScreenReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ASSERT_TRUE(host_.Create());
    SetForegroundWindow(host_.hwnd());
    testing::PumpFor(30);
  }
  void TearDown() override {
    DestroyWindow(host_.hwnd());
    CoUninitialize();
  }
  Host host_;
};

// Closes the menu once the keys posted before it have been handled (timers come after posted
// messages), reading it first.
ReadWindow g_after_keys;
HWND g_menu = nullptr;
void CALLBACK ReadAndClose(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_after_keys = ReadClient(g_menu);
  SendMessageW(g_menu, WM_CANCELMODE, 0, 0);
}

TEST_F(ScreenReaderTest, PopupMenuReadsItsItemsAndAnnouncesThePick) {
  PopupMenu menu;
  menu.AddItem("复制", nullptr, RGB(0, 0, 0));
  menu.AddItem("移动", nullptr, RGB(0, 0, 0));
  menu.AddSeparator();
  menu.AddItem("删除", nullptr, RGB(0, 0, 0));
  menu.SetItemShortcut(1, "Ctrl+Alt+1");
  menu.SetItemChecked(2, true);
  menu.SetItemEnabled(3, false);
  WinEventRecorder events(EVENT_SYSTEM_MENUPOPUPSTART, EVENT_OBJECT_FOCUS);
  ASSERT_TRUE(events.hooked());
  ReadWindow open;
  HWND menu_window = nullptr;
  menu.on_open = [&] {
    menu_window = g_menu = menu.hwnd();
    open = ReadClient(menu.hwnd());
    PostMessageW(host_.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(host_.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
    SetTimer(nullptr, 0, 50, &ReadAndClose);
  };
  EXPECT_EQ(menu.PopUpAt(host_.hwnd(), POINT{100, 100}), 0);
  testing::PumpFor(50);

  ASSERT_TRUE(open.found);
  EXPECT_EQ(open.self.role, ROLE_SYSTEM_MENUPOPUP);
  struct Expected {
    const wchar_t* name;
    const wchar_t* shortcut;
    long state;
  };
  const Expected kItems[] = {{L"复制", L"Ctrl+Alt+1", 0},
                             {L"移动", L"", STATE_SYSTEM_CHECKED},
                             {L"删除", L"", STATE_SYSTEM_UNAVAILABLE}};
  ASSERT_EQ(open.children.size(), std::size(kItems));
  for (size_t i = 0; i < std::size(kItems); ++i) {
    const auto& item = open.children[i];
    EXPECT_EQ(item.name, kItems[i].name) << i;
    EXPECT_EQ(item.role, ROLE_SYSTEM_MENUITEM) << i;
    EXPECT_EQ(item.shortcut, kItems[i].shortcut) << i;
    EXPECT_EQ(item.state & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_UNAVAILABLE), kItems[i].state) << i;
    EXPECT_EQ(item.state & STATE_SYSTEM_FOCUSED, 0) << i;  // nothing picked yet
    EXPECT_GT(item.screen.bottom, item.screen.top) << i;
  }
  // Two Downs: the second item is picked (the greyed third is passed over later).
  ASSERT_EQ(g_after_keys.children.size(), 3u);
  EXPECT_EQ(g_after_keys.children[0].state & STATE_SYSTEM_FOCUSED, 0);
  EXPECT_NE(g_after_keys.children[1].state & STATE_SYSTEM_FOCUSED, 0);
  EXPECT_EQ(WinEventRecorder::ChildrenOf(EVENT_OBJECT_FOCUS, menu_window),
            (std::vector<LONG>{1, 2}));
  EXPECT_EQ(WinEventRecorder::ChildrenOf(EVENT_SYSTEM_MENUPOPUPSTART, menu_window).size(), 1u);
  // Wine hands an out-of-context event over only while its window lives, and the menu's window
  // is gone by the time the closing one would arrive.
  if (!RunsOnWine()) {
    EXPECT_EQ(WinEventRecorder::ChildrenOf(EVENT_SYSTEM_MENUPOPUPEND, menu_window).size(), 1u);
  }
}

TEST_F(ScreenReaderTest, CheckBoxReadsItsValueAndAnnouncesTheChange) {
  XpCheckBox box;
  ASSERT_TRUE(box.Create(host_.hwnd(), 11, 15, 200, 17, 7, L"使窗口半透明显示"));
  testing::PumpFor(30);
  WinEventRecorder events(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE);
  ReadWindow before = ReadClient(box.hwnd());
  ASSERT_TRUE(before.found);
  EXPECT_EQ(before.self.role, ROLE_SYSTEM_CHECKBUTTON);
  EXPECT_EQ(before.self.name, L"使窗口半透明显示");
  EXPECT_EQ(before.self.state & STATE_SYSTEM_CHECKED, 0);

  const RECT square = box.BoxRect();
  POINT at{(square.left + square.right) / 2, (square.top + square.bottom) / 2};
  ClientToScreen(box.hwnd(), &at);
  testing::ClickAt(at);
  ASSERT_TRUE(testing::PumpUntil([&] { return box.Value() == 1; }));
  testing::PumpMessages();
  EXPECT_NE(ReadClient(box.hwnd()).self.state & STATE_SYSTEM_CHECKED, 0);
  EXPECT_EQ(WinEventRecorder::ChildrenOf(EVENT_OBJECT_STATECHANGE, box.hwnd()).size(), 1u);

  box.SetValue(0);
  testing::PumpFor(30);
  EXPECT_EQ(ReadClient(box.hwnd()).self.state & STATE_SYSTEM_CHECKED, 0);
  EXPECT_EQ(WinEventRecorder::ChildrenOf(EVENT_OBJECT_STATECHANGE, box.hwnd()).size(), 2u);
  // The same value again is no change.
  box.SetValue(0);
  testing::PumpFor(30);
  EXPECT_EQ(WinEventRecorder::ChildrenOf(EVENT_OBJECT_STATECHANGE, box.hwnd()).size(), 2u);
}

TEST_F(ScreenReaderTest, ImageButtonIsAPushButtonNamedByItsText) {
  ImageButton button;
  ASSERT_TRUE(button.Create(host_.hwnd(), 10, 10, 5));
  button.SetName(L"退出");
  const ReadWindow read = ReadClient(button.hwnd());
  ASSERT_TRUE(read.found);
  EXPECT_EQ(read.self.role, ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(read.self.name, L"退出");
  EXPECT_EQ(read.self.state & STATE_SYSTEM_FOCUSABLE, 0);  // it never takes the focus
}

}  // namespace
}  // namespace vantro

// The XP-look check box under a real window system: real mouse clicks, the space key held down,
// a disabled box, what it paints at two display scales, and (with VANTRO_SHOT_DIR set) a picture
// of every look's 12 cells for a person to look at.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/handles_win.h"
#include "controls/picture_win.h"
#include "base/window_win.h"
#include "widgets/xp_check_box_win.h"
#include "widgets/xp_check_looks.h"
#include "util/picture_test_util.h"
#include "util/win_test_util.h"

namespace vantro {
namespace {

using testing::Canvas;

void Pump(int ms) {
  testing::PumpFor(ms);
}

using testing::PumpUntil;

class TestParent : public Window {
 public:
  bool Create() {
    return CreateWindowObject(L"VantroCheckBoxTestParent", WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, 40,
                              40, 320, 200, nullptr, nullptr);
  }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_PAINT) {
      PaintScope paint(hwnd());
      Fill(paint.dc());
      return 0;
    }
    if (msg == WM_PRINTCLIENT) {
      Fill(reinterpret_cast<HDC>(wp));
      return 0;
    }
    return Window::HandleMessage(msg, wp, lp);
  }

 private:
  // White, as the settings pages are.
  static void Fill(HDC dc) {
    RECT r{0, 0, 2000, 2000};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
};

class XpCheckBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent_.Create());
    SetForegroundWindow(parent_.hwnd());
    ASSERT_TRUE(box_.Create(parent_.hwnd(), 11, 15, 200, 17, 7, L"使窗口半透明显示"));
    box_.on_click = [this] { ++clicks_; };
    box_.on_mouse_out = [this] { ++mouse_outs_; };
    Pump(30);
  }
  void TearDown() override { DestroyWindow(parent_.hwnd()); }

  POINT OnBox(int x, int y) const {
    POINT pt{x, y};
    ClientToScreen(box_.hwnd(), &pt);
    return pt;
  }
  void MouseTo(POINT pt) {
    SetCursorPos(pt.x, pt.y);
    // A real move message as well, since a warped pointer does not always make one.
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof input);
    Pump(30);
  }
  void MouseButton(bool down, DWORD down_flag = MOUSEEVENTF_LEFTDOWN,
                   DWORD up_flag = MOUSEEVENTF_LEFTUP) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? down_flag : up_flag;
    SendInput(1, &input, sizeof input);
    Pump(30);
  }
  // A key message as the keyboard posts it (held keys repeat their key-down with bit 30 set);
  // the pump's TranslateMessage makes the characters.
  void Key(UINT msg, WPARAM key, bool repeat = false) {
    LPARAM lp = 1 | (MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC) << 16);
    if (repeat) lp |= 1 << 30;
    if (msg == WM_KEYUP) lp |= (1 << 30) | (1u << 31);
    PostMessageW(box_.hwnd(), msg, key, lp);
    Pump(20);
  }

  TestParent parent_;
  XpCheckBox box_;
  int clicks_ = 0;
  int mouse_outs_ = 0;
};

TEST_F(XpCheckBoxTest, RealClickTogglesOnceAndLeavingEndsTheWatch) {
  std::vector<CheckEvent> events;
  box_.on_event = [&events](const CheckEventArgs& e) { events.push_back(e.event); };
  MouseTo(OnBox(150, 60));  // parent, outside the box
  MouseTo(OnBox(6, 8));
  EXPECT_EQ(box_.cell(), 1) << "hot";
  EXPECT_TRUE(box_.hover_watch_running());
  MouseButton(true);
  EXPECT_EQ(box_.cell(), 2) << "pressed";
  EXPECT_EQ(GetFocus(), box_.hwnd()) << "a press takes the focus";
  MouseButton(false);
  EXPECT_EQ(box_.Value(), 1);
  EXPECT_EQ(clicks_, 1);
  // Checked; normal, or hot again when the system sent a move after the release.
  EXPECT_TRUE(box_.cell() == 4 || box_.cell() == 5) << box_.cell();
  const std::vector<CheckEvent> press_order{CheckEvent::kMouseDown, CheckEvent::kMouseUp,
                                            CheckEvent::kClick};
  std::vector<CheckEvent> seen;
  for (CheckEvent e : events) {
    if (e != CheckEvent::kMouseMove) seen.push_back(e);
  }
  EXPECT_EQ(seen, press_order);

  // A click on the caption counts as well; a handler that unchecks keeps its value.
  box_.on_click = [this] {
    ++clicks_;
    box_.SetValue(0);
  };
  MouseTo(OnBox(60, 8));
  MouseButton(true);
  MouseButton(false);
  EXPECT_EQ(clicks_, 2);
  EXPECT_EQ(box_.Value(), 0);
  EXPECT_TRUE(box_.cell() == 0 || box_.cell() == 1) << box_.cell();

  MouseTo(OnBox(6, 8));
  EXPECT_EQ(box_.cell(), 1);
  MouseTo(OnBox(150, 120));
  EXPECT_TRUE(PumpUntil([this] { return !box_.hover_watch_running(); }, 500));
  EXPECT_EQ(box_.cell(), 0);
  EXPECT_EQ(mouse_outs_, 1);
  EXPECT_EQ(clicks_, 2);
}

// The right and the middle button press the box (pressed cell, MouseDown and MouseUp with their
// button) but do not click it.
TEST_F(XpCheckBoxTest, OtherButtonsPressWithoutClicking) {
  struct Case {
    DWORD down, up;
    int button;
  };
  for (const Case c : {Case{MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 2},
                       Case{MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 4}}) {
    SCOPED_TRACE(c.button);
    std::vector<std::pair<CheckEvent, int>> events;
    box_.on_event = [&events](const CheckEventArgs& e) {
      if (e.event != CheckEvent::kMouseMove) events.push_back({e.event, e.code});
    };
    MouseTo(OnBox(6, 8));
    MouseButton(true, c.down, c.up);
    EXPECT_EQ(box_.cell(), 2) << "pressed";
    MouseButton(false, c.down, c.up);
    const std::vector<std::pair<CheckEvent, int>> expected{{CheckEvent::kMouseDown, c.button},
                                                           {CheckEvent::kMouseUp, c.button}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(box_.Value(), 0);
    box_.on_event = nullptr;
    MouseTo(OnBox(150, 120));
    EXPECT_TRUE(PumpUntil([this] { return !box_.hover_watch_running(); }, 500));
  }
}

TEST_F(XpCheckBoxTest, PressDraggedOutKeepsThePressedCellAndDoesNotClick) {
  MouseTo(OnBox(6, 8));
  MouseButton(true);
  MouseTo(OnBox(150, 120));
  Pump(50);
  EXPECT_EQ(box_.cell(), 2);
  EXPECT_EQ(mouse_outs_, 0);
  MouseButton(false);
  EXPECT_EQ(clicks_, 0);
  EXPECT_TRUE(PumpUntil([this] { return mouse_outs_ == 1; }, 500));
  EXPECT_EQ(box_.cell(), 0);
  EXPECT_EQ(box_.Value(), 0);
}

TEST_F(XpCheckBoxTest, SpaceHeldDownTogglesOnceAtRelease) {
  SetFocus(box_.hwnd());
  Pump(20);
  EXPECT_EQ(box_.cell(), 1) << "focus shows the hot cell";
  std::string events;
  box_.on_event = [&events](const CheckEventArgs& e) {
    events += std::to_string(static_cast<int>(e.event));
  };
  Key(WM_KEYDOWN, VK_SPACE);
  Key(WM_KEYDOWN, VK_SPACE, true);
  Key(WM_KEYDOWN, VK_SPACE, true);
  EXPECT_EQ(box_.cell(), 2);
  EXPECT_EQ(box_.Value(), 0);
  EXPECT_EQ(clicks_, 0);
  Key(WM_KEYUP, VK_SPACE);
  EXPECT_EQ(box_.Value(), 1);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(box_.cell(), 4);
  EXPECT_FALSE(box_.pressed());
  // KeyDown KeyPress MouseDown, three times; then KeyUp and Click.
  const std::string one = std::to_string(static_cast<int>(CheckEvent::kKeyDown)) +
                          std::to_string(static_cast<int>(CheckEvent::kKeyPress)) +
                          std::to_string(static_cast<int>(CheckEvent::kMouseDown));
  EXPECT_EQ(events, one + one + one + std::to_string(static_cast<int>(CheckEvent::kKeyUp)) +
                        std::to_string(static_cast<int>(CheckEvent::kClick)));

  // Another key does not toggle.
  Key(WM_KEYDOWN, 'A');
  Key(WM_KEYUP, 'A');
  EXPECT_EQ(box_.Value(), 1);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(XpCheckBoxTest, DisabledShowsItsCellAndIgnoresInput) {
  box_.SetValue(1);
  box_.SetEnabled(false);
  EXPECT_EQ(box_.cell(), 7);
  MouseTo(OnBox(6, 8));
  MouseButton(true);
  MouseButton(false);
  SendMessageW(box_.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(6, 8));
  SendMessageW(box_.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(6, 8));
  Key(WM_KEYDOWN, VK_SPACE);
  Key(WM_KEYUP, VK_SPACE);
  EXPECT_EQ(box_.Value(), 1);
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(box_.cell(), 7);
  EXPECT_FALSE(box_.hover_watch_running());
  box_.SetEnabled(true);
  EXPECT_EQ(box_.cell(), 4);
}

// The box paints exactly the cell of its strip, at 96 and at 144 DPI.
TEST_F(XpCheckBoxTest, PaintsTheCellOfItsLookAtEachScale) {
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    const Scale scale(dpi);
    box_.SetScale(scale);
    const SIZE ideal = box_.IdealSize();
    SetWindowPos(box_.hwnd(), nullptr, 0, 0, ideal.cx, ideal.cy, SWP_NOMOVE | SWP_NOZORDER);
    const int size = scale.Px(13);
    for (int look : {3, 12}) {
      ASSERT_TRUE(box_.SetLook(look));
      for (int value : {2, 1}) {
        box_.SetValue(value);  // last: checked, then the look changes under it
        const PictureStrip strip = DrawCheckStrip(look, size);
        Canvas canvas(ideal.cx, ideal.cy);
        box_.PaintTo(canvas.dc());
        const RECT box = box_.BoxRect();
        EXPECT_EQ(box.right - box.left, size);
        for (int y = 0; y < size; y += 3) {
          for (int x = 0; x < size; x += 3) {
            ASSERT_EQ(canvas.Bgra(box.left + x, box.top + y), strip.At(box_.cell() * size + x, y))
                << look << " " << value << " " << x << "," << y;
          }
        }
      }
    }
    EXPECT_FALSE(box_.SetLook(14));
    EXPECT_EQ(box_.look(), 12);
  }
  EXPECT_EQ(box_.Value(), 1);
  EXPECT_EQ(clicks_, 0) << "values set by the program raise no click";
}

// With VANTRO_SHOT_DIR set, saves check-box-looks.bmp: one row per look, its 12 cells at 96 DPI
// and then at 192 DPI, and under them the control itself in a few states at 96 and 144 DPI.
TEST_F(XpCheckBoxTest, PictureOfEveryLook) {
  const char* dir = std::getenv("VANTRO_SHOT_DIR");
  if (dir == nullptr) GTEST_SKIP() << "VANTRO_SHOT_DIR not set";
  const int gap = 4, small = 13, large = 26;
  const int width = std::max(gap + 12 * (small + gap) + gap * 4 + 12 * (large + gap), 900);
  const int rows_height = kCheckLookCount * (large + gap) + gap;
  const int controls_height = 4 * 30;
  Canvas canvas(width, rows_height + controls_height);
  RECT all{0, 0, width, rows_height + controls_height};
  FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  for (int look = 0; look < kCheckLookCount; ++look) {
    const int top = gap + look * (large + gap);
    for (int pass = 0; pass < 2; ++pass) {
      const Scale scale(pass == 0 ? 96 : 192);
      const int size = pass == 0 ? small : large;
      UniqueBitmap strip = CheckStripBitmap(look, scale);
      ASSERT_TRUE(strip);
      UniqueMemDc dc(CreateCompatibleDC(canvas.dc()));
      SelectGuard select(dc.get(), strip.get());
      const int left0 = pass == 0 ? gap : gap + 12 * (small + gap) + gap * 4;
      for (int cell = 0; cell < kCheckCellCount; ++cell) {
        BitBlt(canvas.dc(), left0 + cell * (size + gap), top, size, size, dc.get(), cell * size, 0,
               SRCCOPY);
      }
    }
  }
  // The control in a few states: look 3 as on the general page.
  int y = rows_height;
  for (int dpi : {96, 144}) {
    const Scale scale(dpi);
    box_.SetScale(scale);
    box_.SetLook(3);
    const SIZE ideal = box_.IdealSize();
    SetWindowPos(box_.hwnd(), nullptr, 0, 0, ideal.cx, ideal.cy, SWP_NOMOVE | SWP_NOZORDER);
    int x = gap;
    for (int shot = 0; shot < 4; ++shot) {
      box_.SetEnabled(shot != 3);
      box_.SetValue(shot == 0 ? 0 : shot == 2 ? 2 : 1);
      if (shot == 1) SetFocus(box_.hwnd());
      if (shot == 2) SetFocus(parent_.hwnd());
      Pump(10);
      Canvas one(ideal.cx, ideal.cy);
      box_.PaintTo(one.dc());
      BitBlt(canvas.dc(), x, y, ideal.cx, ideal.cy, one.dc(), 0, 0, SRCCOPY);
      x += ideal.cx + gap * 2;
    }
    y += ideal.cy + gap;
  }
  const std::string path = std::string(dir) + "\\check-box-looks.bmp";
  EXPECT_TRUE(canvas.Save(path)) << path;
}

}  // namespace
}  // namespace vantro

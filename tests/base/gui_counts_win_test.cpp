// The live counts of GUI objects: each handle wrapper counts its kind while it owns a handle, the
// window layer counts its windows and their timers until the system ends them, and what is handed
// over to the system is no longer counted.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "base/dpi_win.h"
#include "base/gui_counts_win.h"
#include "base/handles_win.h"
#include "controls/picture_win.h"
#include "controls/shape_window_win.h"
#include "base/window_win.h"
#include "resource_ids.h"
#include "util/win_test_util.h"

namespace vantro {
namespace {

TEST(GuiCountsTest, TheTestsKeepTheCounts) {
  EXPECT_TRUE(GuiCountsKept());
}

// Each case makes one wrapper; while it lives, its kind counts one more and no other kind moves.
TEST(GuiCountsTest, EachWrapperCountsItsKindWhileItOwnsAHandle) {
  struct Case {
    const char* what;
    GuiKind kind;
    // Makes the wrapper, calls `alive` while it exists, lets it go.
    std::function<void(const std::function<void()>& alive)> run;
  };
  const Case cases[] = {
      {"bitmap", GuiKind::kBitmap,
       [](const auto& alive) {
         void* bits = nullptr;
         const UniqueBitmap bitmap = CreateDib32(4, 4, &bits);
         ASSERT_TRUE(bitmap);
         alive();
       }},
      {"font", GuiKind::kFont,
       [](const auto& alive) {
         const UniqueFont font = CreateScaledFont(Scale(96), L"宋体", 9);
         ASSERT_TRUE(font);
         alive();
       }},
      {"brush", GuiKind::kBrush,
       [](const auto& alive) {
         const UniqueBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
         ASSERT_TRUE(brush);
         alive();
       }},
      {"pen", GuiKind::kPen,
       [](const auto& alive) {
         const UniquePen pen(CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
         ASSERT_TRUE(pen);
         alive();
       }},
      {"region", GuiKind::kRegion,
       [](const auto& alive) {
         const UniqueRegion region(CreateRectRgn(0, 0, 5, 5));
         ASSERT_TRUE(region);
         alive();
       }},
      {"memory DC", GuiKind::kMemoryDc,
       [](const auto& alive) {
         const UniqueMemDc dc(CreateCompatibleDC(nullptr));
         ASSERT_TRUE(dc);
         alive();
       }},
      {"screen DC", GuiKind::kBorrowedDc,
       [](const auto& alive) {
         const WindowDc dc(nullptr);
         ASSERT_NE(dc.get(), nullptr);
         alive();
       }},
      {"icon", GuiKind::kIcon,
       [](const auto& alive) {
         const UniqueIcon icon(static_cast<HICON>(LoadImageW(
             GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, 16, 16, 0)));
         ASSERT_TRUE(icon);
         alive();
       }},
      {"image list", GuiKind::kImageList,
       [](const auto& alive) {
         const UniqueImageList images(ImageList_Create(16, 16, ILC_COLOR32, 1, 0));
         ASSERT_TRUE(images);
         alive();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> before;
    for (int i = 0; i < kGuiKindCount; ++i) before.push_back(LiveGuiObjects(GuiKind(i)));
    bool ran = false;
    c.run([&] {
      ran = true;
      for (int i = 0; i < kGuiKindCount; ++i) {
        EXPECT_EQ(LiveGuiObjects(GuiKind(i)), before[i] + (GuiKind(i) == c.kind ? 1 : 0))
            << GuiKindName(GuiKind(i));
      }
    });
    EXPECT_TRUE(ran);
    for (int i = 0; i < kGuiKindCount; ++i) {
      EXPECT_EQ(LiveGuiObjects(GuiKind(i)), before[i]) << GuiKindName(GuiKind(i)) << " after";
    }
  }
}

TEST(GuiCountsTest, MovedHandlesCountOnceAndAHandleGivenAwayNoMore) {
  const int brushes = LiveGuiObjects(GuiKind::kBrush);
  UniqueBrush first(CreateSolidBrush(RGB(1, 1, 1)));
  UniqueBrush second = std::move(first);
  EXPECT_EQ(LiveGuiObjects(GuiKind::kBrush), brushes + 1);
  first = std::move(second);
  EXPECT_EQ(LiveGuiObjects(GuiKind::kBrush), brushes + 1);
  // A new handle in place of the old one: the old one is deleted.
  first.reset(CreateSolidBrush(RGB(2, 2, 2)));
  EXPECT_EQ(LiveGuiObjects(GuiKind::kBrush), brushes + 1);
  // Moved onto a wrapper that owns one already.
  second.reset(CreateSolidBrush(RGB(3, 3, 3)));
  EXPECT_EQ(LiveGuiObjects(GuiKind::kBrush), brushes + 2);
  second = std::move(first);
  EXPECT_EQ(LiveGuiObjects(GuiKind::kBrush), brushes + 1);
  HBRUSH taken = second.release();
  EXPECT_EQ(LiveGuiObjects(GuiKind::kBrush), brushes);
  EXPECT_TRUE(DeleteObject(taken));
}

// The paint buffers kept between paints hold one bitmap and one DC whatever the number of
// paints, and make them again only for a new size.
TEST(GuiCountsTest, KeptBuffersHoldOneBitmapAndOneDc) {
  const int bitmaps = LiveGuiObjects(GuiKind::kBitmap);
  const int dcs = LiveGuiObjects(GuiKind::kMemoryDc);
  {
    const WindowDc screen(nullptr);
    BackBuffer buffer;
    BitmapDc picture;
    for (const int size : {10, 10, 20, 20, 10}) {
      buffer.Get(screen.get(), size, size);
      picture.reset(screen.get(), UniqueBitmap(CreateCompatibleBitmap(screen.get(), size, size)));
      EXPECT_EQ(LiveGuiObjects(GuiKind::kBitmap), bitmaps + 2) << size;
      EXPECT_EQ(LiveGuiObjects(GuiKind::kMemoryDc), dcs + 2) << size;
    }
    { const BufferedPaint paint(screen.get(), 8, 8); }
    EXPECT_EQ(LiveGuiObjects(GuiKind::kBitmap), bitmaps + 2);
  }
  EXPECT_EQ(LiveGuiObjects(GuiKind::kBitmap), bitmaps);
  EXPECT_EQ(LiveGuiObjects(GuiKind::kMemoryDc), dcs);
}

class CountedWindow : public Window {
 public:
  bool Create() {
    return CreateWindowObject(L"VantroCountedWindow", WS_EX_TOOLWINDOW, WS_POPUP, 0, 0, 50, 50,
                              nullptr, nullptr);
  }
};

TEST(GuiCountsTest, WindowsAndTheirTimersCountUntilTheWindowGoes) {
  const int windows = LiveGuiObjects(GuiKind::kWindow);
  const int timers = LiveTimers();
  struct Case {
    const char* what;
    bool destroy_first;  // DestroyWindow, or the object's end with its window still there
  } cases[] = {{"destroyed", true}, {"object ended", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      CountedWindow window;
      ASSERT_TRUE(window.Create());
      EXPECT_EQ(LiveGuiObjects(GuiKind::kWindow), windows + 1);
      ASSERT_TRUE(SetWindowTimer(window.hwnd(), 1, 1000));
      ASSERT_TRUE(SetWindowTimer(window.hwnd(), 2, 1000));
      ASSERT_TRUE(SetWindowTimer(window.hwnd(), 2, 500));  // the same timer again
      EXPECT_EQ(LiveTimers(window.hwnd()), 2);
      EXPECT_EQ(LiveTimers(), timers + 2);
      KillWindowTimer(window.hwnd(), 1);
      EXPECT_EQ(LiveTimers(window.hwnd()), 1);
      if (c.destroy_first) {
        DestroyWindow(window.hwnd());
        EXPECT_EQ(window.hwnd(), nullptr);
        EXPECT_EQ(LiveGuiObjects(GuiKind::kWindow), windows);
        EXPECT_EQ(LiveTimers(), timers);
      }
    }
    EXPECT_EQ(LiveGuiObjects(GuiKind::kWindow), windows);
    EXPECT_EQ(LiveTimers(), timers);
    testing::PumpMessages();
  }
}

// The outline's region belongs to the system once the window takes it: it is not counted (nor
// deleted) by the program any more.
TEST(GuiCountsTest, AWindowsOutlineRegionBelongsToTheSystem) {
  CountedWindow window;
  ASSERT_TRUE(window.Create());
  const int regions = LiveGuiObjects(GuiKind::kRegion);
  ASSERT_TRUE(ShapeWindow(window.hwnd(), std::vector<OutlinePoint>{{0, 0}, {40, 0}, {0, 40}}));
  EXPECT_EQ(LiveGuiObjects(GuiKind::kRegion), regions);
  const UniqueRegion copy(CreateRectRgn(0, 0, 1, 1));
  EXPECT_EQ(GetWindowRgn(window.hwnd(), copy.get()), COMPLEXREGION);
}

}  // namespace
}  // namespace vantro

// The program's own picture controls under a real window system: the animated picture (frames,
// delays, timer, painting over the parent's background, clicks, loading) and the three-state
// image button (size, looks, clicks).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "controls/ani_gif_win.h"
#include "base/handles_win.h"
#include "controls/image_button_win.h"
#include "controls/picture_win.h"
#include "controls/std_controls_win.h"
#include "base/window_win.h"
#include "util/win_test_util.h"
#include "util/picture_test_util.h"

namespace vantro {
namespace {

using testing::Canvas;

// 8 x 8 GIF, three full frames (red, green, blue) whose top-left 2 x 2 pixels are transparent;
// delays 5, 20 and 0 hundredths of a second; loops for ever.
constexpr unsigned char kAnimatedGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x08, 0x00, 0x08, 0x00, 0xF1, 0x00, 0x00, 0xFF, 0x00, 0x00,
    0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x21, 0xFF, 0x0B, 0x4E, 0x45, 0x54, 0x53,
    0x43, 0x41, 0x50, 0x45, 0x32, 0x2E, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x05,
    0x05, 0x00, 0x03, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x08, 0x00, 0x00, 0x02, 0x25,
    0xDC, 0x08, 0x10, 0x20, 0xC0, 0x8D, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00,
    0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40,
    0x80, 0x00, 0x01, 0x02, 0x05, 0x00, 0x21, 0xF9, 0x04, 0x05, 0x14, 0x00, 0x03, 0x00, 0x2C, 0x00,
    0x00, 0x00, 0x00, 0x08, 0x00, 0x08, 0x00, 0x00, 0x02, 0x25, 0xDC, 0x98, 0x30, 0x61, 0xC2, 0x8D,
    0x09, 0x13, 0x26, 0x4C, 0x98, 0x30, 0x61, 0xC2, 0x84, 0x09, 0x13, 0x26, 0x4C, 0x98, 0x30, 0x61,
    0xC2, 0x84, 0x09, 0x13, 0x26, 0x4C, 0x98, 0x30, 0x61, 0xC2, 0x84, 0x09, 0x13, 0x26, 0x05, 0x00,
    0x21, 0xF9, 0x04, 0x05, 0x00, 0x00, 0x03, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x08,
    0x00, 0x00, 0x02, 0x25, 0xDC, 0x28, 0x51, 0xA2, 0xC4, 0x8D, 0x12, 0x25, 0x4A, 0x94, 0x28, 0x51,
    0xA2, 0x44, 0x89, 0x12, 0x25, 0x4A, 0x94, 0x28, 0x51, 0xA2, 0x44, 0x89, 0x12, 0x25, 0x4A, 0x94,
    0x28, 0x51, 0xA2, 0x44, 0x89, 0x12, 0x25, 0x4A, 0x05, 0x00, 0x3B,
};

// 8 x 8 GIF, one green frame, no transparency.
constexpr unsigned char kStillGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x08, 0x00, 0x08, 0x00, 0xF1, 0x00, 0x00, 0xFF,
    0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x21, 0xF9, 0x04,
    0x04, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x08, 0x00,
    0x00, 0x02, 0x25, 0x4C, 0x98, 0x30, 0x61, 0xC2, 0x84, 0x09, 0x13, 0x26, 0x4C, 0x98,
    0x30, 0x61, 0xC2, 0x84, 0x09, 0x13, 0x26, 0x4C, 0x98, 0x30, 0x61, 0xC2, 0x84, 0x09,
    0x13, 0x26, 0x4C, 0x98, 0x30, 0x61, 0xC2, 0x84, 0x09, 0x13, 0x26, 0x05, 0x00, 0x3B,
};

// The test parent fills itself with this colour, so any pixel showing it came from the parent's
// background and not from the control.
constexpr COLORREF kParentColor = RGB(0x20, 0x40, 0x60);
// The see-through colour that MakeStrip paints in each cell's left column and passes to
// SetPicture. It differs from all three cell colours.
constexpr COLORREF kMask = RGB(0x11, 0x37, 0xDE);

// A plain top-level window that paints itself (and answers WM_PRINTCLIENT) in one colour, as the
// drop window paints its background picture.
class TestParent : public Window {
 public:
  // A visible top-level popup at (40, 40), sized 200 x 160. Its children must be really drawn and
  // reachable by the cursor for the on-screen tests.
  bool Create() {
    return CreateWindowObject(L"VantroControlsTestParent", 0, WS_POPUP | WS_VISIBLE, 40, 40, 200,
                              160, nullptr, nullptr);
  }
  // Counts WM_PRINTCLIENT requests, so a test can see that a transparent control asked its parent
  // for the background. SetUp resets it, because the parent is shared.
  int print_client_count = 0;
  // Counts presses that reach the parent, whether directly or as WM_PARENTNOTIFY from a child.
  // Tests expect it to stay 0 while a control keeps its own presses.
  int button_down_count = 0;

 protected:
  // Painting and printing draw the same fill. Button messages are only counted and then still go
  // to Default, so the window's normal handling is unchanged.
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    switch (msg) {
      case WM_PAINT: {
        PaintScope paint(hwnd());
        Fill(paint.dc());
        return 0;
      }
      case WM_PRINTCLIENT:
        ++print_client_count;
        // For WM_PRINTCLIENT the target DC comes in wParam, not from BeginPaint.
        Fill(reinterpret_cast<HDC>(wp));
        return 0;
      case WM_LBUTTONDOWN:
      case WM_PARENTNOTIFY:
        ++button_down_count;
        break;
      default:
        break;
    }
    return Default(msg, wp, lp);
  }

 private:
  // Fills the whole client area. The brush is owned by UniqueBrush and is freed when Fill returns.
  void Fill(HDC dc) {
    RECT client{};
    GetClientRect(hwnd(), &client);
    UniqueBrush brush(CreateSolidBrush(kParentColor));
    FillRect(dc, &client, brush.get());
  }
};

// Dispatches the thread's messages for about ms milliseconds.
void Pump(int ms) {
  // Timers, posted paints and mouse notices arrive only while messages are dispatched, so tests
  // pump to let them happen.
  testing::PumpFor(ms);
}

// The process id in the name keeps concurrent test runs sharing the temp folder from writing over
// each other's files.
std::wstring TempPath(const wchar_t* name) {
  wchar_t dir[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  return std::wstring(dir) + L"vantro_ctl_" + std::to_wstring(GetCurrentProcessId()) + L"_" + name;
}

// The close result counts too, because buffered data is only flushed at fclose; a short write or a
// failed close both give false.
bool WriteBytes(const std::wstring& path, const void* data, size_t size) {
  FILE* f = _wfopen(path.c_str(), L"wb");
  if (f == nullptr) return false;
  const bool ok = fwrite(data, 1, size, f) == size;
  return fclose(f) == 0 && ok;
}

// Packs client coordinates as mouse messages carry them: x in the low word, y in the high word. A
// negative x such as -3 is stored as the 16-bit 0xFFFD.
LPARAM Point(int x, int y) {
  return MAKELPARAM(x, y);
}

// One parent for all tests: Wine without a window manager waits about two seconds for a
// visible top-level window to go away, so it lives until the process ends.
TestParent& SharedParent() {
  // Made on the first call and never deleted. Create's result is not checked here; SetUp's
  // assertion on hwnd catches a parent that failed.
  static TestParent* parent = [] {
    auto* p = new TestParent;
    p->Create();
    return p;
  }();
  return *parent;
}

class ControlsFixture : public ::testing::Test {
 protected:
  // Counters are zeroed because earlier tests used the same parent. Pump(20) drains their leftover
  // paints and notices before this test counts anything.
  void SetUp() override {
    ASSERT_NE(parent_.hwnd(), nullptr);
    parent_.print_client_count = 0;
    parent_.button_down_count = 0;
    Pump(20);
  }
  TestParent& parent_ = SharedParent();
};

using AniGIFTest = ControlsFixture;
using ImageButtonTest = ControlsFixture;
using ControlsOnScreenTest = ControlsFixture;

// Delays are in hundredths of a second. 0 and 1 become 100 ms; from 2 on the delay is multiplied
// by 10, so 5 gives 50 and 150 gives 1500.
TEST(ControlsTest, GifDelaysFollowTheBrowsers) {
  EXPECT_EQ(GifDelayToMs(0), 100);
  EXPECT_EQ(GifDelayToMs(1), 100);
  EXPECT_EQ(GifDelayToMs(2), 20);
  EXPECT_EQ(GifDelayToMs(5), 50);
  EXPECT_EQ(GifDelayToMs(150), 1500);
}

TEST_F(AniGIFTest, ReadsEveryFrameWithItsDelay) {
  AniGIF gif;
  ASSERT_TRUE(gif.Create(parent_.hwnd(), 10, 10, 16, 16, 1));
  ASSERT_TRUE(gif.LoadMemory(kAnimatedGif, sizeof kAnimatedGif));
  EXPECT_EQ(gif.frame_count(), 3);
  // The file's delays 5, 20 and 0 become 50, 200 and 100 ms by the rule above.
  EXPECT_EQ(gif.frame_delays_ms(), (std::vector<int>{50, 200, 100}));
  EXPECT_EQ(gif.picture_width(), 8);
  EXPECT_EQ(gif.picture_height(), 8);
  EXPECT_EQ(gif.current_frame(), 0);
}

// The timer runs only while all three hold: the control is shown, animation is on, and the picture
// has more than one frame. Loading a picture re-checks this.
TEST_F(AniGIFTest, TimerRunsOnlyWhileAnAnimatedPictureIsShownAndPlaying) {
  AniGIF gif;
  ASSERT_TRUE(gif.Create(parent_.hwnd(), 10, 10, 16, 16, 1));
  ASSERT_TRUE(gif.LoadMemory(kAnimatedGif, sizeof kAnimatedGif));
  gif.SetAnimate(true);
  gif.SetTransparent(true);
  gif.SetStretch(false);
  EXPECT_FALSE(gif.timer_running()) << "nothing plays before Show";
  EXPECT_FALSE(IsWindowVisible(gif.hwnd()));
  gif.Show();
  EXPECT_TRUE(IsWindowVisible(gif.hwnd()));
  EXPECT_TRUE(gif.timer_running());
  gif.SetAnimate(false);
  EXPECT_FALSE(gif.timer_running());
  gif.SetAnimate(true);
  EXPECT_TRUE(gif.timer_running());

  // A one-frame picture loaded over it stops the timer.
  ASSERT_TRUE(gif.LoadMemory(kStillGif, sizeof kStillGif));
  EXPECT_EQ(gif.frame_count(), 1);
  EXPECT_FALSE(gif.timer_running());
  // And an animated one loaded while shown starts it again.
  ASSERT_TRUE(gif.LoadMemory(kAnimatedGif, sizeof kAnimatedGif));
  EXPECT_TRUE(gif.timer_running());
}

TEST_F(AniGIFTest, NoTimerForAOneFrameGif) {
  AniGIF gif;
  ASSERT_TRUE(gif.Create(parent_.hwnd(), 10, 10, 16, 16, 1));
  ASSERT_TRUE(gif.LoadMemory(kStillGif, sizeof kStillGif));
  gif.SetAnimate(true);
  gif.Show();
  EXPECT_EQ(gif.frame_count(), 1);
  EXPECT_FALSE(gif.timer_running());
  // 150 ms is longer than any frame delay, so a timer that ran by mistake would have a chance to
  // move the frame.
  Pump(150);
  EXPECT_EQ(gif.current_frame(), 0);
}

TEST_F(AniGIFTest, LoadsABmpStillWithoutTimer) {
  const std::wstring path = TempPath(L"still.bmp");
  // A 4 x 4 blue BMP is written to disk, because LoadFile takes a path.
  const std::string bmp = testing::SolidBmp(RGB(0, 0, 255), 4, 4);
  ASSERT_TRUE(WriteBytes(path, bmp.data(), bmp.size()));
  AniGIF gif;
  ASSERT_TRUE(gif.Create(parent_.hwnd(), 10, 10, 16, 16, 1));
  ASSERT_TRUE(gif.LoadFile(path));
  DeleteFileW(path.c_str());
  gif.SetAnimate(true);
  gif.Show();
  EXPECT_EQ(gif.frame_count(), 1);
  EXPECT_EQ(gif.picture_width(), 4);
  EXPECT_FALSE(gif.timer_running());

  Canvas canvas(16, 16);
  gif.PaintTo(canvas.dc());
  // The 4 x 4 picture sits centred at 6..9 in the 16 x 16 control. (8, 8) is inside it; (1, 1) is
  // outside, where the parent's background shows.
  EXPECT_EQ(canvas.At(8, 8), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(1, 1), kParentColor);
}

TEST_F(AniGIFTest, FramesAdvanceWhenMessagesArePumped) {
  AniGIF gif;
  ASSERT_TRUE(gif.Create(parent_.hwnd(), 10, 10, 16, 16, 1));
  ASSERT_TRUE(gif.LoadMemory(kAnimatedGif, sizeof kAnimatedGif));
  gif.Show();
  std::set<int> seen;
  const DWORD start = GetTickCount();
  // Stops once all three frame indices are seen, or after 1.5 s. One round of frames lasts 350 ms,
  // so several rounds fit.
  while (GetTickCount() - start < 1500 && seen.size() < 3) {
    Pump(10);
    seen.insert(gif.current_frame());
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_TRUE(gif.timer_running());
}

TEST_F(AniGIFTest, FailedLoadKeepsThePicture) {
  AniGIF gif;
  ASSERT_TRUE(gif.Create(parent_.hwnd(), 10, 10, 16, 16, 1));
  ASSERT_TRUE(gif.LoadMemory(kAnimatedGif, sizeof kAnimatedGif));
  gif.Show();

  // Four failures in turn: a missing file, junk behind a GIF signature, an empty file, and an
  // absent resource. None of them may disturb the shown picture.
  EXPECT_FALSE(gif.LoadFile(TempPath(L"no_such_picture.gif")));
  const std::wstring garbage = TempPath(L"garbage.gif");
  const char junk[] = "GIF89a but not really a picture at all";
  // sizeof junk includes the terminating NUL. The next write with size 0 makes an empty file.
  ASSERT_TRUE(WriteBytes(garbage, junk, sizeof junk));
  EXPECT_FALSE(gif.LoadFile(garbage));
  const std::wstring empty = TempPath(L"empty.jpg");
  ASSERT_TRUE(WriteBytes(empty, junk, 0));
  EXPECT_FALSE(gif.LoadFile(empty));
  DeleteFileW(garbage.c_str());
  DeleteFileW(empty.c_str());
  EXPECT_FALSE(gif.LoadResource(4711)) << "the test program has no such resource";

  // After every refusal the first picture is intact: same frames, same delays, timer still
  // running.
  EXPECT_EQ(gif.frame_count(), 3);
  EXPECT_EQ(gif.frame_delays_ms(), (std::vector<int>{50, 200, 100}));
  EXPECT_TRUE(gif.timer_running());
}

TEST_F(AniGIFTest, TheFileIsNotKeptOpen) {
  const std::wstring path = TempPath(L"anim.gif");
  ASSERT_TRUE(WriteBytes(path, kAnimatedGif, sizeof kAnimatedGif));
  AniGIF gif;
  ASSERT_TRUE(gif.Create(parent_.hwnd(), 10, 10, 16, 16, 1));
  ASSERT_TRUE(gif.LoadFile(path));
  gif.Show();
  // DeleteFileW fails on a file still open without delete sharing, so success shows the control
  // closed it after reading.
  EXPECT_TRUE(DeleteFileW(path.c_str())) << "error " << GetLastError();
  EXPECT_EQ(gif.frame_count(), 3);
  Pump(120);  // frames still play from memory
}

// A file over a megabyte is not held in memory: a new size reads it again, and when it is gone
// by then the picture stays as it was.
TEST_F(AniGIFTest, ALargeFileIsReadAgainForANewSize) {
  const std::wstring path = TempPath(L"large.bmp");
  const std::string bmp = testing::SolidBmp(RGB(0, 0, 255), 640, 600);
  // Over a megabyte, so the control keeps the path rather than the bytes.
  ASSERT_GT(bmp.size(), size_t{1} << 20);
  ASSERT_TRUE(WriteBytes(path, bmp.data(), bmp.size()));
  AniGIF gif;
  ASSERT_TRUE(gif.Create(parent_.hwnd(), 0, 0, 64, 60, 1));
  ASSERT_TRUE(gif.LoadFile(path));
  gif.Show();
  // 640 x 600 shrunk to fit 64 x 60 keeps its ratio: 64 x 60.
  EXPECT_EQ(gif.picture_width(), 64);
  gif.Place(0, 0, 32, 30);
  EXPECT_EQ(gif.picture_width(), 32);
  EXPECT_EQ(gif.picture_height(), 30);
  ASSERT_TRUE(DeleteFileW(path.c_str()));
  // The file is gone, so the re-read fails. The 32 x 30 picture stays and is still drawn.
  gif.Place(0, 0, 48, 45);
  EXPECT_EQ(gif.picture_width(), 32);
  EXPECT_EQ(gif.frame_count(), 1);
  Canvas canvas(48, 45);
  gif.PaintTo(canvas.dc());
  // 32 x 30 centred in 48 x 45 covers x 8..39 and y 7..36, so (24, 22) falls inside.
  EXPECT_EQ(canvas.At(24, 22), RGB(0, 0, 255));
}

TEST_F(AniGIFTest, LoadsAPictureStoredAsRcdata) {
  // A copy of this test program with the animated GIF added as RCDATA 900.
  wchar_t self[MAX_PATH];
  ASSERT_NE(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  const std::wstring copy = TempPath(L"with_picture.exe");
  // UpdateResource works on a file copy; the running executable itself cannot be changed.
  ASSERT_TRUE(CopyFileW(self, copy.c_str(), FALSE));
  HANDLE update = BeginUpdateResourceW(copy.c_str(), FALSE);
  ASSERT_NE(update, nullptr);
  ASSERT_TRUE(UpdateResourceW(update, RT_RCDATA, MAKEINTRESOURCEW(900),
                              MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                              const_cast<unsigned char*>(kAnimatedGif), sizeof kAnimatedGif));
  ASSERT_TRUE(EndUpdateResourceW(update, FALSE));
  // Loaded as a data file, the copy is mapped for its resources only, and none of its code runs.
  HMODULE module = LoadLibraryExW(copy.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);

  AniGIF gif;
  ASSERT_TRUE(gif.Create(parent_.hwnd(), 10, 10, 16, 16, 1));
  EXPECT_TRUE(gif.LoadResource(900, module));
  EXPECT_EQ(gif.frame_count(), 3);
  // 901 was never added. The failed load keeps the three frames loaded from 900.
  EXPECT_FALSE(gif.LoadResource(901, module));
  EXPECT_EQ(gif.frame_count(), 3);
  FreeLibrary(module);
  DeleteFileW(copy.c_str());
}

TEST_F(AniGIFTest, TransparentPixelsShowTheParentsBackground) {
  AniGIF gif;
  ASSERT_TRUE(gif.Create(parent_.hwnd(), 10, 10, 16, 16, 1));
  ASSERT_TRUE(gif.LoadMemory(kAnimatedGif, sizeof kAnimatedGif));
  gif.SetTransparent(true);
  gif.SetStretch(false);
  gif.Show();

  // Natural size, centred: the 8 x 8 picture covers 4..11; its transparent corner is 4..5.
  Canvas canvas(16, 16);
  // Taken before painting, so the check below proves this PaintTo asked the parent for its
  // background.
  const int prints = parent_.print_client_count;
  gif.PaintTo(canvas.dc());
  EXPECT_GT(parent_.print_client_count, prints) << "the parent was asked for its background";
  EXPECT_EQ(canvas.At(0, 0), kParentColor);
  EXPECT_EQ(canvas.At(15, 15), kParentColor);
  EXPECT_EQ(canvas.At(4, 4), kParentColor);
  EXPECT_EQ(canvas.At(5, 5), kParentColor);
  EXPECT_EQ(canvas.At(6, 6), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(11, 11), RGB(255, 0, 0));

  // Not transparent: the back colour shows instead.
  gif.SetTransparent(false);
  // With transparency off, the back colour fills both the area around the picture and its
  // see-through corner.
  gif.SetBackColor(RGB(0, 0, 0));
  gif.PaintTo(canvas.dc());
  EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(4, 4), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(6, 6), RGB(255, 0, 0));

  // Stretched: the picture fills the control, its corner becomes 4 x 4.
  gif.SetTransparent(true);
  // Stretched 16 / 8 = 2 times, the picture fills the control, and its 2 x 2 corner becomes 0..3.
  gif.SetStretch(true);
  gif.PaintTo(canvas.dc());
  EXPECT_EQ(canvas.At(1, 1), kParentColor);
  EXPECT_EQ(canvas.At(0, 15), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(15, 15), RGB(255, 0, 0));
}

TEST_F(AniGIFTest, PictureLargerThanTheControlShrinksToFit) {
  AniGIF gif;
  // The control is half the picture's size in each direction.
  ASSERT_TRUE(gif.Create(parent_.hwnd(), 10, 10, 4, 4, 1));
  ASSERT_TRUE(gif.LoadMemory(kAnimatedGif, sizeof kAnimatedGif));
  gif.Show();
  EXPECT_EQ(gif.picture_width(), 4);
  EXPECT_EQ(gif.picture_height(), 4);
  Canvas canvas(4, 4);
  gif.PaintTo(canvas.dc());
  // The whole 8 x 8 picture at half size: its 2 x 2 see-through corner is one pixel now.
  EXPECT_EQ(canvas.At(0, 0), kParentColor);
  EXPECT_EQ(canvas.At(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(3, 3), RGB(255, 0, 0));
}

TEST_F(AniGIFTest, PictureGrowsWithTheDisplayScale) {
  AniGIF gif;
  ASSERT_TRUE(gif.Create(parent_.hwnd(), 10, 10, 16, 16, 1));
  ASSERT_TRUE(gif.LoadMemory(kAnimatedGif, sizeof kAnimatedGif));
  gif.Show();
  // 8 * 1.5 = 12. Centred in 16, that covers 2..13, and the 2 x 2 corner becomes 3 x 3.
  gif.SetScale(1.5);
  EXPECT_EQ(gif.picture_width(), 12);
  EXPECT_EQ(gif.frame_count(), 3);
  Canvas canvas(16, 16);
  gif.PaintTo(canvas.dc());
  // Centred: 12 x 12 from 2 to 13, its see-through corner 3 x 3 at 2..4.
  EXPECT_EQ(canvas.At(1, 1), kParentColor);
  EXPECT_EQ(canvas.At(2, 2), kParentColor);
  EXPECT_EQ(canvas.At(8, 8), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(13, 13), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(14, 14), kParentColor);
  // A larger control keeps the picture's scaled size; a smaller one shrinks it to fit.
  gif.Place(10, 10, 6, 6);
  EXPECT_EQ(gif.picture_width(), 6);
}

TEST_F(AniGIFTest, ClickIsPressAndReleaseInside) {
  AniGIF gif;
  ASSERT_TRUE(gif.Create(parent_.hwnd(), 10, 10, 16, 16, 1));
  ASSERT_TRUE(gif.LoadMemory(kAnimatedGif, sizeof kAnimatedGif));
  gif.Show();
  int clicks = 0;
  gif.on_click = [&clicks] { ++clicks; };

  // A press inside takes the mouse capture, so the release is seen even when it happens outside.
  SendMessageW(gif.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, Point(3, 3));
  EXPECT_EQ(GetCapture(), gif.hwnd());
  SendMessageW(gif.hwnd(), WM_LBUTTONUP, 0, Point(4, 4));
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(GetCapture(), gif.hwnd());

  SendMessageW(gif.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, Point(3, 3));
  // Moved and released outside the 16 x 16 control: the press is dropped without a click.
  SendMessageW(gif.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, Point(60, 3));
  SendMessageW(gif.hwnd(), WM_LBUTTONUP, 0, Point(60, 3));
  EXPECT_EQ(clicks, 1) << "released outside";

  SendMessageW(gif.hwnd(), WM_LBUTTONUP, 0, Point(4, 4));
  EXPECT_EQ(clicks, 1) << "a release without a press";

  // The right and the middle button click it too.
  SendMessageW(gif.hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, Point(3, 3));
  SendMessageW(gif.hwnd(), WM_RBUTTONUP, 0, Point(4, 4));
  EXPECT_EQ(clicks, 2) << "right button";
  SendMessageW(gif.hwnd(), WM_MBUTTONDOWN, MK_MBUTTON, Point(3, 3));
  SendMessageW(gif.hwnd(), WM_MBUTTONUP, 0, Point(4, 4));
  EXPECT_EQ(clicks, 3) << "middle button";
  EXPECT_NE(GetCapture(), gif.hwnd());
  // Every message went to the control itself, and the parent's counter stays 0.
  EXPECT_EQ(parent_.button_down_count, 0) << "presses stay with the control";
}

// A strip of three 11 x 9 cells: red, green, blue, each with a mask-coloured left column.
UniqueBitmap MakeStrip() {
  // Three 11-pixel cells make a 33 x 9 strip. Each cell's left column is painted kMask, so column
  // 0 of the button should show the parent.
  const int cell = 11, height = 9;
  Canvas canvas(cell * 3, height);
  const COLORREF colors[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  for (int i = 0; i < 3; ++i) {
    RECT r{i * cell, 0, (i + 1) * cell, height};
    UniqueBrush brush(CreateSolidBrush(colors[i]));
    FillRect(canvas.dc(), &r, brush.get());
    RECT column{i * cell, 0, i * cell + 1, height};
    UniqueBrush mask(CreateSolidBrush(kMask));
    FillRect(canvas.dc(), &column, mask.get());
  }
  // A DDB copy, as the program's own bitmaps come from LoadImage.
  WindowDc screen(nullptr);
  // The canvas is copied into a device-dependent bitmap made compatible with the screen.
  UniqueBitmap strip(CreateCompatibleBitmap(screen.get(), cell * 3, height));
  UniqueMemDc dc(CreateCompatibleDC(screen.get()));
  {
    // The guard ends before returning, so the strip is no longer selected into dc. A bitmap can be
    // selected into only one DC at a time.
    SelectGuard select(dc.get(), strip.get());
    BitBlt(dc.get(), 0, 0, cell * 3, height, canvas.dc(), 0, 0, SRCCOPY);
  }
  return strip;
}

// Outer window size in pixels, taken from the screen rectangle.
SIZE WindowSize(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

TEST_F(ImageButtonTest, SizedToOneCell) {
  UniqueBitmap strip = MakeStrip();
  ImageButton before;
  // A picture set before Create sizes the button to one cell when it is made. After calls
  // SetPicture later, and both must end 11 x 9.
  before.SetPicture(strip.get(), kMask);
  ASSERT_TRUE(before.Create(parent_.hwnd(), 8, 120, 2));
  EXPECT_EQ(WindowSize(before.hwnd()).cx, 11);
  EXPECT_EQ(WindowSize(before.hwnd()).cy, 9);

  ImageButton after;
  ASSERT_TRUE(after.Create(parent_.hwnd(), 30, 120, 3));
  after.SetPicture(strip.get(), kMask);
  EXPECT_EQ(after.cell_width(), 11);
  EXPECT_EQ(after.cell_height(), 9);
  EXPECT_EQ(WindowSize(after.hwnd()).cx, 11);
  EXPECT_EQ(WindowSize(after.hwnd()).cy, 9);
  RECT r{};
  GetWindowRect(after.hwnd(), &r);
  // Converts the screen rectangle into the parent's client coordinates, to check that the button
  // stayed where Create put it.
  MapWindowPoints(nullptr, parent_.hwnd(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 120);

  // At another display scale the cells are scaled, and the button with them.
  after.SetCellSize(22, 18);
  EXPECT_EQ(WindowSize(after.hwnd()).cx, 22);
  EXPECT_EQ(WindowSize(after.hwnd()).cy, 18);
}

// Normal shows the red cell, hover the green one, pressed the blue one. A release inside clicks
// once and returns to hover; a leave returns to normal.
TEST_F(ImageButtonTest, LooksFollowTheMouseAndClickFiresOnce) {
  ImageButton button;
  ASSERT_TRUE(button.Create(parent_.hwnd(), 8, 120, 2));
  {
    UniqueBitmap strip = MakeStrip();
    button.SetPicture(strip.get(), kMask);
  }  // the button keeps its own copy
  int clicks = 0;
  button.on_click = [&clicks] { ++clicks; };
  Canvas canvas(11, 9);

  EXPECT_EQ(button.state(), ImageButton::kNormal);
  button.PaintTo(canvas.dc());
  EXPECT_EQ(canvas.At(0, 4), kParentColor) << "the mask colour is see-through";
  EXPECT_EQ(canvas.At(5, 4), RGB(255, 0, 0));

  SendMessageW(button.hwnd(), WM_MOUSEMOVE, 0, Point(5, 4));
  EXPECT_EQ(button.state(), ImageButton::kHover);
  button.PaintTo(canvas.dc());
  EXPECT_EQ(canvas.At(5, 4), RGB(0, 255, 0));
  EXPECT_EQ(canvas.At(0, 4), kParentColor);

  SendMessageW(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 4));
  EXPECT_EQ(button.state(), ImageButton::kPressed);
  EXPECT_EQ(GetCapture(), button.hwnd());
  button.PaintTo(canvas.dc());
  EXPECT_EQ(canvas.At(5, 4), RGB(0, 0, 255));
  EXPECT_EQ(clicks, 0);

  SendMessageW(button.hwnd(), WM_LBUTTONUP, 0, Point(5, 4));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.state(), ImageButton::kHover);
  EXPECT_NE(GetCapture(), button.hwnd());

  SendMessageW(button.hwnd(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(button.state(), ImageButton::kNormal);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(parent_.button_down_count, 0) << "presses stay with the button";
}

TEST_F(ImageButtonTest, ReleaseOutsideDoesNotClick) {
  ImageButton button;
  ASSERT_TRUE(button.Create(parent_.hwnd(), 8, 120, 2));
  UniqueBitmap strip = MakeStrip();
  button.SetPicture(strip.get(), kMask);
  int clicks = 0;
  button.on_click = [&clicks] { ++clicks; };

  SendMessageW(button.hwnd(), WM_MOUSEMOVE, 0, Point(5, 4));
  SendMessageW(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 4));
  EXPECT_EQ(button.state(), ImageButton::kPressed);
  // Held but outside, the button looks normal. Moving back inside shows it pressed again, and a
  // release outside gives no click.
  SendMessageW(button.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, Point(40, 30));
  EXPECT_EQ(button.state(), ImageButton::kNormal) << "held but outside";
  SendMessageW(button.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, Point(2, 2));
  EXPECT_EQ(button.state(), ImageButton::kPressed) << "back inside";
  SendMessageW(button.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, Point(-3, 2));
  SendMessageW(button.hwnd(), WM_LBUTTONUP, 0, Point(-3, 2));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.state(), ImageButton::kNormal);
  EXPECT_NE(GetCapture(), button.hwnd());
}

TEST_F(ImageButtonTest, LosingTheCaptureCancelsThePress) {
  ImageButton button;
  ASSERT_TRUE(button.Create(parent_.hwnd(), 8, 120, 2));
  UniqueBitmap strip = MakeStrip();
  button.SetPicture(strip.get(), kMask);
  int clicks = 0;
  button.on_click = [&clicks] { ++clicks; };
  SendMessageW(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 4));
  EXPECT_EQ(button.state(), ImageButton::kPressed);
  // Taking the capture away makes the system send WM_CAPTURECHANGED, which must end the press, so
  // the later release gives no click.
  ReleaseCapture();
  EXPECT_NE(button.state(), ImageButton::kPressed);
  SendMessageW(button.hwnd(), WM_LBUTTONUP, 0, Point(5, 4));
  EXPECT_EQ(clicks, 0);
}

// Reads one pixel of the screen.
COLORREF ScreenPixel(int x, int y) {
  // Reads the real screen, so the parent must be on top and visible; the on-screen tests make it
  // topmost first.
  WindowDc screen(nullptr);
  return GetPixel(screen.get(), x, y);
}

POINT ScreenPoint(HWND hwnd, int x, int y) {
  POINT pt{x, y};
  ClientToScreen(hwnd, &pt);
  return pt;
}

// Real mouse input, as the user gives it.
void MouseTo(POINT pt) {
  // Moves the real cursor. The pump then lets the resulting mouse messages reach the window under
  // it.
  SetCursorPos(pt.x, pt.y);
  Pump(30);
}
// No MOUSEEVENTF_MOVE flag and no coordinates, so the button acts at the current cursor position.
void MouseButton(bool down) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  SendInput(1, &input, sizeof input);
  Pump(30);
}

TEST_F(ControlsOnScreenTest, BothControlsPaintOverTheParent) {
  SetWindowPos(parent_.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  AniGIF gif;
  ASSERT_TRUE(gif.Create(parent_.hwnd(), 10, 10, 16, 16, 1));
  ASSERT_TRUE(gif.LoadMemory(kAnimatedGif, sizeof kAnimatedGif));
  // Held at frame 0 (red), so the sampled pixel cannot change between frames.
  gif.SetAnimate(false);
  gif.Show();
  ImageButton button;
  ASSERT_TRUE(button.Create(parent_.hwnd(), 8, 120, 2));
  UniqueBitmap strip = MakeStrip();
  button.SetPicture(strip.get(), kMask);
  RedrawWindow(parent_.hwnd(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump(50);

  const POINT g = ScreenPoint(gif.hwnd(), 0, 0);
  // Same layout as the offscreen test: the picture at 4..11 in the control, with its corner at
  // 4..5 showing the parent.
  EXPECT_EQ(ScreenPixel(g.x + 1, g.y + 1), kParentColor);
  EXPECT_EQ(ScreenPixel(g.x + 4, g.y + 4), kParentColor);
  EXPECT_EQ(ScreenPixel(g.x + 8, g.y + 8), RGB(255, 0, 0));
  const POINT b = ScreenPoint(button.hwnd(), 0, 0);
  // Column 0 is the mask colour, so the parent shows there. Column 5 is the red normal cell.
  EXPECT_EQ(ScreenPixel(b.x, b.y + 4), kParentColor);
  EXPECT_EQ(ScreenPixel(b.x + 5, b.y + 4), RGB(255, 0, 0));
}

TEST_F(ControlsOnScreenTest, RealMouseHoversPressesAndClicks) {
  SetWindowPos(parent_.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ImageButton button;
  ASSERT_TRUE(button.Create(parent_.hwnd(), 8, 120, 2));
  UniqueBitmap strip = MakeStrip();
  button.SetPicture(strip.get(), kMask);
  AniGIF gif;
  ASSERT_TRUE(gif.Create(parent_.hwnd(), 10, 10, 16, 16, 1));
  ASSERT_TRUE(gif.LoadMemory(kAnimatedGif, sizeof kAnimatedGif));
  gif.Show();
  int button_clicks = 0, gif_clicks = 0;
  button.on_click = [&button_clicks] { ++button_clicks; };
  gif.on_click = [&gif_clicks] { ++gif_clicks; };
  Pump(50);

  // (150, 60) lies outside both controls: the button spans x 8..18, y 120..128, and the picture
  // control spans 10..25.
  MouseTo(ScreenPoint(parent_.hwnd(), 150, 60));
  EXPECT_EQ(button.state(), ImageButton::kNormal);
  MouseTo(ScreenPoint(button.hwnd(), 5, 4));
  EXPECT_EQ(button.state(), ImageButton::kHover);
  MouseButton(true);
  EXPECT_EQ(button.state(), ImageButton::kPressed);
  MouseButton(false);
  EXPECT_EQ(button_clicks, 1);
  EXPECT_EQ(button.state(), ImageButton::kHover);
  MouseTo(ScreenPoint(parent_.hwnd(), 150, 60));
  // The leave notice comes from a timer (about the hover time).
  for (int i = 0; i < 100 && button.state() != ImageButton::kNormal; ++i) Pump(20);
  EXPECT_EQ(button.state(), ImageButton::kNormal);

  MouseTo(ScreenPoint(gif.hwnd(), 8, 8));
  MouseButton(true);
  MouseButton(false);
  EXPECT_EQ(gif_clicks, 1);
  EXPECT_EQ(parent_.button_down_count, 0) << "no press reached the parent";

  // A press on the parent's bare surface does reach it.
  MouseTo(ScreenPoint(parent_.hwnd(), 150, 60));
  MouseButton(true);
  MouseButton(false);
  EXPECT_EQ(parent_.button_down_count, 1);
}

// Blocks in use in the process heap, where the system's controls keep their own data.
size_t ProcessHeapBlocks() {
  // HeapWalk is bracketed by HeapLock and HeapUnlock. Only busy entries, blocks in use, are
  // counted.
  HANDLE heap = GetProcessHeap();
  size_t blocks = 0;
  if (!HeapLock(heap)) return 0;
  PROCESS_HEAP_ENTRY entry{};
  while (HeapWalk(heap, &entry)) {
    if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) ++blocks;
  }
  HeapUnlock(heap);
  return blocks;
}

TEST(LabelsTest, ReleasedLabelsWithAFontLeaveNothingBehind) {
  UniqueFont font(
      CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体"));
  // A hidden STATIC popup that hosts each page; it is destroyed at the end of the test.
  HWND host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                              ModuleInstance(), nullptr);
  ASSERT_NE(host, nullptr);
  constexpr int kLabels = 50;
  // A window with labels, as a settings page has them, made and destroyed.
  auto round = [&] {
    HWND page = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200, host,
                                nullptr, ModuleInstance(), nullptr);
    for (int i = 0; i < kLabels; ++i) {
      Static label;
      ASSERT_TRUE(label.Create(page, 100 + i, "标签(&L)："));
      SendMessageW(label.hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    }
    ReleaseLabels(page);
    DestroyWindow(page);
  };
  // The first round is a warm-up, so one-time allocations are not counted against the later
  // rounds.
  round();
  const size_t before = ProcessHeapBlocks();
  for (int k = 0; k < 4; ++k) round();
  // Four more rounds may add fewer blocks than one round has labels, 50.
  EXPECT_LT(ProcessHeapBlocks(), before + kLabels) << "labels left blocks in the process heap";
  DestroyWindow(host);
}

}  // namespace
}  // namespace vantro

// The item list under a real window system: numbering, a long list set in one go, choosing by
// program, by a real click and from the keyboard, missing pictures, a new DPI, the tab order, and
// a picture of the list for a person to look at.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/dpi_win.h"
#include "base/handles_win.h"
#include "controls/item_list_win.h"
#include "base/window_win.h"
#include "data/wide_win.h"
#include "util/picture_test_util.h"
#include "util/win_test_util.h"

namespace vantro {
namespace {

using testing::ClickAt;
using testing::SendKeys;

constexpr int kListId = 101;
constexpr int kButtonId = 102;

// A plain window in the dialog colour, standing for the settings window.
class Parent : public Window {
 public:
  bool Create(int x, int y, int width, int height) {
    return CreateWindowObject(L"VantroItemListTestParent", WS_EX_CONTROLPARENT,
                              WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, width, height, nullptr,
                              nullptr);
  }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_PAINT) {
      PaintScope paint(hwnd());
      FillRect(paint.dc(), &paint.rect(), GetSysColorBrush(COLOR_BTNFACE));
      return 0;
    }
    return Window::HandleMessage(msg, wp, lp);
  }
};

void PumpOnce() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

using testing::PumpUntil;

// The text of row `index` (0-based) as the list view hands it out.
std::wstring RowText(HWND list_view, int index) {
  wchar_t buffer[260] = {};
  LVITEMW item{};
  item.iSubItem = 0;
  item.pszText = buffer;
  item.cchTextMax = 260;
  SendMessageW(list_view, LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
  return buffer;
}

// The folder of the test program: the built program folder (with its Skin) lies beside it.
std::wstring TestFolder() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring folder(self);
  folder.resize(folder.find_last_of(L'\\') + 1);
  return folder;
}

std::wstring SkinPicture(const wchar_t* name) {
  return TestFolder() + L"Vantro\\Skin\\Default\\" + name;
}

class ItemListTest : public ::testing::Test {
 protected:
  // One parent for all the tests: under Wine without a window manager a shown top-level window
  // takes about two seconds to go away.
  static void SetUpTestSuite() {
    parent_ = new Parent;
    if (!parent_->Create(200, 150, 260, 240)) {
      delete parent_;
      parent_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete parent_;
    parent_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(parent_, nullptr);
    const Scale scale(kDesignDpi);
    ASSERT_TRUE(list_.Create(parent_->hwnd(), kListId, scale));
    const ScaledRect box = scale.TwRect(60, 75, 2715, 2580);
    list_.Place(box.left, box.top, box.width(), box.height());
    list_.on_click = [this](int index) { clicks_.push_back(index); };
    PumpOnce();
  }

  // Real input goes to the foreground window.
  void BringForward() {
    SetForegroundWindow(parent_->hwnd());
    PumpOnce();
  }

  void Fill(int folders) {
    list_.Clear();
    list_.AddNode("已设定的文件夹", ItemList::kTitlePicture);
    for (int k = 1; k <= folders; ++k) {
      list_.AddNode("文件夹 " + std::to_string(k), ItemList::kItemPicture);
    }
    UpdateWindow(parent_->hwnd());
  }

  // The chosen row has reached the screen in the highlight colour (the picture of a window is
  // put on the display a little after it is painted).
  bool ChosenRowOnScreen() {
    const int chosen = list_.SelectedItem();
    if (chosen == 0) return false;
    RECT row{};
    row.left = LVIR_LABEL;
    SendMessageW(list_.list_view(), LVM_GETITEMRECT, chosen - 1, reinterpret_cast<LPARAM>(&row));
    POINT at{row.right - 4, row.top + 2};
    ClientToScreen(list_.list_view(), &at);
    WindowDc screen(nullptr);
    return GetPixel(screen.get(), at.x, at.y) == GetSysColor(COLOR_HIGHLIGHT);
  }

  static Parent* parent_;
  ItemList list_;
  std::vector<int> clicks_;
};

Parent* ItemListTest::parent_ = nullptr;

TEST_F(ItemListTest, NumbersItemsFromOneInTheOrderAdded) {
  EXPECT_EQ(list_.item_count(), 0);
  EXPECT_EQ(list_.AddNode("自动分类设置", ItemList::kTitlePicture), 1);
  EXPECT_EQ(list_.AddNode("其他", ItemList::kItemPicture), 2);
  EXPECT_EQ(list_.AddNode("mp3", ItemList::kItemPicture), 3);
  EXPECT_EQ(SendMessageW(list_.list_view(), LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(RowText(list_.list_view(), 1), L"其他");
  EXPECT_EQ(list_.Caption(3), "mp3");
  EXPECT_EQ(list_.Caption(4), "");
  list_.Clear();
  EXPECT_EQ(list_.item_count(), 0);
  EXPECT_EQ(SendMessageW(list_.list_view(), LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(list_.AddNode("已设定的文件夹", ItemList::kTitlePicture), 1);
  EXPECT_EQ(RowText(list_.list_view(), 0), L"已设定的文件夹");
}

TEST_F(ItemListTest, SetsThirtyTwoThousandItemsInOneGo) {
  constexpr int kCount = 32767;
  std::vector<ItemList::Item> items;
  items.reserve(kCount);
  items.push_back({"已设定的文件夹", ItemList::kTitlePicture});
  for (int k = 1; k < kCount; ++k) items.push_back({"文件夹 " + std::to_string(k)});
  LARGE_INTEGER frequency{}, begin{}, end{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&begin);
  list_.SetItems(std::move(items));
  UpdateWindow(parent_->hwnd());
  QueryPerformanceCounter(&end);
  std::printf("[ info     ] %d items set and shown in %.1f ms\n", kCount,
              1000.0 * static_cast<double>(end.QuadPart - begin.QuadPart) /
                  static_cast<double>(frequency.QuadPart));
  EXPECT_EQ(list_.item_count(), kCount);
  EXPECT_EQ(SendMessageW(list_.list_view(), LVM_GETITEMCOUNT, 0, 0), kCount);
  EXPECT_EQ(RowText(list_.list_view(), kCount - 1), L"文件夹 32766");
  list_.Select(kCount);
  EXPECT_EQ(list_.SelectedItem(), kCount);
  // Scrolled to the end: the last row is in view.
  RECT client{}, row{};
  GetClientRect(list_.list_view(), &client);
  row.left = LVIR_BOUNDS;
  SendMessageW(list_.list_view(), LVM_GETITEMRECT, kCount - 1, reinterpret_cast<LPARAM>(&row));
  EXPECT_GE(row.top, 0);
  EXPECT_LE(row.bottom, client.bottom);
  // The one column fills the width left beside the scroll bar.
  EXPECT_EQ(SendMessageW(list_.list_view(), LVM_GETCOLUMNWIDTH, 0, 0), client.right);
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(ItemListTest, SelectsByProgramWithoutReporting) {
  Fill(4);
  EXPECT_EQ(list_.SelectedItem(), 0);
  list_.Select(2);
  EXPECT_EQ(list_.SelectedItem(), 2);
  list_.Select(5);
  EXPECT_EQ(list_.SelectedItem(), 5);
  list_.Select(0);
  EXPECT_EQ(list_.SelectedItem(), 0);
  list_.Select(2);
  list_.Select(6);  // no such item
  EXPECT_EQ(list_.SelectedItem(), 0);
  list_.Clear();
  EXPECT_EQ(list_.SelectedItem(), 0);
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(ItemListTest, ClickOnAnItemReportsIt) {
  Fill(5);
  BringForward();
  // Each click lands a bit further right, so that two clicks never make a double click.
  int across = 2;
  auto click_row = [this, &across](int item) {
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageW(list_.list_view(), LVM_GETITEMRECT, item - 1, reinterpret_cast<LPARAM>(&row));
    POINT at{row.left + (row.right - row.left) * across++ / 8, (row.top + row.bottom) / 2};
    ClientToScreen(list_.list_view(), &at);
    ClickAt(at);
  };
  click_row(3);
  ASSERT_TRUE(PumpUntil([this] { return !clicks_.empty(); }));
  EXPECT_EQ(clicks_, std::vector<int>{3});
  EXPECT_EQ(list_.SelectedItem(), 3);
  EXPECT_EQ(GetFocus(), list_.list_view());
  // A click on the item already chosen reports it again; another item reports that one.
  click_row(3);
  ASSERT_TRUE(PumpUntil([this] { return clicks_.size() == 2; }));
  click_row(1);
  ASSERT_TRUE(PumpUntil([this] { return clicks_.size() == 3; }));
  // A key sent after the clicks and waited for: any second report of a click has come by then.
  SendKeys({VK_DOWN});
  ASSERT_TRUE(PumpUntil([this] { return clicks_.size() >= 4 && clicks_.back() == 2; }));
  EXPECT_EQ(clicks_, (std::vector<int>{3, 3, 1, 2}));
  EXPECT_EQ(list_.SelectedItem(), 2);
}

TEST_F(ItemListTest, KeysMoveTheChoiceAndReportIt) {
  Fill(30);
  BringForward();
  SetFocus(list_.hwnd());  // the container passes the focus on
  EXPECT_EQ(GetFocus(), list_.list_view());
  list_.Select(1);
  SendKeys({VK_DOWN});
  ASSERT_TRUE(PumpUntil([this] { return clicks_.size() == 1; }));
  EXPECT_EQ(clicks_.back(), 2);
  SendKeys({VK_END});
  ASSERT_TRUE(PumpUntil([this] { return clicks_.size() == 2; }));
  EXPECT_EQ(clicks_.back(), 31);
  EXPECT_EQ(list_.SelectedItem(), 31);
  SendKeys({VK_HOME});
  ASSERT_TRUE(PumpUntil([this] { return clicks_.size() == 3; }));
  EXPECT_EQ(clicks_.back(), 1);
  SendKeys({VK_NEXT});
  ASSERT_TRUE(PumpUntil([this] { return clicks_.size() == 4; }));
  EXPECT_GT(clicks_.back(), 2);
  EXPECT_EQ(list_.SelectedItem(), clicks_.back());
  SendKeys({VK_PRIOR});
  ASSERT_TRUE(PumpUntil([this] { return clicks_.size() == 5; }));
  EXPECT_EQ(clicks_.back(), 1);
  // Already at the top: nothing changes and nothing is reported. End is sent after it and
  // waited for, so the Up key has surely been handled by then.
  SendKeys({VK_UP});
  SendKeys({VK_END});
  ASSERT_TRUE(PumpUntil([this] { return clicks_.size() == 6; }));
  EXPECT_EQ(clicks_.back(), 31);
}

TEST_F(ItemListTest, MissingPicturesShowItemsWithoutPictures) {
  list_.LoadPictures(L"Z:\\no\\such\\FolderSet.bmp", L"Z:\\no\\such\\Folder.bmp");
  Fill(3);
  EXPECT_EQ(SendMessageW(list_.list_view(), LVM_GETIMAGELIST, LVSIL_SMALL, 0), 0);
  EXPECT_EQ(RowText(list_.list_view(), 3), L"文件夹 3");
  // One of the two there: both kinds keep their own slot.
  UniqueBitmap picture(CreateBitmap(16, 16, 1, 32, nullptr));
  list_.SetPictures(nullptr, picture.get());
  UpdateWindow(parent_->hwnd());
  const auto images = reinterpret_cast<HIMAGELIST>(
      SendMessageW(list_.list_view(), LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(images), 2);
}

TEST_F(ItemListTest, PicturesAndFontFollowTheScale) {
  const std::wstring title = SkinPicture(L"FolderSet.bmp");
  if (GetFileAttributesW(title.c_str()) == INVALID_FILE_ATTRIBUTES) {
    GTEST_SKIP() << "build the program folder first";
  }
  list_.LoadPictures(title, SkinPicture(L"Folder.bmp"));
  Fill(3);
  for (const int dpi : {96, 144}) {
    const Scale scale(dpi);
    list_.SetScale(scale);
    const auto images = reinterpret_cast<HIMAGELIST>(
        SendMessageW(list_.list_view(), LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    ASSERT_NE(images, nullptr);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images, &cx, &cy);
    EXPECT_EQ(cx, SmallIconSize(scale)) << dpi;
    EXPECT_EQ(cy, SmallIconSize(scale)) << dpi;
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(list_.list_view(), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    EXPECT_EQ(font.lfHeight, scale.FontHeight(9)) << dpi;
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageW(list_.list_view(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    EXPECT_GE(row.bottom - row.top, SmallIconSize(scale)) << dpi;
  }
}

TEST_F(ItemListTest, TabReachesTheList) {
  HWND button = CreateWindowExW(0, L"BUTTON", L"添加", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 200,
                                80, 24, parent_->hwnd(), reinterpret_cast<HMENU>(kButtonId),
                                ModuleInstance(), nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_NE(GetWindowLongW(list_.list_view(), GWL_STYLE) & WS_TABSTOP, 0);
  EXPECT_EQ(GetNextDlgTabItem(parent_->hwnd(), button, FALSE), list_.list_view());
  EXPECT_EQ(GetNextDlgTabItem(parent_->hwnd(), list_.list_view(), FALSE), button);
  DestroyWindow(button);
}

// With VANTRO_SHOT_DIR set, saves the list with the program's pictures (item 3 chosen) as
// item-list-96.bmp there, and laid out for 144 DPI as item-list-144.bmp, for a person to look
// at.
TEST_F(ItemListTest, PictureOfTheList) {
  const char* dir = std::getenv("VANTRO_SHOT_DIR");
  if (dir == nullptr) GTEST_SKIP() << "VANTRO_SHOT_DIR not set";
  list_.LoadPictures(SkinPicture(L"FolderSet.bmp"), SkinPicture(L"Folder.bmp"));
  list_.Clear();
  list_.AddNode("已设定的文件夹", ItemList::kTitlePicture);
  for (const char* name :
       {"我的文档", "下载", "图片 Pictures", "音乐", "一个名字很长很长很长的文件夹", "工作", "备份",
        "视频", "临时", "项目资料"}) {
    list_.AddNode(name, ItemList::kItemPicture);
  }
  list_.Select(3);
  SetFocus(list_.hwnd());
  RedrawWindow(parent_->hwnd(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_TRUE(PumpUntil([this] { return ChosenRowOnScreen(); }));
  const std::string path = std::string(dir) + "\\item-list-96.bmp";
  EXPECT_TRUE(testing::SaveWindowBmp(parent_->hwnd(), path)) << path;
  // The same laid out for 144 DPI, in a parent made large enough for a moment.
  const Scale scale(144);
  list_.SetScale(scale);
  const ScaledRect box = scale.TwRect(60, 75, 2715, 2580);
  list_.Place(box.left, box.top, box.width(), box.height());
  SetWindowPos(parent_->hwnd(), nullptr, 0, 0, scale.Px(260), scale.Px(240),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(parent_->hwnd(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_TRUE(PumpUntil([this] { return ChosenRowOnScreen(); }));
  const std::string path144 = std::string(dir) + "\\item-list-144.bmp";
  EXPECT_TRUE(testing::SaveWindowBmp(parent_->hwnd(), path144)) << path144;
  SetWindowPos(parent_->hwnd(), nullptr, 0, 0, 260, 240,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace
}  // namespace vantro

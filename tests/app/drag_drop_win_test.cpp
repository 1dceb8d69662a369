// Files dragged over a real drop window by OLE drag and drop: the window's drop target is called
// as OLE calls it, with a data object holding CF_HDROP; the bubble beside the window tells what
// the drop would do, the effect matches it, and the drop lands the files once.
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drop/drop_preview.h"
#include "app/drop_window_win.h"
#include "data/record_files.h"
#include "data/wide_win.h"
#include "util/data_test_util.h"
#include "util/drop_test_util.h"
#include "util/win_test_util.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;

// A data object holding files as the shell's does: CF_HDROP in global memory, and nothing else;
// or, without files, a drag of something else (it offers no CF_HDROP).
class FilesDataObject final : public IDataObject {
 public:
  explicit FilesDataObject(std::vector<fs::path> files) : files_(std::move(files)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
      *out = static_cast<IDataObject*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    *medium = STGMEDIUM{};
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = testing::MakeDrop(files_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    return !files_.empty() && format != nullptr && format->cfFormat == CF_HDROP &&
                   (format->tymed & TYMED_HGLOBAL)
               ? S_OK
               : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  std::vector<fs::path> files_;
  ULONG references_ = 1;
};

// OLE for the thread, for as long as the test lives (outliving the window's registration).
struct OleScope {
  OleScope() { result = OleInitialize(nullptr); }
  ~OleScope() {
    if (SUCCEEDED(result)) OleUninitialize();
  }
  HRESULT result;
};

void WriteFile(const fs::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

class DragDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(ole_.result));
    ASSERT_TRUE(window_.Start());
    testing::PumpMessages();  // the rest of start-up: drops among it
    target_ = window_.drop_target();
    src_ = dir_ / "src";
    fs::create_directories(src_);
  }

  fs::path Source(const std::string& name) {
    const fs::path file = dir_ / ("src/" + name);
    WriteFile(file, name);
    return file;
  }

  // A folder named `name` at `path` made the target, as choosing its record makes it.
  void UseFolder(const std::string& name, const fs::path& path) {
    window_.state().set_current_folder_id(1);
    window_.state().set_current_folder_path(Narrow(path.wstring()));
    window_.state().SetCaption(name);
  }
  void UseAutoSort() {
    window_.state().set_current_folder_id(0);
    window_.state().SetCaption("自动分类");
  }

  DWORD Enter(IDataObject* data) {
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    EXPECT_EQ(target_->DragEnter(data, MK_LBUTTON, Middle(), &effect), S_OK);
    return effect;
  }
  DWORD Over() {
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    EXPECT_EQ(target_->DragOver(MK_LBUTTON, Middle(), &effect), S_OK);
    return effect;
  }
  DWORD Drop(IDataObject* data) {
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    EXPECT_EQ(target_->Drop(data, MK_LBUTTON, Middle(), &effect), S_OK);
    return effect;
  }
  POINTL Middle() const {
    RECT r{};
    GetWindowRect(window_.hwnd(), &r);
    return POINTL{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  std::wstring BubbleTitle() const {
    wchar_t title[256] = {};
    GetWindowTextW(window_.drag_bubble().hwnd(), title, 256);
    return title;
  }

  // Handles the waiting messages one by one; once a drop has been handled, the operation is
  // taken away, so that a drop handled twice is counted but does nothing a second time.
  void PumpDrops() {
    const int before = window_.drops_handled();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      if (window_.drops_handled() > before && window_.state().operation() != Operation::kNone) {
        window_.state().SetOperation(Operation::kNone);
      }
    }
  }

  OleScope ole_;
  testing::TempFolder dir_;
  DropWindow window_{dir_.path()};
  IDropTarget* target_ = nullptr;
  fs::path src_;
};

TEST_F(DragDropTest, TheWindowIsRegisteredWithOle) {
  // A second registration is refused: the window has its drop target already.
  EXPECT_EQ(RegisterDragDrop(window_.hwnd(), target_), DRAGDROP_E_ALREADYREGISTERED);
  // It accepts WM_DROPFILES too, for sources that only post that.
  EXPECT_TRUE(GetWindowLongW(window_.hwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

TEST_F(DragDropTest, HoveringTellsWhatTheDropWouldDoAndTouchesNothing) {
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({"其他", Narrow((dir_ / "Other").wstring())}));
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".mp3", Narrow((dir_ / "音乐").wstring())}));
  const fs::path music = dir_ / "我的音乐";
  struct Case {
    Operation op;
    bool auto_sort;
    const char* text;
    DWORD effect;
  } cases[] = {
      {Operation::kCopy, false, "复制 3 个文件 → 唱片", DROPEFFECT_COPY},
      {Operation::kMove, false, "移动 3 个文件 → 唱片", DROPEFFECT_MOVE},
      {Operation::kDelete, false, "删除 3 个文件 → 回收站", DROPEFFECT_MOVE},
      {Operation::kMove, true, "自动分类：2 → 音乐，1 → 其他", DROPEFFECT_MOVE},
      {Operation::kCopy, true, "自动分类：2 → 音乐，1 → 其他", DROPEFFECT_COPY},
      {Operation::kNone, false, "未选择操作，3 个文件不会被处理", DROPEFFECT_NONE},
  };
  UseFolder("唱片", music);
  FilesDataObject data({Source("a.mp3"), Source("b.jpg"), Source("c.MP3")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.auto_sort) {
      UseAutoSort();
    } else {
      UseFolder("唱片", music);
    }
    window_.state().SetOperation(c.op);
    EXPECT_EQ(Enter(&data), c.effect);
    EXPECT_EQ(Over(), c.effect);
    testing::PumpMessages();
    ASSERT_TRUE(window_.drag_bubble().visible());
    EXPECT_EQ(BubbleTitle(), Widen(c.text));
    EXPECT_EQ(window_.drag_bubble().text(), Widen(c.text));
    EXPECT_EQ(target_->DragLeave(), S_OK);
    testing::PumpMessages();
    EXPECT_FALSE(window_.drag_bubble().visible());
  }
  // Hovering made no folder and moved no file.
  EXPECT_FALSE(fs::exists(music));
  EXPECT_FALSE(fs::exists(dir_ / "音乐"));
  EXPECT_FALSE(fs::exists(dir_ / "other"));
  EXPECT_TRUE(fs::exists(src_ / "a.mp3"));
  EXPECT_EQ(window_.drops_handled(), 0);
}

TEST_F(DragDropTest, TheBubbleStandsBesideTheWindowOnTheSideWithRoom) {
  FilesDataObject data({Source("a.txt")});
  UseFolder("唱片", dir_ / "x");
  window_.state().SetOperation(Operation::kCopy);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  for (const bool at_right_edge : {false, true}) {
    SCOPED_TRACE(at_right_edge ? "at the right edge" : "room on the right");
    RECT w{};
    GetWindowRect(window_.hwnd(), &w);
    const int x = at_right_edge ? work.right - (w.right - w.left) : work.left + 100;
    SetWindowPos(window_.hwnd(), nullptr, x, work.top + 100, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(window_.hwnd(), &w);
    Enter(&data);
    RECT b{};
    GetWindowRect(window_.drag_bubble().hwnd(), &b);
    if (at_right_edge) {
      EXPECT_LT(b.right, w.left);
    } else {
      EXPECT_GT(b.left, w.right);
    }
    EXPECT_GE(b.left, work.left);
    EXPECT_LE(b.right, work.right);
    EXPECT_NEAR((b.top + b.bottom) / 2, (w.top + w.bottom) / 2, 1);
    EXPECT_TRUE(GetWindowLongW(window_.drag_bubble().hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_NE(GetForegroundWindow(), window_.drag_bubble().hwnd());  // it takes no focus
    target_->DragLeave();
    testing::PumpMessages();
  }
}

TEST_F(DragDropTest, CrossingAControlDoesNotBlinkTheBubble) {
  // Wine leaves and enters again as the pointer crosses one of the window's controls.
  FilesDataObject data({Source("a.txt")});
  UseFolder("唱片", dir_ / "x");
  window_.state().SetOperation(Operation::kCopy);
  Enter(&data);
  target_->DragLeave();
  Enter(&data);
  testing::PumpMessages();
  EXPECT_TRUE(window_.drag_bubble().visible());
  target_->DragLeave();
  testing::PumpMessages();
  EXPECT_FALSE(window_.drag_bubble().visible());
}

TEST_F(DragDropTest, DropLandsTheFilesOnce) {
  const fs::path music = dir_ / "new" / "音乐";
  UseFolder("唱片", music);
  struct Case {
    Operation op;
    const char* name;
  } cases[] = {{Operation::kCopy, "copied.txt"}, {Operation::kMove, "moved.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Source(c.name);
    FilesDataObject data({file});
    window_.state().SetOperation(c.op);
    const int before = window_.drops_handled();
    Enter(&data);
    Over();
    // The source is told "copied" either way: the files are ours to copy or move.
    EXPECT_EQ(Drop(&data), DROPEFFECT_COPY);
    EXPECT_FALSE(window_.drag_bubble().visible());
    testing::PumpMessages();
    EXPECT_EQ(window_.drops_handled(), before + 1);
    EXPECT_TRUE(fs::exists(music / c.name));
    EXPECT_EQ(fs::exists(file), c.op == Operation::kCopy);
  }
}

TEST_F(DragDropTest, ADropPostedAsWmDropFilesTooIsHandledOnce) {
  UseFolder("唱片", dir_ / "out");
  // The system's WM_DROPFILES for the same drop before the OLE drop, or after it.
  for (const bool files_message_first : {true, false}) {
    SCOPED_TRACE(files_message_first ? "WM_DROPFILES first" : "WM_DROPFILES after");
    const fs::path file = Source(files_message_first ? "first.txt" : "after.txt");
    FilesDataObject data({file});
    window_.state().SetOperation(Operation::kCopy);
    const int before = window_.drops_handled();
    if (files_message_first) {
      PostMessageW(window_.hwnd(), WM_DROPFILES,
                   reinterpret_cast<WPARAM>(testing::MakeDrop({file})), 0);
    }
    Enter(&data);
    EXPECT_EQ(Drop(&data), DROPEFFECT_COPY);
    if (!files_message_first) {
      PostMessageW(window_.hwnd(), WM_DROPFILES,
                   reinterpret_cast<WPARAM>(testing::MakeDrop({file})), 0);
    }
    PumpDrops();
    EXPECT_EQ(window_.drops_handled(), before + 1);
    EXPECT_TRUE(fs::exists(dir_ / "out" / file.filename()));
  }
}

TEST_F(DragDropTest, AnotherDropWaitingInTheQueueIsStillHandled) {
  UseFolder("唱片", dir_ / "out");
  window_.state().SetOperation(Operation::kCopy);
  const fs::path dragged = Source("dragged.txt");
  const fs::path other = Source("other.txt");
  FilesDataObject data({dragged});
  Enter(&data);
  Drop(&data);
  PostMessageW(window_.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(testing::MakeDrop({other})),
               0);
  testing::PumpMessages();
  EXPECT_EQ(window_.drops_handled(), 2);
  EXPECT_TRUE(fs::exists(dir_ / "out" / "dragged.txt"));
  EXPECT_TRUE(fs::exists(dir_ / "out" / "other.txt"));
}

TEST_F(DragDropTest, NoOperationDropsNothingAndADragOfNoFilesShowsNoBubble) {
  UseFolder("唱片", dir_ / "out");
  window_.state().SetOperation(Operation::kNone);
  FilesDataObject files({Source("a.txt")});
  Enter(&files);
  EXPECT_EQ(Drop(&files), DROPEFFECT_NONE);
  testing::PumpMessages();
  EXPECT_FALSE(window_.drag_bubble().visible());
  EXPECT_EQ(window_.drops_handled(), 0);
  EXPECT_FALSE(fs::exists(dir_ / "out"));

  window_.state().SetOperation(Operation::kCopy);
  testing::PumpMessages();
  FilesDataObject text({});  // text, a picture: no files
  EXPECT_EQ(Enter(&text), DROPEFFECT_NONE);
  EXPECT_FALSE(window_.drag_bubble().visible());
  EXPECT_EQ(Drop(&text), DROPEFFECT_NONE);
  testing::PumpMessages();
  EXPECT_EQ(window_.drops_handled(), 0);
}

}  // namespace
}  // namespace vantro

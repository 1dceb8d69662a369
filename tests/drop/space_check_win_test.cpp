// Room on the target disk, checked on a real drop window with real files: the dropped items are
// counted, a target without room (its free space given through the seam) brings the question,
// and the answer decides whether anything happens. Cancelling the count touches nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/drop_window_win.h"
#include "drop/space_check.h"
#include "drop/space_check_win.h"
#include "drop/run_drop_win.h"
#include "base/message_box_win.h"
#include "data/wide_win.h"
#include "util/data_test_util.h"
#include "util/drop_test_util.h"
#include "util/win_test_util.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;

void WriteSized(const fs::path& file, size_t bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << std::string(bytes, 'v');
}

// Every file under a folder, as "relative path:size", sorted.
std::vector<std::string> Listing(const fs::path& root) {
  std::vector<std::string> out;
  if (!fs::exists(root)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      out.push_back(Narrow(fs::relative(entry.path(), root).wstring()) + ":" +
                    std::to_string(entry.file_size()));
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

struct Question {
  HWND owner;
  std::string text, title;
  UINT flags;
  bool count_window_shown;
};

class DropSpaceTest : public ::testing::Test {
 protected:
  static inline std::optional<uint64_t> free_bytes;
  static inline std::vector<std::string> asked_volumes;

  static std::optional<uint64_t> FakeFreeBytes(const std::string& volume) {
    asked_volumes.push_back(volume);
    return free_bytes;
  }

  void SetUp() override {
    ASSERT_TRUE(window_.Start());
    testing::PumpMessages();
    free_bytes.reset();
    asked_volumes.clear();
    previous_query_ = SetFreeSpaceQuery(&DropSpaceTest::FakeFreeBytes);
    previous_responder_ = SetMessageResponder(
        [this](HWND owner, std::string_view text, std::string_view title, UINT flags) {
          questions_.push_back({owner, std::string(text), std::string(title), flags,
                                CountWindowHandle() != nullptr});
          return answer_;
        });
    MakeSources();
  }

  // Fresh sources, no target, nothing asked yet.
  void MakeSources() {
    fs::remove_all(dir_ / "目标");
    fs::remove_all(dir_ / "src");
    questions_.clear();
    asked_volumes.clear();
    // 1000 bytes in all: two files and a folder tree with an empty file in its depth.
    src_ = dir_ / "src";
    WriteSized(src_ / "a.txt", 100);
    WriteSized(src_ / "b.bin", 200);
    WriteSized(src_ / "tree" / "x.dat", 300);
    WriteSized(src_ / "tree" / "sub" / "y.dat", 400);
    WriteSized(src_ / "tree" / "sub" / "deeper" / "z", 0);
    dropped_ = {src_ / "a.txt", src_ / "b.bin", src_ / "tree"};
    source_listing_ = Listing(src_);
    // A target still to be made, two levels deep.
    target_ = dir_ / "目标" / "新";
    window_.state().set_current_folder_id(1);
    window_.state().set_current_folder_path(Narrow(target_.wstring()));
  }

  void TearDown() override {
    SetFreeSpaceQuery(previous_query_);
    SetMessageResponder(previous_responder_);
  }

  void Drop() {
    const HDROP drop = testing::MakeDrop(dropped_);
    EXPECT_EQ(SendMessageW(window_.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0), 0);
  }

  void ExpectUntouched() {
    EXPECT_EQ(Listing(src_), source_listing_);
    EXPECT_FALSE(fs::exists(dir_ / "目标"));
  }

  testing::TempFolder dir_;
  DropWindow window_{dir_.path()};
  fs::path src_, target_;
  std::vector<fs::path> dropped_;
  std::vector<std::string> source_listing_;
  int answer_ = IDNO;
  std::vector<Question> questions_;
  FreeSpaceQuery previous_query_ = nullptr;
  MessageResponder previous_responder_;
};

TEST_F(DropSpaceTest, VolumeOfAFolderStillToBeMadeIsItsParentsVolume) {
  const std::string volume = VolumeOfPath(Narrow(dir_.path().wstring()));
  ASSERT_FALSE(volume.empty());
  EXPECT_EQ(volume.back(), '\\');
  EXPECT_EQ(VolumeOfPath(Narrow(target_.wstring())), volume);
  EXPECT_TRUE(SameVolume(VolumeOfPath(Narrow((src_ / "a.txt").wstring())), volume));
  SetFreeSpaceQuery(nullptr);  // the system's figure
  const std::optional<uint64_t> free = VolumeFreeBytes(volume);
  ASSERT_TRUE(free.has_value());
  EXPECT_GT(*free, 0u);
}

TEST_F(DropSpaceTest, TheAnswerDecidesWhenTheTargetLacksRoom) {
  const struct {
    const char* what;
    Operation op;
    std::optional<uint64_t> free;
    int answer;
    bool asks;
    bool goes_on;
  } kCases[] = {
      {"a copy that just fits starts without a question", Operation::kCopy, 1000, IDNO, false,
       true},
      {"a copy without room asks; no touches nothing", Operation::kCopy, 999, IDNO, true, false},
      {"a copy without room asks; yes copies", Operation::kCopy, 999, IDYES, true, true},
      {"a disk whose free space cannot be asked does not stop a copy", Operation::kCopy,
       std::nullopt, IDNO, false, true},
      {"a move within one disk takes no room and does not ask", Operation::kMove, 0, IDNO, false,
       true},
  };
  const std::string volume = VolumeOfPath(Narrow(target_.wstring()));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeSources();
    free_bytes = c.free;
    answer_ = c.answer;
    window_.state().SetOperation(c.op);
    Drop();

    if (c.asks) {
      ASSERT_EQ(questions_.size(), 1u);
      const Question& q = questions_[0];
      EXPECT_EQ(q.text, "目标磁盘空间不足……是否继续？\n需要 0.9765625KB，可用 0.9755859375KB。");
      EXPECT_EQ(q.title, kNoRoomTitle);
      EXPECT_EQ(q.flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
      EXPECT_EQ(q.owner, window_.hwnd());
      // A count this small is over before its window would show.
      EXPECT_FALSE(q.count_window_shown);
    } else {
      EXPECT_TRUE(questions_.empty()) << questions_[0].text;
    }
    if (c.op == Operation::kCopy) {
      EXPECT_EQ(asked_volumes, std::vector<std::string>{volume});
    } else {
      EXPECT_TRUE(asked_volumes.empty());  // nothing to count, nothing to ask
    }
    if (!c.goes_on) {
      ExpectUntouched();
      continue;
    }
    EXPECT_EQ(Listing(target_), source_listing_);
    if (c.op == Operation::kCopy) {
      EXPECT_EQ(Listing(src_), source_listing_);
    } else {
      EXPECT_TRUE(Listing(src_).empty());
    }
  }
}

// The counting thread waits at its first folder until the test lets it go, so that the count
// outlasts the moment before its window shows.
HANDLE ReleaseEvent() {
  static const HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return release;
}

void HeldCount() {
  WaitForSingleObject(ReleaseEvent(), 20000);
}

// What the test saw of the counting window, and how it is told to stop.
struct CountWindowSeen {
  enum How { kEscape, kCancelButton, kClose };
  static inline How how = kEscape;
  static inline HWND drop = nullptr;
  static inline bool shown = false, drop_enabled = true;
  static inline std::wstring caption, first_line, button;
  static inline HWND owner = nullptr;

  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    const HWND window = CountWindowHandle();
    if (window == nullptr || shown) return;
    shown = IsWindowVisible(window) != FALSE;
    drop_enabled = IsWindowEnabled(drop) != FALSE;
    owner = GetWindow(window, GW_OWNER);
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    caption = text;
    GetWindowTextW(GetWindow(window, GW_CHILD), text, 256);
    first_line = text;
    const HWND cancel = GetDlgItem(window, IDCANCEL);
    GetWindowTextW(cancel, text, 256);
    button = text;
    switch (how) {
      case kEscape:
        PostMessageW(GetFocus() != nullptr ? GetFocus() : window, WM_KEYDOWN, VK_ESCAPE, 0);
        break;
      case kCancelButton:
        PostMessageW(cancel, BM_CLICK, 0, 0);
        break;
      case kClose:
        PostMessageW(window, WM_CLOSE, 0, 0);
        break;
    }
  }
};

TEST_F(DropSpaceTest, CancellingALongCountTouchesNothing) {
  const struct {
    const char* what;
    CountWindowSeen::How how;
  } kCases[] = {
      {"Esc", CountWindowSeen::kEscape},
      {"the cancel button", CountWindowSeen::kCancelButton},
      {"closing the window", CountWindowSeen::kClose},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeSources();
    ResetEvent(ReleaseEvent());
    const CountHook previous_hook = SetCountHook(&HeldCount);
    CountWindowSeen::how = c.how;
    CountWindowSeen::drop = window_.hwnd();
    CountWindowSeen::shown = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &CountWindowSeen::OnTimer);
    free_bytes = 0;  // the question would come, were the count not cancelled
    window_.state().SetOperation(Operation::kCopy);
    Drop();
    KillTimer(nullptr, timer);
    SetEvent(ReleaseEvent());
    SetCountHook(previous_hook);

    EXPECT_TRUE(CountWindowSeen::shown);
    EXPECT_EQ(CountWindowSeen::owner, window_.hwnd());
    EXPECT_FALSE(CountWindowSeen::drop_enabled);
    EXPECT_EQ(CountWindowSeen::caption, Widen(kCountWindowTitle));
    EXPECT_EQ(CountWindowSeen::first_line, L"正在统计所需的磁盘空间……");
    EXPECT_EQ(CountWindowSeen::button, L"取消");
    EXPECT_EQ(CountWindowHandle(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(window_.hwnd()));
    EXPECT_TRUE(questions_.empty());
    ExpectUntouched();
  }
}

// A sink with no window, as the watched folders have: it answers the room question itself and
// notes what it heard.
class QuietSink : public DropSink {
 public:
  HWND Owner() const override { return nullptr; }
  bool GoOnWithoutRoom(std::string_view question) override {
    questions.emplace_back(question);
    return false;
  }
  void Progress(size_t done, size_t total) override { progress.emplace_back(done, total); }
  void Failed(std::string_view message) override { failures.emplace_back(message); }

  std::vector<std::string> questions, failures;
  std::vector<std::pair<size_t, size_t>> progress;
};

DroppedItems ItemsOf(const std::vector<fs::path>& files) {
  DroppedItems items;
  for (const fs::path& f : files) {
    items.wide.push_back(f.wstring());
    items.utf8.push_back(Narrow(f.wstring()));
  }
  return items;
}

// An unattended drop asks its sink, not the user: no message box, no count window, no dialog of
// the shell; it reports each shell operation as it is done, and leaves a name that is taken at
// its target where it is.
TEST_F(DropSpaceTest, AnUnattendedDropAsksItsSinkAndShowsNothing) {
  window_.state().SetOperation(Operation::kCopy);
  DropState state = window_.state().ForDrop();
  const DroppedItems items = ItemsOf(dropped_);

  free_bytes = 999;
  QuietSink refused;
  const DropResult stopped = RunDrop({state, dir_.path(), items, /*unattended=*/true}, refused);
  EXPECT_FALSE(stopped.carried_out);
  ASSERT_EQ(refused.questions.size(), 1u);
  EXPECT_EQ(refused.questions[0],
            "目标磁盘空间不足……是否继续？\n需要 0.9765625KB，可用 0.9755859375KB。");
  EXPECT_TRUE(questions_.empty());
  ExpectUntouched();

  // With room, sorted by extension so that each name is one shell operation; "a.txt" is taken
  // at its target already.
  free_bytes.reset();
  const fs::path text_folder = dir_ / "目标" / "t";
  fs::create_directories(text_folder);
  WriteSized(text_folder / "a.txt", 7);
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({"其他", Narrow((dir_ / "目标" / "o").wstring())}));
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".txt", Narrow(text_folder.wstring())}));
  state.current_folder_id = 0;
  state.operation = Operation::kMove;
  QuietSink sink;
  const DropResult moved = RunDrop({state, dir_.path(), items, /*unattended=*/true}, sink);
  EXPECT_TRUE(moved.carried_out);
  EXPECT_TRUE(sink.questions.empty());
  EXPECT_TRUE(sink.failures.empty()) << sink.failures[0];
  EXPECT_TRUE(questions_.empty()) << questions_[0].text;
  const std::vector<std::pair<size_t, size_t>> progress = {{1, 2}, {2, 2}};
  EXPECT_EQ(sink.progress, progress);
  EXPECT_EQ(moved.name_taken, std::vector<uint32_t>{0});
  EXPECT_EQ(fs::file_size(text_folder / "a.txt"), 7u);  // not overwritten
  EXPECT_EQ(fs::file_size(src_ / "a.txt"), 100u);       // left where it was
  EXPECT_TRUE(fs::exists(dir_ / "目标" / "o" / "b.bin"));
  EXPECT_TRUE(fs::exists(dir_ / "目标" / "o" / "tree" / "x.dat"));
}

}  // namespace
}  // namespace vantro

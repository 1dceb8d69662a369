// The watched folders on real folders: files that arrive are sorted by their rules once they
// are complete, through the drop engine, in batches; what must stay, stays.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/drop_window_win.h"
#include "base/message_box_win.h"
#include "drop/undo_runner_win.h"
#include "data/paths.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "data/watch_settings.h"
#include "data/wide_win.h"
#include "util/data_test_util.h"
#include "util/win_test_util.h"
#include "watch/folder_watcher_win.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;

// Long enough for a batch (complete after a second, due two seconds after the last arrival)
// on a busy machine.
constexpr int kBatchWaitMs = 15000;

// A path from UTF-8 text (a narrow literal would be read in the system's code page).
fs::path P(std::string_view utf8) {
  return PathFromUtf8(utf8);
}

void Write(const fs::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

class FolderWatcherTest : public ::testing::Test, public WatchHost {
 protected:
  void SetUp() override {
    watched_ = dir_.path() / P("下载");
    music_ = dir_.path() / P("音乐");
    pictures_ = dir_.path() / P("图片");
    fs::create_directories(watched_);
    const std::string base = Narrow(dir_.path().wstring());
    ASSERT_TRUE(ExtSortFile(dir_.path()).Append({"其他", base + "\\其他"}));
    ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".mp3", base + "\\音乐"}));
    ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".jpg", base + "\\图片"}));
    // A rule whose folder lies inside the watched folder.
    ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".txt", base + "\\下载\\文本"}));
  }

  void ShowWatchNotice(std::string_view text) override { notices_.emplace_back(text); }

  void Watch() {
    watcher_.Apply({true, {Narrow(watched_.wstring())}});
    ASSERT_EQ(watcher_.watched_folders().size(), 1u);
  }

  // Pumps until `file` is there (or gone), and then until the notices stop changing.
  bool WaitFor(const fs::path& file, bool there = true) {
    return testing::PumpUntil([&] { return fs::exists(file) == there; }, kBatchWaitMs);
  }
  // Pumps until the watcher waits for nothing and the notices have come.
  bool Settle(size_t notices) {
    return testing::PumpUntil([&] { return watcher_.waiting() == 0 && notices_.size() >= notices; },
                              kBatchWaitMs);
  }

  testing::TempFolder dir_;
  fs::path watched_, music_, pictures_;
  std::vector<std::string> notices_;
  FolderWatcher watcher_{dir_.path(), *this};
};

TEST_F(FolderWatcherTest, FilesArrivingEachWayAreSortedAndWhatWasThereStays) {
  Write(watched_ / P("从前.mp3"), "old");
  fs::create_directories(dir_.path() / P("别处"));
  Write(dir_.path() / P("别处") / P("搬来.jpg"), "moved in");
  Watch();

  Write(watched_ / P("新歌.mp3"), "created");
  Write(watched_ / P("旧歌.mp3"), "created too");
  Write(watched_ / P("照片.jpg.crdownload"), "downloading");
  ASSERT_TRUE(MoveFileW((dir_.path() / P("别处") / P("搬来.jpg")).wstring().c_str(),
                        (watched_ / P("搬来.jpg")).wstring().c_str()));
  ASSERT_TRUE(WaitFor(music_ / P("新歌.mp3")));
  ASSERT_TRUE(WaitFor(pictures_ / P("搬来.jpg")));
  ASSERT_TRUE(Settle(1));
  // A download keeps its name until it is done; renamed, it has arrived.
  EXPECT_TRUE(fs::exists(watched_ / P("照片.jpg.crdownload")));
  ASSERT_TRUE(MoveFileW((watched_ / P("照片.jpg.crdownload")).wstring().c_str(),
                        (watched_ / P("照片.jpg")).wstring().c_str()));
  ASSERT_TRUE(WaitFor(pictures_ / P("照片.jpg")));
  ASSERT_TRUE(Settle(2));

  EXPECT_TRUE(fs::exists(watched_ / P("从前.mp3")));  // there before watching began
  EXPECT_FALSE(fs::exists(music_ / P("从前.mp3")));
  EXPECT_EQ(testing::ReadBytes(pictures_ / P("搬来.jpg")), "moved in");
  ASSERT_EQ(notices_.size(), 2u);
  EXPECT_EQ(notices_[0], "已整理 3 个文件：2 → 音乐，1 → 图片");
  EXPECT_EQ(notices_[1], "已整理 1 个文件：1 → 图片");
}

TEST_F(FolderWatcherTest, WhatNoRealRuleTakesOrMustNotBeTouchedStays) {
  Watch();
  const fs::path hidden = watched_ / P("隐藏.mp3");
  Write(hidden, "hidden");
  SetFileAttributesW(hidden.wstring().c_str(), FILE_ATTRIBUTE_HIDDEN);
  Write(watched_ / P("~$报告.mp3"), "owner file");
  Write(watched_ / P("没有规则.doc"), "default rule only");
  Write(watched_ / P("笔记.txt"), "rule into the watched folder");
  fs::create_directories(watched_ / P("文件夹.mp3"));
  Write(watched_ / P("同名.mp3"), "new");
  fs::create_directories(music_);
  Write(music_ / P("同名.mp3"), "already there");
  Write(watched_ / P("会走.mp3"), "goes");
  ASSERT_TRUE(WaitFor(music_ / P("会走.mp3")));
  ASSERT_TRUE(Settle(1));

  for (const char* name : {"隐藏.mp3", "~$报告.mp3", "没有规则.doc", "笔记.txt", "文件夹.mp3"}) {
    EXPECT_TRUE(fs::exists(watched_ / P(name))) << name;
  }
  EXPECT_FALSE(fs::exists(dir_.path() / P("其他")));
  EXPECT_FALSE(fs::exists(watched_ / P("文本")));
  // Never overwrite: the file stays and is named.
  EXPECT_EQ(testing::ReadBytes(watched_ / P("同名.mp3")), "new");
  EXPECT_EQ(testing::ReadBytes(music_ / P("同名.mp3")), "already there");
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0], "已整理 1 个文件：1 → 音乐\n1 个文件未整理：同名文件已存在（同名.mp3）");
}

// Another program (a download) writes the file and keeps it open: it moves, whole, only once
// that program has closed it.
TEST_F(FolderWatcherTest, AFileHeldOpenForWritingMovesOnceItIsClosed) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const fs::path tool = fs::path(self).parent_path() / "hold_open_win.exe";
  ASSERT_TRUE(fs::exists(tool));
  Watch();
  const std::wstring id = std::to_wstring(GetCurrentProcessId());
  const std::wstring opened_name = L"VantroHoldOpened-" + id,
                     finish_name = L"VantroHoldFinish-" + id;
  const HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, opened_name.c_str());
  const HANDLE finish = CreateEventW(nullptr, TRUE, FALSE, finish_name.c_str());
  const fs::path file = watched_ / P("录音.mp3");
  std::wstring command = L"\"" + tool.wstring() + L"\" \"" + file.wstring() + L"\" " + opened_name +
                         L" " + finish_name;
  STARTUPINFOW si{sizeof si};
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(tool.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &si, &pi));
  ASSERT_EQ(WaitForSingleObject(opened, 30000), WAIT_OBJECT_0);
  // Well past a batch's time: still there while it is open.
  testing::PumpFor(4000);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(watcher_.waiting(), 1u);
  SetEvent(finish);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
  DWORD code = 9;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  CloseHandle(opened);
  CloseHandle(finish);
  ASSERT_TRUE(WaitFor(music_ / P("录音.mp3")));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(testing::ReadBytes(music_ / P("录音.mp3")), "first part;the rest");
}

TEST_F(FolderWatcherTest, AMissingOrRemovedFolderIsNamedOnce) {
  const std::string missing = Narrow((dir_.path() / P("不在")).wstring());
  watcher_.Apply({true, {missing, Narrow(watched_.wstring())}});
  EXPECT_EQ(watcher_.watched_folders().size(), 1u);
  watcher_.Apply({true, {missing, Narrow(watched_.wstring())}});
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0], "监视的文件夹不存在：" + missing);

  // Deleted as the shell deletes, into a bin elsewhere on the disk.
  const fs::path bin = dir_.path() / "bin";
  fs::create_directories(bin);
  ASSERT_TRUE(MoveFileW(watched_.wstring().c_str(), (bin / "x").wstring().c_str()));
  ASSERT_TRUE(testing::PumpUntil([&] { return watcher_.watched_folders().empty(); }, 10000));
  ASSERT_EQ(notices_.size(), 2u);
  EXPECT_EQ(notices_[1], "监视的文件夹不存在：" + Narrow(watched_.wstring()));

  // There again at the next apply: watched again.
  fs::create_directories(watched_);
  Watch();
  Write(watched_ / P("回来.mp3"), "back");
  ASSERT_TRUE(WaitFor(music_ / P("回来.mp3")));
}

// A rule folder that cannot be made (a file holds its name): the file stays and is named.
TEST_F(FolderWatcherTest, ATargetThatCannotBeWrittenLeavesTheFileAndNamesIt) {
  Write(music_, "a file where the folder should be");
  Watch();
  Write(watched_ / P("歌.mp3"), "song");
  ASSERT_TRUE(testing::PumpUntil([&] { return !notices_.empty(); }, kBatchWaitMs));
  EXPECT_EQ(testing::ReadBytes(watched_ / P("歌.mp3")), "song");
  EXPECT_EQ(notices_[0], "1 个文件未整理：无法移入目标文件夹（歌.mp3）");
  EXPECT_EQ(watcher_.waiting(), 0u);
}

TEST_F(FolderWatcherTest, TurnedOffItWatchesNothing) {
  Watch();
  watcher_.Apply({false, {Narrow(watched_.wstring())}});
  EXPECT_TRUE(watcher_.watched_folders().empty());
  Write(watched_ / P("关着.mp3"), "off");
  testing::PumpFor(3500);
  EXPECT_TRUE(fs::exists(watched_ / P("关着.mp3")));
  EXPECT_EQ(watcher_.waiting(), 0u);
}

TEST_F(FolderWatcherTest, WhatIsThereAlreadyIsCountedAndSortedOnRequest) {
  Write(watched_ / P("甲.mp3"), "a");
  Write(watched_ / P("丁.mp3"), "d");
  Write(watched_ / P("乙.jpg"), "b");
  Write(watched_ / P("丙.doc"), "no rule");
  Watch();
  EXPECT_EQ(watcher_.CountPresent(), 3u);
  watcher_.SortPresent();
  EXPECT_TRUE(fs::exists(music_ / P("甲.mp3")));
  EXPECT_TRUE(fs::exists(pictures_ / P("乙.jpg")));
  EXPECT_TRUE(fs::exists(watched_ / P("丙.doc")));
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0], "已整理 3 个文件：2 → 音乐，1 → 图片");
  EXPECT_EQ(watcher_.CountPresent(), 0u);
}

// Through the drop window: a batch is one undo record, and what the undo puts back stays.
TEST(WatchedFoldersInTheDropWindowTest, ABatchIsUndoneAsOneAndNotSortedAgain) {
  testing::TempFolder dir;
  const fs::path watched = dir.path() / P("下载");
  fs::create_directories(watched);
  const std::string base = Narrow(dir.path().wstring());
  ASSERT_TRUE(ExtSortFile(dir.path()).Append({"其他", base + "\\其他"}));
  ASSERT_TRUE(ExtSortFile(dir.path()).Append({".mp3", base + "\\音乐"}));
  const fs::path ini = dir.path() / kSettingsFileName;
  ASSERT_TRUE(WriteIniValue(kWatchSection, kWatchEnabledKey, "1", ini));
  ASSERT_TRUE(WriteIniValue(kWatchSection, "Folder1", Narrow(watched.wstring()), ini));

  DropWindow window(dir.path());
  ASSERT_TRUE(window.Start());
  testing::PumpMessages();
  ASSERT_NE(window.watcher(), nullptr);
  ASSERT_EQ(window.watcher()->watched_folders().size(), 1u);

  Write(watched / P("一.mp3"), "1");
  Write(watched / P("二.mp3"), "2");
  const fs::path music = dir.path() / P("音乐");
  ASSERT_TRUE(testing::PumpUntil(
      [&] { return fs::exists(music / P("一.mp3")) && fs::exists(music / P("二.mp3")); },
      kBatchWaitMs));
  ASSERT_TRUE(testing::PumpUntil([&] { return window.watch_notice().visible(); }, 3000));
  EXPECT_EQ(Narrow(window.watch_notice().text()), "已整理 2 个文件：2 → 音乐");

  // Undo asks first, saying what it will do; 否 (the default) leaves the disk as it was.
  std::vector<std::string> asked;
  int answer = IDNO;
  const MessageResponder previous =
      SetMessageResponder([&](HWND, std::string_view text, std::string_view, UINT flags) {
        asked.emplace_back(text);
        EXPECT_EQ(flags & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
        return answer;
      });
  window.Run({Command::kUndo});
  ASSERT_EQ(asked, std::vector<std::string>{"撤销上次操作：把 2 个文件从 音乐 移回 下载？"});
  EXPECT_TRUE(fs::exists(music / P("一.mp3")));
  EXPECT_TRUE(fs::exists(music / P("二.mp3")));
  EXPECT_TRUE(HasUndo(dir.path()));
  answer = IDYES;
  window.Run({Command::kUndo});
  SetMessageResponder(previous);
  EXPECT_TRUE(fs::exists(watched / P("一.mp3")));
  EXPECT_TRUE(fs::exists(watched / P("二.mp3")));
  // Well past a batch's time: they stay where the undo put them.
  testing::PumpFor(4000);
  EXPECT_TRUE(fs::exists(watched / P("一.mp3")));
  EXPECT_TRUE(fs::exists(watched / P("二.mp3")));
  EXPECT_FALSE(fs::exists(music / P("一.mp3")));
  EXPECT_EQ(window.watcher()->waiting(), 0u);
  // The notice went after its time.
  EXPECT_FALSE(window.watch_notice().visible());
}

}  // namespace
}  // namespace vantro

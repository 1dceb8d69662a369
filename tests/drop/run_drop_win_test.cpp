// Drops onto a real drop window: a real drop handle sent as WM_DROPFILES, real files moved by
// the shell's file operation.
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "drop/dropped_items_win.h"
#include "drop/run_drop_win.h"
#include "drop/drop_report.h"
#include "app/drop_window_win.h"
#include "data/record_files.h"
#include "data/wide_win.h"
#include "util/data_test_util.h"
#include "util/drop_test_util.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;

using testing::MakeDrop;
using testing::TakeFromTrash;
using testing::TrashFolder;

void WriteFile(const fs::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

std::string ReadFile(const fs::path& file) {
  return testing::ReadBytes(file);
}

// The real name of the last part of `path` as stored on disk.
std::wstring NameOnDisk(const fs::path& path) {
  WIN32_FIND_DATAW found{};
  HANDLE h = FindFirstFileW(path.wstring().c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return L"";
  FindClose(h);
  return found.cFileName;
}

class DropFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_.Start());
    // The rest of start-up (drops among it) runs as the window's first message.
    MSG msg;
    while (PeekMessageW(&msg, window_.hwnd(), 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    src_ = dir_ / "src";
    fs::create_directories(src_);
  }

  // A source file holding its own name.
  fs::path Source(const std::wstring& name) {
    const fs::path file = src_ / name;
    WriteFile(file, Narrow(name));
    return file;
  }

  void Drop(const std::vector<fs::path>& files) {
    const HDROP drop = MakeDrop(files);
    EXPECT_EQ(SendMessageW(window_.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0), 0);
  }

  void UseFolder(const fs::path& folder) {
    window_.state().set_current_folder_id(1);
    window_.state().set_current_folder_path(Narrow(folder.wstring()));
  }

  testing::TempFolder dir_;
  DropWindow window_{dir_.path()};
  fs::path src_;
};

TEST_F(DropFilesTest, CopyIntoMissingNestedFolderOneShellOperation) {
  const std::vector<fs::path> files = {Source(L"a.txt"), Source(L"b.mp3"), Source(L"c")};
  const fs::path target = dir_ / "new" / "sub";
  UseFolder(target);
  window_.state().SetOperation(Operation::kCopy);
  Drop(files);
  for (const fs::path& f : files) {
    EXPECT_EQ(ReadFile(target / f.filename()), f.filename().string()) << f;
    EXPECT_TRUE(fs::exists(f)) << f;
  }
  EXPECT_EQ(window_.state().current_folder_path(), Narrow(target.wstring()) + "\\");
}

TEST_F(DropFilesTest, MoveNamesInAnyScriptAndOfAnyLength) {
  // Chinese, characters outside code page 936, and a path far longer than 259 ANSI bytes.
  const fs::path deep = src_ / std::wstring(60, L'长');
  fs::create_directories(deep);
  const fs::path long_file = deep / (std::wstring(60, L'名') + L".txt");
  WriteFile(long_file, "long");
  ASSERT_GT(long_file.wstring().size(), 120u);
  // A folder goes along: Wine's shell refuses to move several plain files in one operation
  // (Windows moves them), but not when a folder is among them.
  const fs::path folder = src_ / L"文件夹";
  fs::create_directories(folder);
  const std::vector<fs::path> files = {Source(L"报告.doc"), Source(L"한글😀かな.txt"), long_file,
                                       folder};
  const fs::path target = dir_ / "目标";
  fs::create_directories(target);
  UseFolder(target);
  window_.state().SetOperation(Operation::kMove);
  Drop(files);
  for (const fs::path& f : files) {
    EXPECT_TRUE(fs::exists(target / f.filename())) << f;
    EXPECT_FALSE(fs::exists(f)) << f;
  }
  EXPECT_EQ(ReadFile(target / L"한글😀かな.txt"), "한글😀かな.txt");
}

TEST_F(DropFilesTest, DeleteSendsFilesAndFoldersToTheRecycleBinWithoutAQuestion) {
  const std::wstring unique = L"vantro-" + std::to_wstring(GetTickCount()) + L"-";
  const fs::path file = Source(unique + L"file.txt");
  const fs::path folder = src_ / (unique + L"folder");
  fs::create_directories(folder);
  WriteFile(folder / "inside.txt", "x");
  const fs::path target = dir_ / "unused";
  UseFolder(target);
  window_.state().SetOperation(Operation::kDelete);
  Drop({file, folder});
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(folder));
  const auto trash = TrashFolder();
  ASSERT_TRUE(trash.has_value()) << "no trash folder under WINEHOMEDIR";
  EXPECT_TRUE(TakeFromTrash(*trash, unique + L"file.txt"));
  EXPECT_TRUE(TakeFromTrash(*trash, unique + L"folder"));
}

TEST_F(DropFilesTest, AutoSortByExtensionIntoRuleAndDefaultFolders) {
  const std::string base = Narrow(dir_.path().wstring());
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({"其他", base + "\\Other\\Sub"}));
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".mp3", base + "\\音乐"}));
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".TXT", base + "\\Text"}));
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".mp3", base + "\\Second"}));
  const std::vector<fs::path> files = {Source(L"song.MP3"), Source(L"note.txt"), Source(L"pic.jpg"),
                                       Source(L"😀.txt")};
  window_.state().set_current_folder_id(0);
  window_.state().set_current_folder_path("");
  window_.state().SetOperation(Operation::kMove);
  Drop(files);
  EXPECT_EQ(ReadFile(dir_.path() / L"音乐" / "song.MP3"), "song.MP3");
  EXPECT_EQ(ReadFile(dir_ / "Text" / "note.txt"), "note.txt");
  EXPECT_EQ(ReadFile(dir_ / "Text" / L"😀.txt"), Narrow(L"😀.txt"));
  EXPECT_EQ(ReadFile(dir_ / "other" / "sub" / "pic.jpg"), "pic.jpg");
  EXPECT_EQ(NameOnDisk(dir_ / "Other"), L"other");
  EXPECT_EQ(NameOnDisk(dir_ / "Other" / "Sub"), L"sub");
  EXPECT_FALSE(fs::exists(dir_ / "Second"));
  for (const fs::path& f : files) EXPECT_FALSE(fs::exists(f)) << f;
  // The current folder path ends at the last file's target.
  EXPECT_EQ(window_.state().current_folder_path(), base + "\\Text\\");
  EXPECT_EQ(window_.state().current_folder_id(), 0);
}

// The whole text of a window, however long.
std::wstring WholeText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Closes the message box of the running thread and keeps its title and text.
struct MessageBoxSpy {
  static inline HHOOK hook = nullptr;
  static inline std::wstring title, text;
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    wchar_t class_name[16] = {};
    const HWND box = reinterpret_cast<HWND>(wp);
    if (code == HCBT_ACTIVATE && GetClassNameW(box, class_name, 16) &&
        std::wstring(class_name) == L"#32770") {
      title = WholeText(box);
      text = WholeText(GetDlgItem(box, 0xFFFF));
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(hook, code, wp, lp);
  }
};

// Shows whatever message boxes the code under it raises, answering each with OK.
class MessageBoxes {
 public:
  MessageBoxes() {
    MessageBoxSpy::title.clear();
    MessageBoxSpy::text.clear();
    MessageBoxSpy::hook =
        SetWindowsHookExW(WH_CBT, MessageBoxSpy::Hook, nullptr, GetCurrentThreadId());
  }
  ~MessageBoxes() { UnhookWindowsHookEx(MessageBoxSpy::hook); }
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;
};

// A drop that cannot go where it is asked to is refused whole, with one error message, and
// nothing moves: no rules at all, a folder whose path is empty once cut at its first NUL (an
// interrupted write), a path that names no drive.
TEST_F(DropFilesTest, RefusedDropsSaySoAndMoveNothing) {
  struct Case {
    const char* what;
    int16_t folder_id;
    std::string folder_record;  // FolderSet.dat's record 1, as bytes
    DropRefusal why;
  } cases[] = {
      {"auto sort without rules", 0, "", DropRefusal::kNoDefaultFolder},
      {"a folder path of NULs", 1,
       std::string("Music") + std::string(35, '*') + std::string(100, '\0') + std::string(20, '*'),
       DropRefusal::kEmptyTarget},
      {"a relative folder path", 1,
       std::string("Music") + std::string(35, '*') + "Music\\" + std::string(94, '*') +
           std::string(20, '*'),
       DropRefusal::kRelativeTarget},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::WriteBytes(dir_ / kFolderSetFileName, c.folder_record);
    testing::WriteBytes(dir_ / kExtSortFileName, "");
    window_.state().set_current_folder_path("");
    if (c.folder_id == 0) {
      window_.state().SelectAutoSort();
    } else {
      window_.state().SelectFolder(c.folder_id);  // as a hotkey or start-up reads it
    }
    const fs::path file = Source(L"a.mp3");
    window_.state().SetOperation(Operation::kMove);
    {
      MessageBoxes boxes;
      Drop({file});
    }
    EXPECT_EQ(MessageBoxSpy::title, L"错误");
    EXPECT_EQ(MessageBoxSpy::text,
              Widen(RefusalMessage(c.why, c.why == DropRefusal::kRelativeTarget ? "Music\\" : "")));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(fs::current_path() / "Music"));
  }
}

// A failure of the shell's file operation is never silent: one message names the first file
// that did not arrive and why. Here the target "folder" is a file.
TEST_F(DropFilesTest, AFailedOperationNamesTheFileAndTheReason) {
  // A name outside code page 936 is named whole.
  const fs::path file = Source(L"报告😀.txt");
  const fs::path blocker = dir_ / "blocker";
  WriteFile(blocker, "a file, not a folder");
  UseFolder(blocker);
  window_.state().SetOperation(Operation::kCopy);
  {
    MessageBoxes boxes;
    Drop({file});
  }
  EXPECT_EQ(MessageBoxSpy::title, L"错误");
  EXPECT_NE(MessageBoxSpy::text.find(file.wstring()), std::wstring::npos) << MessageBoxSpy::text;
  EXPECT_NE(MessageBoxSpy::text.find(L"原因："), std::wstring::npos) << MessageBoxSpy::text;
  EXPECT_EQ(ReadFile(blocker), "a file, not a folder");
}

// Moving several plain files in one request: they arrive, or the user is told they did not
// (Wine's shell refuses such a move). Never silence with the files left behind.
TEST_F(DropFilesTest, AMoveThatDoesNotHappenIsReported) {
  const std::vector<fs::path> files = {Source(L"one.txt"), Source(L"two.txt")};
  const fs::path target = dir_ / "moved";
  UseFolder(target);
  window_.state().SetOperation(Operation::kMove);
  {
    MessageBoxes boxes;
    Drop(files);
  }
  const bool moved = fs::exists(target / "one.txt") && fs::exists(target / "two.txt");
  if (!moved) {
    EXPECT_EQ(MessageBoxSpy::title, L"错误");
    EXPECT_NE(MessageBoxSpy::text.find(L"one.txt"), std::wstring::npos) << MessageBoxSpy::text;
    for (const fs::path& f : files) EXPECT_TRUE(fs::exists(f) || fs::exists(target / f.filename()));
  } else {
    EXPECT_TRUE(MessageBoxSpy::title.empty());
  }
}

TEST_F(DropFilesTest, NoOperationDoesNothingAndOtherMessagesPassOn) {
  const fs::path file = Source(L"a.txt");
  const fs::path target = dir_ / "never";
  UseFolder(target);
  window_.state().SetOperation(Operation::kNone);
  Drop({file});
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(fs::exists(target));
  SendMessageW(window_.hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"passed on"));
  wchar_t text[32] = {};
  GetWindowTextW(window_.hwnd(), text, 32);
  EXPECT_STREQ(text, L"passed on");
}

// A file of any length the system allows, written through the \\?\ form of its path.
bool MakeFile(const std::wstring& path, std::string_view text) {
  const std::wstring full = path.starts_with(L"\\\\?\\") ? path : L"\\\\?\\" + path;
  const HANDLE h = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      ::WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != FALSE &&
      written == text.size();
  CloseHandle(h);
  return ok;
}

// Removes a folder with everything in it, through the \\?\ form of its path (the temporary
// folder's own cleanup may not reach as deep).
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  const HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(folder + L"\\" + name);
      } else {
        DeleteFileW((folder + L"\\" + name).c_str());
      }
    } while (FindNextFileW(h, &found));
    FindClose(h);
  }
  RemoveDirectoryW(folder.c_str());
}

// The names in a folder.
std::set<std::wstring> NamesIn(const fs::path& folder) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW found{};
  const HANDLE h = FindFirstFileW((folder.wstring() + L"\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.insert(name);
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return names;
}

size_t PeakMemoryMb() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakWorkingSetSize / (1024 * 1024);
}

// Seconds since the last call (or since it was made).
class Stopwatch {
 public:
  double Lap() {
    const auto now = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(now - start_).count();
    start_ = now;
    return s;
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Stands in for the shell's file operation while it lives and keeps what each request asked:
// its names, read from the double-NUL list as the shell reads it, and its target.
class ShellStandIn {
 public:
  struct Request {
    std::vector<std::wstring> names;
    std::wstring target;
  };
  ShellStandIn() {
    requests.clear();
    SetShellFileOperation(&Record);
  }
  ~ShellStandIn() { SetShellFileOperation(nullptr); }
  ShellStandIn(const ShellStandIn&) = delete;
  ShellStandIn& operator=(const ShellStandIn&) = delete;

  static inline std::vector<Request> requests;

 private:
  static int WINAPI Record(LPSHFILEOPSTRUCTW op) {
    Request r;
    for (const wchar_t* p = op->pFrom; *p != L'\0'; p += r.names.back().size() + 1) {
      r.names.emplace_back(p);
    }
    r.target = op->pTo;
    requests.push_back(std::move(r));
    return 0;
  }
};

// Forty thousand files with long names in one drop, copied into a folder and sorted by
// extension. The shell's file operation is stood in for (forty thousand real files in one
// folder take Wine minutes to make): every name reaches it once, whole, in drop order, with its
// target. Prints what the drops took.
TEST_F(DropFilesTest, FortyThousandLongNamesInOneDropAllReachTheShell) {
  constexpr size_t kFiles = 40000;
  const wchar_t* const extensions[] = {L".txt", L".mp3", L".JPG", L""};
  // Names of 236 to 245 characters, wherever the temporary folder is.
  const std::wstring folder =
      src_.wstring() + L"\\" + std::wstring(230 - src_.wstring().size(), L'长');
  std::vector<fs::path> files;
  files.reserve(kFiles);
  for (size_t i = 0; i < kFiles; ++i) {
    files.push_back(folder + L"\\文件😀" + std::to_wstring(i) + extensions[i % 4]);
  }
  ASSERT_LE(files.back().wstring().size(), kShellPathLimit);
  ASSERT_GE(files.front().wstring().size(), 236u);
  const std::string base = Narrow(dir_.path().wstring());
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({"其他", base + "\\Other"}));
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".txt", base + "\\Text"}));
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".mp3", base + "\\Music"}));

  Stopwatch watch;
  ShellStandIn shell;
  MessageBoxes boxes;
  UseFolder(dir_ / "全部");
  window_.state().SetOperation(Operation::kCopy);
  Drop(files);
  std::printf("[ figures  ] %zu names to one folder: %.2f s, peak memory %zu MB\n", kFiles,
              watch.Lap(), PeakMemoryMb());
  ASSERT_EQ(ShellStandIn::requests.size(), 1u);
  const ShellStandIn::Request& all = ShellStandIn::requests[0];
  ASSERT_EQ(all.names.size(), kFiles);
  for (size_t i = 0; i < kFiles; ++i) ASSERT_EQ(all.names[i], files[i].wstring()) << i;
  EXPECT_EQ(all.target, (dir_ / "全部").wstring() + L"\\");

  ShellStandIn::requests.clear();
  window_.state().set_current_folder_id(0);
  window_.state().set_current_folder_path("");
  Drop(files);
  std::printf("[ figures  ] %zu names sorted: %.2f s, peak memory %zu MB\n", kFiles, watch.Lap(),
              PeakMemoryMb());
  // The default path is taken in lower case, as it was always stored.
  const std::wstring targets[] = {Widen(base) + L"\\Text\\", Widen(base) + L"\\Music\\",
                                  Widen(LowerCase(base)) + L"\\other\\",
                                  Widen(LowerCase(base)) + L"\\other\\"};
  ASSERT_EQ(ShellStandIn::requests.size(), kFiles);
  for (size_t i = 0; i < kFiles; ++i) {
    const ShellStandIn::Request& r = ShellStandIn::requests[i];
    ASSERT_EQ(r.names, std::vector<std::wstring>{files[i].wstring()}) << i;
    ASSERT_EQ(r.target, targets[i % 4]) << i;
  }
  EXPECT_TRUE(MessageBoxSpy::text.empty()) << MessageBoxSpy::text;
}

// Real files in one drop, copied into a folder and then moved by extension: every one arrives
// whole. Prints what the drops took.
TEST_F(DropFilesTest, FiveHundredRealFilesInOneDropAllArrive) {
  // Wine's shell takes longer for every file already in the target folder: a few hundred show
  // that every file arrives without making the test slow.
  constexpr int kFiles = 500;
  const wchar_t* const extensions[] = {L".txt", L".mp3", L".JPG", L""};
  const wchar_t* const sorted_to[] = {L"Text", L"Music", L"other", L"other"};
  const std::string base = Narrow(dir_.path().wstring());
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({"其他", base + "\\Other"}));
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".txt", base + "\\Text"}));
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".mp3", base + "\\Music"}));
  Stopwatch watch;
  std::vector<fs::path> files;
  for (int i = 0; i < kFiles; ++i) {
    files.push_back(src_ / (L"文件😀" + std::to_wstring(i) + extensions[i % 4]));
    ASSERT_TRUE(MakeFile(files.back().wstring(), std::to_string(i))) << files.back();
  }
  std::printf("[ figures  ] %d files made: %.2f s\n", kFiles, watch.Lap());
  MessageBoxes boxes;
  UseFolder(dir_ / "全部");
  window_.state().SetOperation(Operation::kCopy);
  Drop(files);
  std::printf("[ figures  ] copied into one folder: %.2f s\n", watch.Lap());
  window_.state().set_current_folder_id(0);
  window_.state().set_current_folder_path("");
  window_.state().SetOperation(Operation::kMove);
  Drop(files);
  std::printf("[ figures  ] moved by extension: %.2f s\n", watch.Lap());
  EXPECT_TRUE(MessageBoxSpy::text.empty()) << MessageBoxSpy::text;
  EXPECT_EQ(NamesIn(dir_ / "全部").size(), files.size());
  EXPECT_TRUE(NamesIn(src_).empty());
  for (int i = 0; i < kFiles; ++i) {
    const fs::path name = files[i].filename();
    ASSERT_EQ(ReadFile(dir_ / "全部" / name), std::to_string(i)) << name;
    ASSERT_EQ(ReadFile(dir_.path() / sorted_to[i % 4] / name), std::to_string(i)) << name;
  }
}

// Paths the shell's file operation cannot take, dropped with a short file: a real file some
// 1,500 characters deep, named in the \\?\ form (Wine's Unix side allows no deeper), and a name
// of 32,000 characters, near the longest the system allows. The short file goes; the others stay
// where they are, and one message names the first of them.
TEST_F(DropFilesTest, PathsTooLongForTheShellAreNamedAndLeftInPlace) {
  std::wstring deep = L"\\\\?\\" + dir_.path().wstring() + L"\\深";
  ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
  for (int i = 0; i < 7; ++i) {
    deep += L"\\" + std::wstring(200, static_cast<wchar_t>(L'a' + i));
    ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr)) << deep.size();
  }
  deep += L"\\深😀.txt";
  ASSERT_TRUE(MakeFile(deep, "deep"));
  std::wstring longest = L"\\\\?\\" + dir_.path().wstring() + L"\\";
  while (32000 - longest.size() > 240) longest += std::wstring(200, L'z') + L"\\";
  longest += std::wstring(32000 - longest.size() - 4, L'名') + L".txt";
  ASSERT_EQ(longest.size(), 32000u);

  const std::string base = Narrow(dir_.path().wstring());
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({"其他", base + "\\Other"}));
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".txt", base + "\\Text"}));
  struct Case {
    const char* what;
    Operation op;
    bool sort;
  } cases[] = {
      {"copy into a folder", Operation::kCopy, false},
      {"move into a folder", Operation::kMove, false},
      {"sort by extension", Operation::kMove, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = c.sort ? dir_ / "Text" : dir_ / c.what;
    const fs::path file = Source(Widen(c.what) + L".txt");
    if (c.sort) {
      window_.state().set_current_folder_id(0);
      window_.state().set_current_folder_path("");
    } else {
      UseFolder(target);
    }
    window_.state().SetOperation(c.op);
    {
      MessageBoxes boxes;
      Drop({deep, file, longest});
    }
    EXPECT_EQ(MessageBoxSpy::title, L"错误");
    const std::wstring& text = MessageBoxSpy::text;
    EXPECT_NE(text.find(L"路径太长"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"文件：\\\\?\\" + dir_.path().wstring().substr(0, 20)), std::wstring::npos)
        << text;
    EXPECT_NE(text.find(L"\\深😀.txt\n"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"另有 1 个"), std::wstring::npos) << text;
    EXPECT_LT(text.size(), 1000u);
    EXPECT_EQ(ReadFile(deep), "deep");
    EXPECT_EQ(NamesIn(target), std::set<std::wstring>{file.filename().wstring()});
    EXPECT_EQ(fs::exists(file), c.op == Operation::kCopy);
  }
  RemoveTree(L"\\\\?\\" + dir_.path().wstring() + L"\\深");
}

// A folder whose insides would arrive deeper than the shell takes is not copied at all (Wine's
// shell leaves out the deep part and reports success), and the message names the folder and the
// first path inside it that is too deep.
TEST_F(DropFilesTest, AFolderWhoseInsidesWouldArriveTooDeepIsNotCopied) {
  const std::wstring box = dir_.path().wstring() + L"\\相册😀";
  std::wstring inside = L"\\\\?\\" + box;
  ASSERT_TRUE(CreateDirectoryW(inside.c_str(), nullptr));
  for (const wchar_t c : {L'a', L'b'}) {
    inside += L"\\" + std::wstring(100, c);
    ASSERT_TRUE(CreateDirectoryW(inside.c_str(), nullptr));
  }
  inside += L"\\深😀.txt";
  ASSERT_TRUE(MakeFile(inside, "deep"));
  const fs::path file = Source(L"短.txt");
  const fs::path target = dir_ / std::string(60, 't');
  UseFolder(target);
  window_.state().SetOperation(Operation::kCopy);
  {
    MessageBoxes boxes;
    Drop({box, file});
  }
  const std::wstring& text = MessageBoxSpy::text;
  EXPECT_NE(text.find(L"这个文件夹没有被复制"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"文件夹：" + box + L"\n其中的文件：" + box + L"\\aaaa"), std::wstring::npos)
      << text;
  EXPECT_EQ(NamesIn(target), std::set<std::wstring>{L"短.txt"});
  EXPECT_EQ(ReadFile(inside), "deep");
  RemoveTree(L"\\\\?\\" + box);
}

// Names outside code page 936: a file and a folder with an emoji in their names, in every
// operation. They arrive whole (sorted by the file's extension), or go to the recycle bin.
TEST_F(DropFilesTest, NamesOutsideTheChineseCodePageInEveryOperation) {
  const std::string base = Narrow(dir_.path().wstring());
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({"其他", base + "\\其他"}));
  ASSERT_TRUE(ExtSortFile(dir_.path()).Append({".txt", base + "\\文本"}));
  struct Case {
    const char* what;
    Operation op;
    int16_t folder_id;
    const wchar_t* file_to;  // nullptr: the recycle bin
    const wchar_t* folder_to;
  } cases[] = {
      {"copy", Operation::kCopy, 1, L"目标", L"目标"},
      {"move", Operation::kMove, 1, L"目标", L"目标"},
      {"recycle", Operation::kDelete, 1, nullptr, nullptr},
      {"sort by extension", Operation::kMove, 0, L"文本", L"其他"},
  };
  const std::wstring unique = std::to_wstring(GetTickCount());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring tag = unique + Widen(c.what);
    const fs::path file = Source(L"照片😀" + tag + L".txt");
    const fs::path folder = src_ / (L"相册😀" + tag);
    fs::create_directories(folder);
    WriteFile(folder / L"里面😀.txt", "inside");
    if (c.folder_id == 0) {
      window_.state().set_current_folder_id(0);
      window_.state().set_current_folder_path("");
    } else {
      UseFolder(dir_ / "目标");
    }
    window_.state().SetOperation(c.op);
    {
      MessageBoxes boxes;
      Drop({file, folder});
    }
    EXPECT_TRUE(MessageBoxSpy::text.empty()) << MessageBoxSpy::text;
    EXPECT_EQ(fs::exists(file), c.op == Operation::kCopy);
    EXPECT_EQ(fs::exists(folder), c.op == Operation::kCopy);
    if (c.file_to != nullptr) {
      EXPECT_EQ(ReadFile(dir_.path() / c.file_to / file.filename()),
                Narrow(file.filename().wstring()));
      EXPECT_EQ(ReadFile(dir_.path() / c.folder_to / folder.filename() / L"里面😀.txt"), "inside");
    } else {
      const auto trash = TrashFolder();
      ASSERT_TRUE(trash.has_value()) << "no trash folder under WINEHOMEDIR";
      EXPECT_TRUE(TakeFromTrash(*trash, file.filename().wstring()));
      EXPECT_TRUE(TakeFromTrash(*trash, folder.filename().wstring()));
    }
  }
}

TEST(DroppedItemsTest, FortyThousandLongNamesComeWhole) {
  std::vector<fs::path> files;
  for (int i = 0; i < 40000; ++i) {
    // Long names at both ends; short ones between keep the shell's own walk through the list
    // (it starts from the first name for every index) quick.
    const std::wstring folder = i == 0 || i == 39999 ? std::wstring(300, L'字') : L"d";
    files.push_back(L"C:\\" + folder + L"\\" + std::to_wstring(i) + L"😀");
  }
  const HDROP drop = MakeDrop(files);
  const std::vector<std::wstring> names = ReadDroppedItems(drop).wide;
  DragFinish(drop);
  ASSERT_EQ(names.size(), files.size());
  EXPECT_EQ(names.front(), files.front().wstring());
  EXPECT_EQ(names.back(), files.back().wstring());
}

TEST(DroppedItemsTest, AnEmptyListGivesNoNames) {
  // A drag of links that are no files can come as a list without names. Whatever lies after
  // its end (here a name) is not part of it.
  for (const bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "wide" : "ANSI");
    const std::wstring after = std::wstring(1, L'\0') + L"C:\\junk.txt" + L'\0' + L'\0';
    const size_t unit = wide ? sizeof(wchar_t) : 1;
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + after.size() * unit);
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = wide;
    auto* list = reinterpret_cast<char*>(header) + sizeof(DROPFILES);
    for (size_t i = 0; i < after.size(); ++i) {
      if (wide) {
        reinterpret_cast<wchar_t*>(list)[i] = after[i];
      } else {
        list[i] = static_cast<char>(after[i]);
      }
    }
    GlobalUnlock(memory);
    const HDROP drop = static_cast<HDROP>(memory);
    EXPECT_TRUE(ReadDroppedItems(drop).empty());
    DragFinish(drop);
  }
}

TEST(DroppedItemsTest, AnsiDropsAreReadThroughTheShell) {
  // Older drag sources hand over names in the ANSI code page.
  const std::string list =
      std::string("C:\\\xB1\xA8\xB8\xE6.doc") + '\0' + "C:\\b.txt" + '\0' + '\0';
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size());
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = FALSE;
  std::copy(list.begin(), list.end(), reinterpret_cast<char*>(header) + sizeof(DROPFILES));
  GlobalUnlock(memory);
  const HDROP drop = static_cast<HDROP>(memory);
  const std::vector<std::wstring> names = ReadDroppedItems(drop).wide;
  DragFinish(drop);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], L"C:\\报告.doc");
  EXPECT_EQ(names[1], L"C:\\b.txt");
}

}  // namespace
}  // namespace vantro

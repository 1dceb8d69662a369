// Folder creation and the shell look-ups on the real system.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "data/paths.h"
#include "data/shell_win.h"
#include "data/wide_win.h"
#include "util/data_test_util.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;

// Runs in a fresh temporary folder, so every level MakeFolderPathOnDisk makes is checked on disk;
// each path returned here ends in a backslash.
TEST(ShellWinTest, MakeFolderPathCreatesEveryLevel) {
  testing::TempFolder dir;
  const std::string root = PathToUtf8(dir.path());  // C:\...\vantro-test-...
  const std::string program_folder = root + "\\程序";

  const std::string nested = MakeFolderPathOnDisk(root + "\\音乐\\流行\\2024", program_folder);
  EXPECT_EQ(nested, root + "\\音乐\\流行\\2024\\");
  EXPECT_TRUE(fs::is_directory(PathFromUtf8(nested)));
  EXPECT_TRUE(fs::is_directory(dir / "音乐"));

  // A leading backslash stands for the program's drive.
  const std::string on_drive = "\\" + root.substr(2) + "\\Data\\Docs";
  // root.substr(2) drops the drive letter and colon, e.g. "C:\T\x" becomes "\T\x"; the drive put
  // back comes from program_folder, which lies on root's drive.
  const std::string resolved = MakeFolderPathOnDisk(on_drive, program_folder);
  EXPECT_EQ(resolved, root + "\\Data\\Docs\\");
  EXPECT_TRUE(fs::is_directory(dir / "Data" / "Docs"));

  // Again on the resolved path: nothing changes, existing folders are no error.
  EXPECT_EQ(MakeFolderPathOnDisk(resolved, program_folder), resolved);
  EXPECT_TRUE(fs::is_directory(dir / "Data" / "Docs"));
}

// A level with a character Windows forbids, such as "|", fails without stopping the call: the
// level above it stays made, and the path still comes back with a trailing backslash.
TEST(ShellWinTest, FailuresToCreateAreIgnored) {
  testing::TempFolder dir;
  const std::string root = PathToUtf8(dir.path());
  const std::string bad = root + "\\ok\\bad|name\\below";
  EXPECT_EQ(MakeFolderPathOnDisk(bad, root), bad + "\\");
  EXPECT_TRUE(fs::is_directory(dir / "ok"));
  EXPECT_FALSE(fs::exists(dir / "ok" / "bad|name"));
  EXPECT_EQ(MakeFolderPathOnDisk("Q:\\nowhere\\", root), "Q:\\nowhere\\");
}

TEST(ShellWinTest, SpecialFolderPaths) {
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  EXPECT_TRUE(EqualsIgnoreAsciiCase(GetSpecialFolderPath(CSIDL_WINDOWS), Narrow(windows)));
  const std::string favorites = GetSpecialFolderPath(CSIDL_FAVORITES);
  EXPECT_FALSE(favorites.empty());
  EXPECT_EQ(GetSpecialFolderPath(0x7E), "");  // no such folder
}

// Closes the picker as a user pressing Cancel would.
BOOL CALLBACK CancelDialog(HWND hwnd, LPARAM) {
  // Only windows of the standard dialog class "#32770" are cancelled; the 16-unit buffer holds
  // that name and its NUL.
  wchar_t cls[16] = {};
  GetClassNameW(hwnd, cls, 16);
  if (std::wstring(cls) == L"#32770") PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
  return TRUE;
}

void CALLBACK CancelPicker(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), CancelDialog, 0);
}

TEST(ShellWinTest, CancelledPickerGivesEmptyText) {
  // The timer repeats every 200 ms until KillTimer, so a tick before the picker opens does nothing
  // and a later one closes it; its callback is dispatched by the picker's modal loop on this
  // thread.
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, CancelPicker);
  EXPECT_EQ(BrowseForFolder(nullptr, "请选择文件夹："), "");
  KillTimer(nullptr, timer);
}

}  // namespace
}  // namespace vantro

// Space check timer. Under Wine the shell copies some ten files a second here, so a copy drop
// of 10,000 files would take minutes: the check is timed on the whole folder of 10,000 small
// files, and the copy on a sample of its files, with and without the check.
//   - the check alone (counting the tree, asking for the free space) on a copy drop of the
//     folder of FILES files onto a real drop window's plan;
//   - a copy drop of a folder of SAMPLE of those files onto the real drop window (with the
//     check), and the same copy handed to the shell directly (without it), in turn.
// Prints the medians in ms of RUNS runs: check of FILES files, copy of SAMPLE files without the
// check, copy drop of SAMPLE files with it; then FILES and SAMPLE.
//   space_check_timer_win.exe RUNS [FILES [SAMPLE]]
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "drop/drop_plan.h"
#include "app/drop_window_win.h"
#include "drop/space_check_win.h"
#include "data/wide_win.h"
#include "timing_win.h"

namespace {

namespace fs = std::filesystem;
using vantro::bench::Median;
using vantro::bench::Now;

HDROP MakeDrop(const std::wstring& name) {
  const size_t chars = name.size() + 2;
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  auto* out = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(header) + sizeof(DROPFILES));
  std::copy(name.begin(), name.end(), out);
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

// The copy the drop makes, handed to the shell directly: same owner, operation and flags.
bool ShellCopy(HWND owner, const std::wstring& from, const std::wstring& to) {
  std::wstring from_list = from + L'\0';
  std::wstring to_list = to + L'\0';
  SHFILEOPSTRUCTW op{};
  op.hwnd = owner;
  op.wFunc = FO_COPY;
  op.pFrom = from_list.c_str();
  op.pTo = to_list.c_str();
  op.fFlags = static_cast<FILEOP_FLAGS>(vantro::kFofAllowUndo);
  return SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted;
}

size_t FilesIn(const fs::path& folder) {
  size_t n = 0;
  for (const auto& entry : fs::directory_iterator(folder)) n += entry.is_regular_file() ? 1 : 0;
  return n;
}

}  // namespace

void WriteFiles(const fs::path& folder, int count) {
  fs::create_directories(folder);
  const std::string content(200, 'x');
  for (int i = 0; i < count; ++i) {
    const std::wstring name = (folder / (L"文件" + std::to_wstring(i) + L".txt")).wstring();
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
  }
}

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 3;
  const int files = argc > 2 ? std::max(1, _wtoi(argv[2])) : 10000;
  const int sample = argc > 3 ? std::max(1, _wtoi(argv[3])) : 200;
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const fs::path root = fs::path(temp) / L"vantro-space-check-timer";
  fs::remove_all(root);
  const fs::path many = root / L"小文件";
  const fs::path few = root / L"样本" / L"小文件";
  WriteFiles(many, files);
  WriteFiles(few, sample);

  vantro::DropWindow window(root);
  if (!window.Start()) return 1;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  window.state().SetOperation(vantro::Operation::kCopy);
  window.state().set_current_folder_id(1);

  std::vector<double> checks, copies, drops;
  for (int i = 0; i < runs; ++i) {
    // The check alone, on the plan of a copy drop of the large folder.
    const std::wstring many_name = many.wstring();
    const std::vector<std::string> names = {vantro::Narrow(many_name)};
    const std::string unused_target = vantro::Narrow((root / L"未用").wstring());
    const vantro::DropPlan plan = vantro::PlanDrop(
        {vantro::Operation::kCopy, 1, unused_target, vantro::Narrow(root.wstring())}, names,
        [] { return std::vector<vantro::ExtSortRecord>{}; },
        [](const std::string&) { return true; });
    double t0 = Now();
    const vantro::SpaceAnswer answer = vantro::CheckDropSpace(
        window.hwnd(), plan, names, {many_name}, [](const std::string&) { return false; });
    checks.push_back(Now() - t0);
    if (answer != vantro::SpaceAnswer::kGoOn) {
      std::fprintf(stderr, "the disk has no room for the benchmark\n");
      return 1;
    }

    // The sample copied both ways, in turns, so that neither always runs on a warmer cache.
    const fs::path plain = root / L"直接复制";
    const fs::path dropped = root / L"投递";
    fs::create_directories(plain);
    fs::create_directories(dropped);
    const std::wstring from = few.wstring();
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn == 0) == (i % 2 == 1)) {
        window.state().set_current_folder_path(vantro::Narrow(dropped.wstring()));
        t0 = Now();
        SendMessageW(window.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(from)), 0);
        drops.push_back(Now() - t0);
      } else {
        t0 = Now();
        if (!ShellCopy(window.hwnd(), from, plain.wstring())) {
          std::fprintf(stderr, "the shell did not copy the folder\n");
          return 1;
        }
        copies.push_back(Now() - t0);
      }
    }
    if (FilesIn(plain / L"小文件") != static_cast<size_t>(sample) ||
        FilesIn(dropped / L"小文件") != static_cast<size_t>(sample)) {
      std::fprintf(stderr, "a copy is incomplete\n");
      return 1;
    }
    fs::remove_all(plain);
    fs::remove_all(dropped);
  }
  fs::remove_all(root);
  std::printf("%.1f %.1f %.1f %d %d\n", Median(checks), Median(copies), Median(drops), files,
              sample);
  return 0;
}

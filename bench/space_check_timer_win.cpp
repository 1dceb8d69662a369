// Space check timer: a copy drop of a folder of 10,000 small files onto a real drop window, and
// the same copy handed to the shell directly, without the check; also the check alone (counting
// the tree and asking for the free space) on the same drop. Prints the medians in ms:
// copy without the check, drop with it, the check alone.
//   space_check_timer_win.exe RUNS [FILES]
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/drop_plan.h"
#include "app/drop_window_win.h"
#include "app/space_check_win.h"
#include "data/wide_win.h"

namespace {

namespace fs = std::filesystem;

double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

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

// The copy the drop makes, handed to the shell directly: same operation, same flags.
bool ShellCopy(const std::wstring& from, const std::wstring& to) {
  std::wstring from_list = from + L'\0';
  std::wstring to_list = to + L'\0';
  SHFILEOPSTRUCTW op{};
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

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 3;
  const int files = argc > 2 ? std::max(1, _wtoi(argv[2])) : 10000;
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const fs::path root = fs::path(temp) / L"vantro-space-check-timer";
  fs::remove_all(root);
  const fs::path source = root / L"小文件";
  fs::create_directories(source);
  const std::string content(200, 'x');
  for (int i = 0; i < files; ++i) {
    const std::wstring name = (source / (L"文件" + std::to_wstring(i) + L".txt")).wstring();
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
  }

  vantro::DropWindow window(root);
  if (!window.Start()) return 1;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  window.SetOperation(vantro::Operation::kCopy);
  window.set_current_folder_id(1);

  const std::wstring from = source.wstring();
  std::vector<double> copies, drops, checks;
  for (int i = 0; i < runs; ++i) {
    const fs::path plain = root / L"直接复制";
    const fs::path dropped = root / L"投递";
    fs::create_directories(plain);
    fs::create_directories(dropped);
    // Alternating, so that neither always runs on a warmer disk cache.
    const bool drop_first = i % 2 == 1;
    double copy_ms = 0, drop_ms = 0;
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn == 0) == drop_first) {
        window.set_current_folder_path(vantro::Narrow(dropped.wstring()));
        const double t0 = Now();
        SendMessageW(window.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(from)), 0);
        drop_ms = Now() - t0;
      } else {
        const double t0 = Now();
        if (!ShellCopy(from, plain.wstring())) {
          std::fprintf(stderr, "the shell did not copy the folder\n");
          return 1;
        }
        copy_ms = Now() - t0;
      }
    }
    if (FilesIn(plain / L"小文件") != static_cast<size_t>(files) ||
        FilesIn(dropped / L"小文件") != static_cast<size_t>(files)) {
      std::fprintf(stderr, "a copy is incomplete\n");
      return 1;
    }
    // The check alone, on the plan of the same drop.
    const std::vector<std::string> names = {vantro::Narrow(from)};
    const vantro::DropPlan plan = vantro::PlanDrop(
        {vantro::Operation::kCopy, 1, vantro::Narrow(dropped.wstring()),
         vantro::Narrow(root.wstring())},
        names, [] { return std::vector<vantro::ExtSortRecord>{}; },
        [](const std::string&) { return true; });
    const double t0 = Now();
    const vantro::SpaceAnswer answer = vantro::CheckDropSpace(window.hwnd(), plan, names, {from});
    const double check_ms = Now() - t0;
    if (answer != vantro::SpaceAnswer::kGoOn) {
      std::fprintf(stderr, "the disk has no room for the benchmark\n");
      return 1;
    }
    copies.push_back(copy_ms);
    drops.push_back(drop_ms);
    checks.push_back(check_ms);
    fs::remove_all(plain);
    fs::remove_all(dropped);
  }
  fs::remove_all(root);
  std::printf("%.1f %.1f %.1f\n", Median(copies), Median(drops), Median(checks));
  return 0;
}

// Watched folders timer: what watching costs.
//   watch_timer_win.exe IDLE_SECONDS FILES
// Prints one line: the process's CPU time in % of one core while idle without a watcher and
// while watching 8 folders (IDLE_SECONDS each); then, for FILES small files, the ms of moving them
// one by one with the shell's file operation (Wine's shell moves one plain file per call), the
// ms from their arriving at once in a watched folder until the last is in its rule folder, and
// the ms of that the watcher waits on purpose (a batch is due kBatchGapMs after the last
// arrival).
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/record_files.h"
#include "data/wide_win.h"
#include "timing_win.h"
#include "watch/folder_watcher_win.h"

namespace {

namespace fs = std::filesystem;
using vantro::bench::Now;

class QuietHost : public vantro::WatchHost {
 public:
  void ShowWatchNotice(std::string_view) override {}
};

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// Runs the message loop for `ms`, as the program's idle loop does.
void PumpFor(double ms) {
  const double end = Now() + ms;
  for (double left = ms; left > 0; left = end - Now()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left) + 1, QS_ALLINPUT);
    Pump();
  }
}

// The process's CPU time (user and kernel) in ms.
double CpuMs() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  const auto ms = [](const FILETIME& t) {
    return static_cast<double>((uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

double IdlePercent(double seconds) {
  const double cpu = CpuMs();
  PumpFor(seconds * 1000);
  return (CpuMs() - cpu) / (seconds * 1000) * 100;
}

std::vector<fs::path> MakeFiles(const fs::path& folder, int count, const wchar_t* stem) {
  fs::create_directories(folder);
  std::vector<fs::path> files;
  for (int i = 0; i < count; ++i) {
    files.push_back(folder / (std::wstring(stem) + std::to_wstring(i) + L".mp3"));
    const HANDLE h = CreateFileW(files.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(h, "small", 5, &written, nullptr);
    CloseHandle(h);
  }
  return files;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const double idle_seconds = argc > 1 ? _wtof(argv[1]) : 10;
  const int count = argc > 2 ? _wtoi(argv[2]) : 1000;
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const fs::path root = fs::path(temp) / L"vantro-watch-timer";
  fs::remove_all(root);
  const std::string base = vantro::Narrow(root.wstring());
  fs::create_directories(root);
  vantro::ExtSortFile(root).Append({"其他", base + "\\其他"});
  vantro::ExtSortFile(root).Append({".mp3", base + "\\音乐"});

  QuietHost host;
  const double idle_none = IdlePercent(idle_seconds);
  double idle_watching = 0;
  {
    vantro::WatchSettings eight{true, {}};
    for (int i = 1; i <= 8; ++i) {
      const fs::path folder = root / (L"监视" + std::to_wstring(i));
      fs::create_directories(folder);
      eight.folders.push_back(vantro::Narrow(folder.wstring()));
    }
    vantro::FolderWatcher watcher(root, host);
    watcher.Apply(eight);
    if (watcher.watched_folders().size() != 8) return 2;
    idle_watching = IdlePercent(idle_seconds);
  }

  // The shell, one file per call.
  const std::vector<fs::path> shell_files = MakeFiles(root / L"甲", count, L"壳");
  fs::create_directories(root / L"乙");
  const std::wstring to = (root / L"乙").wstring() + L'\0';
  double t0 = Now();
  for (const fs::path& file : shell_files) {
    const std::wstring from = file.wstring() + L'\0';
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_MOVE;
    op.pFrom = from.c_str();
    op.pTo = to.c_str();
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_NOCONFIRMMKDIR;
    if (SHFileOperationW(&op) != 0) return 3;
  }
  const double shell_ms = Now() - t0;

  // The same number arriving at once in a watched folder.
  const std::vector<fs::path> arriving = MakeFiles(root / L"丙", count, L"到");
  const fs::path watched = root / L"下载";
  fs::create_directories(watched);
  auto watcher = std::make_unique<vantro::FolderWatcher>(root, host);
  watcher->Apply({true, {vantro::Narrow(watched.wstring())}});
  t0 = Now();
  for (const fs::path& file : arriving) {
    MoveFileW(file.c_str(), (watched / file.filename()).c_str());
  }
  const fs::path last = root / L"音乐" / arriving.back().filename();
  const fs::path first = root / L"音乐" / arriving.front().filename();
  while (!(fs::exists(last) && fs::exists(first))) {
    PumpFor(20);
    if (Now() - t0 > 600000) return 4;
  }
  const double watch_ms = Now() - t0;
  watcher.reset();
  std::printf("%.3f %.3f %.0f %.0f %lld\n", idle_none, idle_watching, shell_ms, watch_ms,
              static_cast<long long>(vantro::kBatchGapMs));
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return 0;
}

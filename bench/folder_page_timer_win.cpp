// Folder page timer: in a program folder of 32,767 folders, how long one read of all the folder
// names takes, and how long the folder page takes from the click on its button until its list
// is drawn; prints both medians in ms, and the median of the ratio of each open to the read just
// before it (a pair taken together, so that a machine busy for a moment spoils one pair only).
//   folder_page_timer_win.exe RUNS
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/item_list_win.h"
#include "data/record_files.h"
#include "settings/folder_page_win.h"
#include "settings/settings_window_win.h"
#include "timing_win.h"

namespace {

namespace fs = std::filesystem;
using vantro::bench::Median;
using vantro::bench::Now;

class Host : public vantro::SettingsHost {
 public:
  explicit Host(fs::path folder) : folder_(std::move(folder)) {}
  HWND DropWindowHandle() const override { return nullptr; }
  fs::path ProgramFolder() const override { return folder_; }
  void FoldersChanged() override {}
  void SuspendHotKeys(bool) override {}
  void SettingsClosed() override {}
  void ShowAbout(HWND) override {}
  void ShowThanks(HWND) override {}
  void ApplyLook() override {}
  std::vector<int> RegisterOperationHotKeys() override { return {}; }
  bool ApplyPicture(const std::string&) override { return true; }
  void ApplyWatch() override {}
  size_t CountWatchedFiles() override { return 0; }
  void SortWatchedFiles() override {}

 private:
  fs::path folder_;
};

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 9;
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const fs::path folder = fs::path(temp) / L"vantro-folder-page-timer";
  fs::remove_all(folder);
  fs::create_directories(folder);
  // 32,767 folders written in one go, as the file holds them.
  std::string bytes;
  for (int k = 1; k <= vantro::kMaxRecords; ++k) {
    bytes += vantro::FolderSetFile::Encode(
        {"文件夹" + std::to_string(k), "D:\\文件夹\\" + std::to_string(k) + "\\", "Ctrl+Alt,65"});
  }
  {
    HANDLE file = CreateFileW((folder / vantro::kFolderSetFileName).c_str(), GENERIC_WRITE, 0,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }

  Host host(folder);
  vantro::SettingsWindow window(host);
  if (!window.Open()) return 1;
  Pump();
  HWND button = window.page_button(vantro::SettingsWindow::kFolders);
  auto* page =
      static_cast<vantro::FolderPage*>(window.page_panel(vantro::SettingsWindow::kFolders));

  std::vector<double> reads, opens, ratios;
  for (int i = -1; i < runs; ++i) {  // one warm-up of each
    const double t0 = Now();
    const auto names = vantro::FolderSetFile(folder).ReadAllNames();
    const double t1 = Now();
    SendMessageW(button, BM_CLICK, 0, 0);
    UpdateWindow(window.hwnd());
    RedrawWindow(page->list().list_view(), nullptr, nullptr, RDW_UPDATENOW);
    GdiFlush();
    const double t2 = Now();
    if (names.size() != static_cast<size_t>(vantro::kMaxRecords) ||
        page->list().item_count() != vantro::kMaxRecords + 1) {
      std::fprintf(stderr, "the page did not show every folder\n");
      return 1;
    }
    if (i >= 0) {
      reads.push_back(t1 - t0);
      opens.push_back(t2 - t1);
      ratios.push_back((t2 - t1) / (t1 - t0));
    }
    Pump();
  }
  window.Leave();
  fs::remove_all(folder);
  std::printf("%.2f %.2f %.2f\n", Median(reads), Median(opens), Median(ratios));
  return 0;
}

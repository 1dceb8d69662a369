// Start-up timer: launches a program several times and measures how long it takes until a
// visible top-level window with the given title belongs to it; prints the median in ms.
//   launch_timer_win.exe PROGRAM TITLE RUNS
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Search {
  DWORD pid;
  const wchar_t* title;
  HWND found;
};

BOOL CALLBACK FindWindowOf(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  wchar_t text[64] = {};
  GetWindowTextW(hwnd, text, 64);
  if (pid == s->pid && IsWindowVisible(hwnd) && wcscmp(text, s->title) == 0) {
    s->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fwprintf(stderr, L"usage: launch_timer_win PROGRAM TITLE RUNS\n");
    return 2;
  }
  const std::wstring program = argv[1];
  std::wstring folder = program.substr(0, program.find_last_of(L"\\/"));
  const int runs = std::max(1, _wtoi(argv[3]));
  std::vector<double> times;
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  for (int i = 0; i < runs; ++i) {
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    std::wstring cmd = L"\"" + program + L"\"";
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &si, &pi)) {
      std::fwprintf(stderr, L"cannot start %ls\n", program.c_str());
      return 1;
    }
    Search s{pi.dwProcessId, argv[2], nullptr};
    for (int spin = 0; spin < 30000 && s.found == nullptr; ++spin) {
      EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&s));
      if (s.found == nullptr) Sleep(1);
    }
    QueryPerformanceCounter(&t1);
    if (s.found == nullptr) {
      std::fwprintf(stderr, L"no window from %ls\n", program.c_str());
      TerminateProcess(pi.hProcess, 1);
      return 1;
    }
    times.push_back(1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) /
                    static_cast<double>(freq.QuadPart));
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  std::sort(times.begin(), times.end());
  std::printf("%.1f\n", times[times.size() / 2]);
  return 0;
}

// Start-up timer: starts two programs in turn, several times, and measures how long each takes
// until a visible top-level window with the given title belongs to it; prints both medians and
// both least times in ms.
//   launch_timer_win.exe RUNS PROGRAM1 TITLE1 PROGRAM2 TITLE2
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>
#include "timing_win.h"

namespace {

using vantro::bench::Least;
using vantro::bench::Median;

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

// Starts the program once and returns the time until its window shows, in ms; < 0 on failure.
double TimeOneStart(const std::wstring& program, const wchar_t* title) {
  const std::wstring folder = program.substr(0, program.find_last_of(L"\\/"));
  LARGE_INTEGER freq, t0, t1;
  QueryPerformanceFrequency(&freq);
  STARTUPINFOW si{sizeof si};
  PROCESS_INFORMATION pi{};
  std::wstring cmd = L"\"" + program + L"\"";
  QueryPerformanceCounter(&t0);
  if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                      &pi)) {
    return -1;
  }
  Search s{pi.dwProcessId, title, nullptr};
  for (int spin = 0; spin < 30000 && s.found == nullptr; ++spin) {
    EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&s));
    if (s.found == nullptr) Sleep(1);
  }
  QueryPerformanceCounter(&t1);
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 10000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  if (s.found == nullptr) return -1;
  return 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) /
         static_cast<double>(freq.QuadPart);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 6) {
    std::fwprintf(stderr, L"usage: launch_timer_win RUNS PROGRAM1 TITLE1 PROGRAM2 TITLE2\n");
    return 2;
  }
  const int runs = std::max(1, _wtoi(argv[1]));
  std::vector<double> first, second;
  // Alternating starts, after one warm-up of each, so both meet the same system state.
  for (int i = -1; i < runs; ++i) {
    const double a = TimeOneStart(argv[2], argv[3]);
    const double b = TimeOneStart(argv[4], argv[5]);
    if (a < 0 || b < 0) {
      std::fwprintf(stderr, L"a program did not show its window\n");
      return 1;
    }
    if (i >= 0) {
      first.push_back(a);
      second.push_back(b);
    }
  }
  std::printf("%.1f %.1f %.1f %.1f\n", Median(first), Median(second), Least(first), Least(second));
  return 0;
}

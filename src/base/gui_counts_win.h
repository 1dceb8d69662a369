// Live counts of the GDI and USER objects the program makes, of the kernel handles its owners
// hold, and of the timers its windows run,
// for the tests that run the program for a long time and check that nothing piles up. Wine's
// GetGuiResources answers 0, so the program counts what it makes itself: the handle wrappers
// (handles_win.h), the window layer (window_win.h) and the timer helpers below report every
// object they make and let go of.
//
// Only the test programs keep the counts: they link gui_counts_win.cpp. Vantro.exe links
// gui_counts_off_win.cpp, where the reports do nothing and every count stays 0.
#pragma once

#include <windows.h>

namespace vantro {

enum class GuiKind : int {
  // GDI objects.
  kBitmap,
  kFont,
  kBrush,
  kPen,
  kRegion,
  kMemoryDc,    // made with CreateCompatibleDC
  kBorrowedDc,  // taken with GetDC or BeginPaint and not yet given back
  // USER objects.
  // Windows of the program's own classes (Window). The system's controls inside them are not
  // counted here; a test lists the windows of the thread for those.
  kWindow,
  kIcon,
  kImageList,
  kHook,
  // Handles of the system's kernel that the program's owners hold (system_handles_win.h).
  kKernelHandle,  // events, threads, processes, files
  kFindHandle,
  kChangeNotification,
};
inline constexpr int kGuiKindCount = static_cast<int>(GuiKind::kChangeNotification) + 1;

// The kind's name in figures and messages ("bitmaps", "fonts", ...).
const char* GuiKindName(GuiKind kind);
inline constexpr bool IsGdiKind(GuiKind kind) {
  return kind <= GuiKind::kBorrowedDc;
}

// One object of `kind` made (+1) or let go of (-1).
void CountGuiObject(GuiKind kind, int change);
// How many objects of `kind` live now; 0 where nothing is counted.
int LiveGuiObjects(GuiKind kind);
// Whether this build keeps the counts.
bool GuiCountsKept();

// A timer of `hwnd` started, stopped, or ended by the system with its window.
void CountTimerSet(HWND hwnd, UINT_PTR id);
void CountTimerKilled(HWND hwnd, UINT_PTR id);
void CountWindowGone(HWND hwnd);
// How many timers run now (those of `hwnd` alone when it is given).
int LiveTimers(HWND hwnd = nullptr);

// The one way the program's windows start and stop their timers: SetTimer and KillTimer, noted.
// Setting a timer that runs already restarts it with the new interval.
inline bool SetWindowTimer(HWND hwnd, UINT_PTR id, UINT ms) {
  if (SetTimer(hwnd, id, ms, nullptr) == 0) return false;
  CountTimerSet(hwnd, id);
  return true;
}
inline void KillWindowTimer(HWND hwnd, UINT_PTR id) {
  KillTimer(hwnd, id);
  CountTimerKilled(hwnd, id);
}

}  // namespace vantro

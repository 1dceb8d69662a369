// Message-loop helpers shared by the tests that run real windows under Wine.
#pragma once

#include <windows.h>

namespace vantro::testing {

// Handles every message waiting on this thread; a WM_QUIT among them is dropped (the window's
// end posts one, and it must not reach the next test). Returns whether one was there.
inline bool PumpMessages() {
  bool quit = false;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit = true;
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return quit;
}

// Handles messages for `ms` milliseconds (timers, input the system delivers with a delay).
inline void PumpFor(int ms) {
  const DWORD start = GetTickCount();
  do {
    PumpMessages();
    Sleep(2);
  } while (static_cast<int>(GetTickCount() - start) < ms);
}

}  // namespace vantro::testing

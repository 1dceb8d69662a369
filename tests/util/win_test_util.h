// Message-loop helpers shared by the tests that run real windows under Wine.
#pragma once

#include <windows.h>

#include <vector>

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

// Presses and releases each key in turn, as the keyboard does (SendInput).
inline void SendKeys(const std::vector<WORD>& keys) {
  std::vector<INPUT> inputs;
  for (const WORD vk : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    inputs.push_back(input);
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A left click at a point of the screen, as the mouse makes it (SendInput).
inline void ClickAt(POINT pt) {
  SetCursorPos(pt.x, pt.y);
  INPUT inputs[3] = {};
  inputs[0].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE;  // a move of 0: the pointer is where it was put
  inputs[1].type = INPUT_MOUSE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[2].type = INPUT_MOUSE;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(3, inputs, sizeof(INPUT));
}

// Handles messages until `done` holds or `timeout_ms` have passed; returns whether it held. A
// reaction is waited for, not a time: a busy machine only makes the wait longer.
template <typename Done>
bool PumpUntil(Done done, int timeout_ms = 3000) {
  const DWORD start = GetTickCount();
  for (;;) {
    PumpMessages();
    if (done()) return true;
    if (static_cast<int>(GetTickCount() - start) >= timeout_ms) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

}  // namespace vantro::testing

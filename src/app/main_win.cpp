// Vantro: sends files dropped on a small floating window to preset folders.
#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include <filesystem>
#include <string>

#include "app/drop_window_win.h"
#include "app/first_start_hint_win.h"
#include "base/dpi_win.h"

namespace {

std::filesystem::path ProgramFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  return std::filesystem::path(buffer).parent_path();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Sharp at every display scale: each window is laid out for the DPI of its monitor.
  vantro::EnableDpiAwareness();
  vantro::DropWindow form1(ProgramFolder());
  if (!form1.Start()) return 1;
  // A new user's note on how to add a folder, once.
  vantro::FirstStartHint hint;
  hint.ShowIfDue(form1.hwnd(), form1.scale(), form1.program_folder());
  // The drop window draws its own controls; the system's common controls (for the dialogs and
  // windows that open later) and COM (for the shell's dialogs and folder picker) are started
  // once it shows, so that it shows at once.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  OleInitialize(nullptr);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // The settings center's keyboard works as a dialog's (Tab, mnemonics, Enter, Esc).
    if (vantro::Window::TranslateDialogKeys(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  OleUninitialize();
  return static_cast<int>(msg.wParam);
}

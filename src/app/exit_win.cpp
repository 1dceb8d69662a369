#include <string>

#include "app/drop_window_win.h"
#include "app/startup_settings.h"
#include "data/settings_file.h"

namespace vantro {

void DropWindow::Exit() {
  if (hwnd() == nullptr) return;
  ReleaseHotKeys();
  main_menu_.Clear();
  operation_menu_.Clear();

  // Position in twips at the desktop's one DPI, then the operation (only when one is
  // current: otherwise the stored one stays) and the target. A failed write (read-only medium)
  // changes nothing and does not stop the exit.
  RECT place{};
  GetWindowRect(hwnd(), &place);
  const auto file = SettingsFile();
  WriteIniValue("Setting", "Top", TwipsText(PixelsToTwips(place.top, desktop_dpi_)), file);
  WriteIniValue("Setting", "Left", TwipsText(PixelsToTwips(place.left, desktop_dpi_)), file);
  if (const std::string_view word = OperationSettingWord(operation_); !word.empty()) {
    WriteIniValue("User", "Operation", word, file);
  }
  WriteIniValue("User", "FolderID", std::to_string(current_folder_id_), file);

  // The window goes at once; its WM_DESTROY ends the message loop and with it the program.
  DestroyWindow(hwnd());
}

}  // namespace vantro

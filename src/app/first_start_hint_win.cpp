#include "app/first_start_hint_win.h"

#include "app/first_start_hint.h"
#include "base/gui_counts_win.h"
#include "data/record_files.h"
#include "data/settings_file.h"

namespace vantro {
namespace {

constexpr UINT_PTR kHideTimer = 1;

}  // namespace

bool FirstStartHint::ShowIfDue(HWND drop_window, const Scale& scale,
                               const std::filesystem::path& program_folder) {
  const auto ini = program_folder / kSettingsFileName;
  if (!FirstStartHintDue(ReadIniValue(kHintShownSection, kHintShownKey, ini),
                         FolderSetFile(program_folder).Count())) {
    return false;
  }
  if (!Show(drop_window, scale, kFirstStartHintText)) return false;
  SetWindowTimer(hwnd(), kHideTimer, kFirstStartHintMs);
  WriteIniValue(kHintShownSection, kHintShownKey, kHintShownValue, ini);
  return true;
}

LRESULT FirstStartHint::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER && wp == kHideTimer) {
    KillWindowTimer(hwnd(), kHideTimer);
    Hide();
    return 0;
  }
  return Bubble::HandleMessage(msg, wp, lp);
}

}  // namespace vantro

/*
 * Checks the stored shown-flag and the folder set file's record count to decide whether the
 * first-start note is due, then shows it in the bubble beside the drop window.
 */
#include "app/first_start_hint_win.h"

#include "app/first_start_hint.h"
#include "data/record_files.h"
#include "data/settings_file.h"

namespace vantro {

bool FirstStartHint::ShowIfDue(HWND drop_window, const Scale& scale,
                               const std::filesystem::path& program_folder) {
  const auto ini = program_folder / kSettingsFileName;
  if (!FirstStartHintDue(ReadIniValue(kHintShownSection, kHintShownKey, ini),
                         FolderSetFile(program_folder).Count())) {
    return false;
  }
  if (!ShowFor(drop_window, scale, kFirstStartHintText, kFirstStartHintMs)) return false;
  // The flag is written only after ShowFor succeeds, so a note that failed to appear stays due at
  // the next start.
  WriteIniValue(kHintShownSection, kHintShownKey, kHintShownValue, ini);
  return true;
}

}  // namespace vantro

// What the settings center asks of the drop window (SettingsHost): folder and hotkey changes,
// the settings center's own coming and going, and the watched folders with their notice.
#include <memory>
#include <string>
#include <vector>

#include "app/drop_window_win.h"
#include "data/settings_file.h"
#include "data/watch_settings.h"

namespace vantro {

// The state first follows the current folder to its record's new number. Then all hotkeys are
// released and registered again, because the folder hotkeys are built from records that may have
// moved.
void DropWindow::FoldersChanged() {
  state_.FollowFolders();
  hotkeys_.ReleaseAll();
  RegisterHotKeys();
}

void DropWindow::SuspendHotKeys(bool suspended) {
  // Suspending while inactive, or resuming while active, leaves things as they are.
  if (suspended == !hotkeys_.active()) return;
  if (suspended) {
    hotkeys_.ReleaseAll();
  } else {
    RegisterHotKeys();
  }
}

// Keys are read through the state's settings reader. Written keys go under the HotKey section of
// the settings file.
std::vector<int> DropWindow::RegisterOperationHotKeys() {
  return hotkeys_.RegisterLive(
      [this](std::string_view section, std::string_view key) {
        return state_.ReadSetting(section, key);
      },
      [this](std::string_view key, std::string_view text) {
        WriteIniValue("HotKey", key, text, SettingsFile());
      });
}

void DropWindow::ApplyWatch() {
  // The watcher is made on the first call and kept. Each call applies freshly read watch settings
  // to it.
  if (!watcher_)
    watcher_ = std::make_unique<FolderWatcher>(program_folder(), static_cast<WatchHost&>(*this));
  watcher_->Apply(ReadWatchSettings([this](std::string_view section, std::string_view key) {
    return state_.ReadSetting(section, key);
  }));
}

size_t DropWindow::CountWatchedFiles() {
  // This is zero while no watcher exists yet.
  return watcher_ ? watcher_->CountPresent() : 0;
}

void DropWindow::SortWatchedFiles() {
  if (watcher_) watcher_->SortPresent();
}

void DropWindow::ShowWatchNotice(std::string_view text) {
  constexpr UINT kNoticeMs = 4000;
  notice_.ShowFor(hwnd(), scale_, text, kNoticeMs);
}

void DropWindow::OpenSettings() {
  // A settings window that is still open is brought forward rather than opened twice. Once its
  // window is gone, the object is replaced.
  if (settings_ != nullptr && settings_->hwnd() != nullptr) {
    SetForegroundWindow(settings_->hwnd());
    return;
  }
  settings_ = std::make_unique<SettingsWindow>(*this);
  // If the open fails, the object is dropped so the next call builds a new one, and the drop
  // window is enabled again.
  if (!settings_->Open()) {
    settings_.reset();
    EnableWindow(hwnd(), TRUE);
  }
}

}  // namespace vantro

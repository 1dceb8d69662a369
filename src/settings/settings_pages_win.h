// The pages of the settings center.
#pragma once

#include <array>
#include <memory>

#include "settings/settings_window_win.h"

namespace vantro {

// General, folders, auto sort, picture, watched folders, in the order of SettingsWindow::Page.
std::array<std::unique_ptr<SettingsPage>, SettingsWindow::kPageCount> MakeSettingsPages(
    SettingsWindow& window);

}  // namespace vantro

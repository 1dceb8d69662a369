/*
 * Builds the five settings pages in SettingsWindow::Page order; the window creates each one and
 * indexes pages_ by page number, so this array order must match the page buttons.
 */
#include "settings/settings_pages_win.h"

#include "settings/auto_sort_page_win.h"
#include "settings/folder_page_win.h"
#include "settings/general_page_win.h"
#include "settings/picture_page_win.h"
#include "settings/watch_page_win.h"

namespace vantro {

std::array<std::unique_ptr<SettingsPage>, SettingsWindow::kPageCount> MakeSettingsPages(
    SettingsWindow& window) {
  return {std::make_unique<GeneralPage>(window), std::make_unique<FolderPage>(window),
          std::make_unique<AutoSortPage>(window), std::make_unique<PicturePage>(window),
          std::make_unique<WatchPage>(window)};
}

}  // namespace vantro

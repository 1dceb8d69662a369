#include "settings/auto_sort_page_win.h"

namespace vantro {

bool AutoSortPage::Create(HWND parent, const Scale& scale) {
  if (!CreatePanel(L"VantroAutoSortPage", parent)) return false;
  Layout(scale);
  return true;
}

void AutoSortPage::Fill() {}

void AutoSortPage::Layout(const Scale&) {}

}  // namespace vantro

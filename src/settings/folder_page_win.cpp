#include "settings/folder_page_win.h"

namespace vantro {

bool FolderPage::Create(HWND parent, const Scale& scale) {
  if (!CreatePanel(L"VantroFolderPage", parent)) return false;
  Layout(scale);
  return true;
}

void FolderPage::Fill() {}

void FolderPage::Layout(const Scale&) {}

}  // namespace vantro

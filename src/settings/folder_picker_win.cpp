/*
 * Picks a folder through one function-local static chooser. A chooser that has been set answers in
 * place of the shell dialog titled kPickFolderTitle, and SetFolderChooser swaps it and returns the
 * previous one.
 */
#include "settings/folder_picker_win.h"

#include <utility>

#include "data/shell_win.h"
#include "settings/page_rules.h"

namespace vantro {
namespace {

FolderChooser& Chooser() {
  static FolderChooser chooser;
  return chooser;
}

}  // namespace

std::string PickFolder(HWND owner) {
  if (Chooser()) return Chooser()(owner);
  return BrowseForFolder(owner, kPickFolderTitle);
}

FolderChooser SetFolderChooser(FolderChooser chooser) {
  return std::exchange(Chooser(), std::move(chooser));
}

}  // namespace vantro

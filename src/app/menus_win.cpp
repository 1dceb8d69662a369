/*
 * Adapts the menu tables to a PopupMenu, choosing per entry how its picture is loaded. It also
 * refills a menu with the translucency read from the settings, then raises the drop window to
 * topmost.
 */
#include "app/menus_win.h"

#include <string>

namespace vantro {

void PopupMenuBuilder::AddItem(const MenuEntry& item) {
  const std::string caption(item.caption);
  const auto color = static_cast<COLORREF>(item.color);
  switch (item.picture.kind) {
    case MenuPicture::Kind::kIcon:
      menu_.AddIconResourceItem(caption, item.picture.resource_id, color);
      break;
    case MenuPicture::Kind::kMaskedBitmap:
      menu_.AddBitmapResourceItem(caption, item.picture.resource_id,
                                  static_cast<COLORREF>(item.picture.transparent), color);
      break;
    case MenuPicture::Kind::kNone:
      menu_.AddItem(caption, nullptr, color);
      break;
  }
}

void LoadMenu(PopupMenu& menu, std::span<const MenuEntry> entries, const SettingReader& read,
              HWND drop_window) {
  PopupMenuBuilder builder(menu);
  // With no reader the setting text is empty, which MenuTranslucency turns into 0, an opaque menu.
  FillMenu(builder, entries, MenuTranslucency(read ? read("Setting", "MenuTouming") : ""));
  if (drop_window != nullptr) {
    SetWindowPos(drop_window, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
}

}  // namespace vantro

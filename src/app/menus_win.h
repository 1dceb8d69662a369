// The drop window's two popup menus on screen: filling a PopupMenu from the menu tables and the
// steps that go with every fill.
#pragma once

#include <windows.h>

#include <span>

#include "app/menus.h"
#include "app/startup_settings.h"
#include "controls/popup_menu_win.h"

namespace vantro {

// Fills a PopupMenu: icon items from the program's icon resources, bitmap items from its bitmap
// resources with their see-through colour.
class PopupMenuBuilder : public MenuBuilder {
 public:
  explicit PopupMenuBuilder(PopupMenu& menu) : menu_(menu) {}
  void Clear() override { menu_.Clear(); }
  void Prepare(int item_count) override { menu_.Prepare(item_count); }
  void AddItem(const MenuEntry& item) override;
  void AddSeparator() override { menu_.AddSeparator(); }
  void SetTranslucency(int value) override { menu_.SetTranslucency(value); }

 private:
  PopupMenu& menu_;
};

// LoadMainMenu / LoadOPMenu: the menu from nothing with the entries, the translucency read
// afresh from MenuTouming (section Setting), and the drop window put on top of the z-order as a
// topmost window, shown, not moved, sized or activated (whatever AlwaysOnTop says).
void LoadMenu(PopupMenu& menu, std::span<const MenuEntry> entries, const SettingReader& read,
              HWND drop_window);

}  // namespace vantro

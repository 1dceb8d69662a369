// The drop window's two popup menus as data: the items of the main menu (a click on the picture)
// and of the operation menu (a click on the operation label), what each chosen index does, the
// menus' translucency setting and the texts their items show in message boxes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands.h"
#include "data/record_files.h"

namespace vantro {

// An item's picture: an icon resource of the program, or a bitmap resource whose pixels of
// `transparent` colour are not drawn. 0 = no picture.
struct MenuPicture {
  enum class Kind { kNone, kIcon, kMaskedBitmap };
  Kind kind = Kind::kNone;
  int resource_id = 0;
  uint32_t transparent = 0;  // COLORREF, 0x00BBGGRR
};

// One line of a menu: an item, or a separator (which takes no index).
struct MenuEntry {
  bool separator = false;
  std::string_view caption;
  MenuPicture picture;
  uint32_t color = 0;  // text colour, COLORREF: 0 black, 255 red
};

inline constexpr uint32_t kMenuBlack = 0x000000;
inline constexpr uint32_t kMenuRed = 0x0000FF;

// Main menu: 7 items and 4 separators, in the order they are added; the last item, undo, is
// greyed while there is nothing to undo (kUndoMenuIndex).
std::span<const MenuEntry> MainMenuEntries();
// Operation menu: 5 items, no separators.
std::span<const MenuEntry> OperationMenuEntries();

// The operation menu's targets, after a separator below its five items: one item per folder
// record (its name, its hotkey as the user sees it), then "自动分类" with the auto-sort hotkey.
// The current target is checked.
struct TargetMenuItem {
  std::string caption;
  std::string shortcut;
  bool checked = false;
  CommandCall call;
};
inline constexpr std::string_view kAutoSortMenuCaption = "自动分类";
std::vector<TargetMenuItem> OperationMenuTargets(const std::vector<FolderRecord>& folders,
                                                 std::string_view auto_sort_hotkey,
                                                 int current_folder_id);
// What item `index` (1-based over the whole operation menu, separators skipped) asks: one of
// the five, or a target.
CommandCall OperationMenuCallAt(int index, const std::vector<TargetMenuItem>& targets);
inline constexpr int kOperationItemCount = 5;

// Number of items (separators not counted), what a fill prepares the menu for.
int MenuItemCount(std::span<const MenuEntry> entries);

inline constexpr int kUndoMenuIndex = 7;

// What a chosen item asks: `index` is 1-based over the items, separators skipped; an index
// outside the menu asks nothing (Command::kNone).
Command MainMenuCommandAt(int index);
Command OperationMenuCommandAt(int index);

// The menus' translucency from the text of the setting MenuTouming: the floor of the number;
// empty text, or text that is not a number, gives 0 (an ordinary, opaque menu). Values too
// large for an int are clamped.
int MenuTranslucency(std::string_view text);

// Whoever fills a menu: the operations of the popup menu control a fill uses.
class MenuBuilder {
 public:
  virtual ~MenuBuilder() = default;
  virtual void Clear() = 0;
  virtual void Prepare(int item_count) = 0;
  virtual void AddItem(const MenuEntry& item) = 0;
  virtual void AddSeparator() = 0;
  virtual void SetTranslucency(int value) = 0;
};

// A fill from nothing: clear, prepare for the item count, add every entry in order, set the
// translucency. The same menu filled twice holds the entries once.
void FillMenu(MenuBuilder& menu, std::span<const MenuEntry> entries, int translucency);

// Message boxes of the operation menu's items still to come.
inline constexpr std::string_view kEncryptedCopyTitle = "加密复制";
inline constexpr std::string_view kEncryptedCopyText = "加密复制的功能将在以后的版本中实现。";
inline constexpr std::string_view kEncryptedMoveTitle = "加密移动";
inline constexpr std::string_view kEncryptedMoveText = "加密移动的功能将在以后的版本中实现。";

}  // namespace vantro

/*
 * Holds the two popup menus as constant entry tables with parallel command tables, and maps a
 * chosen 1-based item index back to a command. The operation menu also gets a run-time list of
 * folder targets after its five items, each carrying its call. FillMenu feeds a table to any
 * MenuBuilder in order.
 */
#include "app/menus.h"

#include <cmath>
#include <limits>

#include "app/startup_settings.h"
#include "hotkeys/hotkey_capture.h"
#include "resource_ids.h"
#include "vantro_version.h"

namespace vantro {

namespace {

constexpr MenuPicture Icon(int id) {
  return MenuPicture{MenuPicture::Kind::kIcon, id, 0};
}
constexpr MenuPicture Masked(int id) {
  return MenuPicture{MenuPicture::Kind::kMaskedBitmap, id, VANTRO_IM_MASK_COLOR};
}
constexpr MenuEntry Item(std::string_view caption, MenuPicture picture, uint32_t color) {
  return MenuEntry{false, caption, picture, color};
}
// A separator has no caption or picture, and MenuItemCount and the command indices skip it.
constexpr MenuEntry kSeparator{true, {}, {}, 0};

constexpr MenuEntry kMainMenu[] = {
    Item("Vantro", Icon(IDI_SMILE), kMenuRed),
    Item(VANTRO_NAME_VERSION, Icon(IDI_FLAG), kMenuBlack),
    kSeparator,
    Item("备份收藏夹", Icon(IDI_WEB), kMenuBlack),
    Item("恢复收藏夹", Icon(IDI_FOLDER), kMenuBlack),
    kSeparator,
    Item("设置中心", Icon(IDI_SETTINGS), kMenuBlack),
    kSeparator,
    Item("退出本软件", Icon(IDI_EXIT), kMenuBlack),
    kSeparator,
    Item("撤销上次操作", Icon(IDI_UNDO), kMenuBlack),
};

// The pictures are crossed on purpose: copy shows Im3 (two documents), delete Im1 (a cross).
constexpr MenuEntry kOperationMenu[] = {
    Item("复制", Masked(IDB_IM3), kMenuBlack),    Item("移动", Masked(IDB_IM2), kMenuBlack),
    Item("删除", Masked(IDB_IM1), kMenuRed),      Item("加密复制", Icon(IDI_LOCK), kMenuBlack),
    Item("加密移动", Icon(IDI_LOCK), kMenuBlack),
};

// One command per non-separator entry of kMainMenu, in the same order: index 1 is kAbout and index
// 7 is kUndo, matching kUndoMenuIndex. An added item needs its command at the same position.
constexpr Command kMainCommands[] = {
    Command::kAbout,
    Command::kThanks,
    Command::kBackupFavorites,
    Command::kRestoreFavorites,
    Command::kSettings,
    Command::kExit,
    Command::kUndo,
};
constexpr Command kOperationCommands[] = {
    Command::kCopy,          Command::kMove,          Command::kDelete,
    Command::kEncryptedCopy, Command::kEncryptedMove,
};

template <size_t N>
Command CommandAt(const Command (&commands)[N], int index) {
  // Indices are 1-based: 0, negatives and anything past N give kNone, e.g. index 8 on the seven
  // main commands.
  return index < 1 || index > static_cast<int>(N) ? Command::kNone : commands[index - 1];
}

}  // namespace

std::span<const MenuEntry> MainMenuEntries() {
  return kMainMenu;
}

std::span<const MenuEntry> OperationMenuEntries() {
  return kOperationMenu;
}

std::vector<TargetMenuItem> OperationMenuTargets(const std::vector<FolderRecord>& folders,
                                                 std::string_view auto_sort_hotkey,
                                                 int current_folder_id) {
  std::vector<TargetMenuItem> items;
  items.reserve(folders.size() + 1);
  for (size_t k = 0; k < folders.size(); ++k) {
    // Record numbers are 1-based positions in `folders`, so the third record calls kFolder with 3
    // and is checked when current_folder_id is 3.
    const int record = static_cast<int>(k) + 1;
    items.push_back({folders[k].FolderName,
                     HotKeyToDisplay(folders[k].FolderHotKey),
                     record == current_folder_id,
                     {Command::kFolder, record}});
  }
  // Auto sort is always the last target and is checked when current_folder_id is 0.
  items.push_back({std::string(kAutoSortMenuCaption),
                   HotKeyToDisplay(auto_sort_hotkey),
                   current_folder_id == 0,
                   {Command::kAutoSort, 0}});
  return items;
}

CommandCall OperationMenuCallAt(int index, const std::vector<TargetMenuItem>& targets) {
  // Indices up to 5 go to the fixed items, where 0 or below gives kNone. Index 6 is the first
  // target (6 - 5 - 1 = 0); an index past the targets gives an empty call.
  if (index <= kOperationItemCount) return {OperationMenuCommandAt(index)};
  const size_t target = static_cast<size_t>(index - kOperationItemCount - 1);
  return target < targets.size() ? targets[target].call : CommandCall{};
}

int MenuItemCount(std::span<const MenuEntry> entries) {
  int count = 0;
  for (const MenuEntry& entry : entries) count += entry.separator ? 0 : 1;
  return count;
}

Command MainMenuCommandAt(int index) {
  return CommandAt(kMainCommands, index);
}

Command OperationMenuCommandAt(int index) {
  return CommandAt(kOperationCommands, index);
}

int MenuTranslucency(std::string_view text) {
  const auto number = ParseSettingNumber(text);
  if (!number) return 0;
  const double value = std::floor(*number);
  // The floor is clamped before the cast because converting an out-of-range double to int is
  // undefined; e.g. 1e12 gives INT_MAX and -3.7 gives -4.
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(value);
}

void FillMenu(MenuBuilder& menu, std::span<const MenuEntry> entries, int translucency) {
  // Clearing first makes a refill replace the entries instead of appending them.
  menu.Clear();
  menu.Prepare(MenuItemCount(entries));
  for (const MenuEntry& entry : entries) {
    if (entry.separator) {
      menu.AddSeparator();
    } else {
      menu.AddItem(entry);
    }
  }
  menu.SetTranslucency(translucency);
}

}  // namespace vantro

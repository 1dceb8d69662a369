/*
 * Maps a hotkey identifier to its command through a fixed table, falling back to the folders'
 * identifier range. A compile-time check keeps the table's identifiers positive, distinct and
 * below that range.
 */
#include "app/hotkey_table.h"

namespace vantro {

namespace {

constexpr HotKeySlot kSlots[] = {
    {kCopyHotKeyId, "Copy", Command::kCopy, true},
    {kMoveHotKeyId, "Move", Command::kMove, true},
    {kDeleteHotKeyId, "Del", Command::kDelete, true},
    {kAutoSortHotKeyId, "AutoSort", Command::kAutoSort, true},
    {kUndoHotKeyId, "Undo", Command::kUndo, true},
};

// Every row's identifier is its own, and below the folders' range.
constexpr bool IdsAreApart() {
  for (size_t i = 0; i < std::size(kSlots); ++i) {
    if (kSlots[i].id <= 0 || kSlots[i].id >= kFirstFolderHotKeyId) return false;
    for (size_t j = 0; j < i; ++j) {
      if (kSlots[i].id == kSlots[j].id) return false;
    }
  }
  return true;
}
static_assert(IdsAreApart());

}  // namespace

std::span<const HotKeySlot> HotKeySlots() {
  return kSlots;
}

CommandCall HotKeyCommand(int id) {
  for (const HotKeySlot& slot : kSlots) {
    if (slot.id == id) return {slot.command, 0};
  }
  // The table rows are tried first; FolderOfHotKeyId giving 0 means the identifier belongs to no
  // folder either.
  if (const int folder = FolderOfHotKeyId(id); folder != 0) return {Command::kFolder, folder};
  return {};
}

}  // namespace vantro

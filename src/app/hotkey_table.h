// The drop window's hotkeys as one table: each hotkey's identifier, the key of the settings file
// that holds its combination (section HotKey) and the command it gives. A new hotkey is one more
// row. The folders' hotkeys come from the folder set file instead, one per record.
#pragma once

#include <span>
#include <string_view>

#include "app/commands.h"
#include "hotkeys/hotkey_ids.h"

namespace vantro {

struct HotKeySlot {
  int id = 0;
  std::string_view setting_key;
  Command command = Command::kNone;
  // Whether the settings center changes it while the program runs (RegisterOperationHotKeys);
  // the others are read at start-up only.
  bool live = false;
};

// The rows, in the order start-up registers them (before the folders).
std::span<const HotKeySlot> HotKeySlots();

// What a pressed hotkey asks: a row's command, or kFolder with the record number; kNone for an
// identifier nobody was given.
CommandCall HotKeyCommand(int id);

}  // namespace vantro

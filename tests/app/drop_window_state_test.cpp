// The drop window's state and the commands that change it, without a window: what the menus,
// the hotkeys and start-up ask of the current operation and target.
#include "app/drop_window_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hotkey_table.h"
#include "app/menus.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "util/data_test_util.h"

namespace vantro {
namespace {

TEST(DropWindowStateTest, CommandsChangeTheOperationAndTheTarget) {
  testing::TempFolder dir;
  ASSERT_TRUE(FolderSetFile(dir.path()).Append({"图片", "D:\\图片", ""}));
  ASSERT_TRUE(FolderSetFile(dir.path()).Append({"音乐", "\\音乐", ""}));
  DropWindowState state(dir.path());
  int operation_changes = 0, caption_changes = 0;
  state.on_operation_changed = [&] { ++operation_changes; };
  state.on_caption_changed = [&] { ++caption_changes; };
  state.RestoreFolder(2);
  EXPECT_EQ(state.caption(), "音乐");
  EXPECT_EQ(state.current_folder_path(), "\\音乐");
  struct Case {
    CommandCall call;
    bool taken;
    Operation operation;
    int folder_id;
    const char* caption;
    const char* path;
  };
  // One after the other: each row starts from the state the row before left.
  const Case kCases[] = {
      {{Command::kCopy}, true, Operation::kCopy, 2, "音乐", "\\音乐"},
      {{Command::kFolder, 1}, true, Operation::kCopy, 1, "图片", "D:\\图片"},
      {{Command::kDelete}, true, Operation::kDelete, 1, "图片", "D:\\图片"},
      {{Command::kAutoSort}, true, Operation::kDelete, 0, "自动分类", "D:\\图片"},   // path stays
      {{Command::kFolder, 3}, true, Operation::kDelete, 0, "自动分类", "D:\\图片"},  // no record 3
      {{Command::kMove}, true, Operation::kMove, 0, "自动分类", "D:\\图片"},
      {{Command::kUndo}, false, Operation::kMove, 0, "自动分类", "D:\\图片"},  // the window's
      {{Command::kSettings}, false, Operation::kMove, 0, "自动分类", "D:\\图片"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.call.command));
    EXPECT_EQ(state.Run(c.call), c.taken);
    EXPECT_EQ(state.operation(), c.operation);
    EXPECT_EQ(state.current_folder_id(), c.folder_id);
    EXPECT_EQ(state.caption(), c.caption);
    EXPECT_EQ(state.current_folder_path(), c.path);
  }
  EXPECT_EQ(operation_changes, 3);
  EXPECT_EQ(caption_changes, 1 + 1 + 2);  // start-up's, folder 1, auto sort twice
  const DropState drop = state.ForDrop();
  EXPECT_EQ(drop.operation, Operation::kMove);
  EXPECT_EQ(drop.current_folder_id, 0);
  EXPECT_EQ(drop.current_folder_path, "D:\\图片");
}

TEST(DropWindowStateTest, AutoSortAtStartUpHasNoPath) {
  testing::TempFolder dir;
  DropWindowState state(dir.path());
  state.set_current_folder_path("D:\\old");
  state.RestoreFolder(0);
  EXPECT_EQ(state.current_folder_id(), 0);
  EXPECT_EQ(state.caption(), "自动分类");
  EXPECT_EQ(state.current_folder_path(), "");
}

TEST(DropWindowStateTest, ExitStoresPlaceOperationAndTarget) {
  testing::TempFolder dir;
  const auto file = dir.path() / kSettingsFileName;
  ASSERT_TRUE(WriteIniValue("User", "Operation", "enCopy", file));
  DropWindowState state(dir.path());
  state.set_current_folder_id(2);
  state.StoreOnExit(2250.5, 1500);  // no operation: the stored word stays
  EXPECT_EQ(ReadIniValue("Setting", "Left", file), "2250.5");
  EXPECT_EQ(ReadIniValue("Setting", "Top", file), "1500");
  EXPECT_EQ(ReadIniValue("User", "Operation", file), "enCopy");
  EXPECT_EQ(ReadIniValue("User", "FolderID", file), "2");
  state.SetOperation(Operation::kDelete);
  state.SelectAutoSort();
  state.StoreOnExit(0, 0);
  EXPECT_EQ(ReadIniValue("User", "Operation", file), "Del");
  EXPECT_EQ(ReadIniValue("User", "FolderID", file), "0");
}

// Every way of asking maps to one command: the table's hotkeys, the folders' range, the menus.
TEST(CommandTableTest, HotKeysAndMenusMapToCommands) {
  struct Case {
    int id;
    CommandCall call;
  };
  const Case kCases[] = {
      {kCopyHotKeyId, {Command::kCopy}},
      {kMoveHotKeyId, {Command::kMove}},
      {kDeleteHotKeyId, {Command::kDelete}},
      {kAutoSortHotKeyId, {Command::kAutoSort}},
      {kUndoHotKeyId, {Command::kUndo}},
      {FolderHotKeyId(1), {Command::kFolder, 1}},
      {FolderHotKeyId(4), {Command::kFolder, 4}},
      {0, {}},
      {-2, {}},  // the system's own
      {kFirstFolderHotKeyId - 1, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(HotKeyCommand(c.id), c.call);
  }
  // No folder's identifier is any row's, however many folders there are.
  for (const HotKeySlot& slot : HotKeySlots()) {
    EXPECT_EQ(FolderOfHotKeyId(slot.id), 0) << slot.setting_key;
  }
  EXPECT_EQ(FolderHotKeyId(0), 0);
  EXPECT_EQ(FolderOfHotKeyId(FolderHotKeyId(1000)), 1000);
  EXPECT_EQ(MainMenuCommandAt(kUndoMenuIndex), Command::kUndo);
}

}  // namespace
}  // namespace vantro

// What the drop window holds for the running program, apart from how it looks: the program
// folder with its settings file, the current operation and the current target (a folder record
// or auto sort), with the caption that names it. Whoever shows them is told of each change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands.h"
#include "app/explorer_command.h"
#include "drop/drop_plan.h"
#include "drop/drop_preview.h"
#include "drop/operation.h"

namespace vantro {

class DropWindowState {
 public:
  // `program_folder` holds the program, its data files and the Skin folder.
  explicit DropWindowState(std::filesystem::path program_folder);

  const std::filesystem::path& program_folder() const { return program_folder_; }
  std::filesystem::path SettingsFile() const;
  // One key of the settings file, read afresh ("" when missing).
  std::string ReadSetting(std::string_view section, std::string_view key) const;

  // The current operation.
  Operation operation() const { return operation_; }
  void SetOperation(Operation op);
  // The current target: a folder record number, or 0 for auto sort.
  int16_t current_folder_id() const { return current_folder_id_; }
  void set_current_folder_id(int16_t id) { current_folder_id_ = id; }
  // The current target folder's path as stored (a leading "\" stands for the program's drive).
  const std::string& current_folder_path() const { return current_folder_path_; }
  void set_current_folder_path(std::string path) { current_folder_path_ = std::move(path); }
  // The caption: the current folder's name, or "自动分类".
  const std::string& caption() const { return caption_; }
  void SetCaption(std::string caption);

  // Makes auto sort the target ("自动分类", folder 0); the path is left as it is.
  void SelectAutoSort();
  // Makes folder record k the target, reading it afresh. A record that does not exist (any
  // more) selects auto sort instead, so that no drop goes to an empty path.
  void SelectFolder(int k);
  // After the folder records changed: the current folder stays the target while a record of
  // the same name and path is there (its number may have moved); otherwise auto sort.
  void FollowFolders();
  // The target start-up restores: folder `id`, or auto sort (with an empty path) for 0.
  void RestoreFolder(int16_t id);

  // Carries out the commands that change the operation or the target (a folder record is read
  // afresh; one that is gone selects auto sort); false for any other command.
  bool Run(CommandCall call);

  // What exit stores: the window's place in twips, then the operation (only when one is current:
  // otherwise the stored one stays) and the target. A failed write (read-only medium) changes
  // nothing.
  void StoreOnExit(double left_twips, double top_twips) const;

  // The state a drop or its preview starts from.
  DropState ForDrop() const;
  // What a drop of `names` (UTF-8, in drop order) would do now: made once per drag's entry, by
  // the drop's own planner, from the rules on disk.
  DropPreview Preview(const std::vector<std::string>& names) const;

  // Told after the operation or the caption changed.
  std::function<void()> on_operation_changed;
  std::function<void()> on_caption_changed;

 private:
  std::filesystem::path program_folder_;
  Operation operation_ = Operation::kNone;
  int16_t current_folder_id_ = 0;
  std::string current_folder_path_;
  std::string caption_{kAutoSortCaption};
};

}  // namespace vantro

/*
 * Holds the drop window's operation and target and reads the settings file in the program folder.
 * SetOperation and SetCaption tell their listeners after each change, and every target change ends
 * in SetCaption. Folder records are read afresh from the folder set file each time, and a missing
 * record falls back to auto sort. StoreOnExit writes the state back; ForDrop and Preview hand a
 * copy of it to the drop planner.
 */
#include "app/drop_window_state.h"

#include <utility>

#include "app/startup_settings.h"
#include "data/paths.h"
#include "data/record_files.h"
#include "data/settings_file.h"
#include "data/text_fields.h"

namespace vantro {

DropWindowState::DropWindowState(std::filesystem::path program_folder)
    : program_folder_(std::move(program_folder)) {}

std::filesystem::path DropWindowState::SettingsFile() const {
  return program_folder_ / kSettingsFileName;
}

std::string DropWindowState::ReadSetting(std::string_view section, std::string_view key) const {
  return ReadIniValue(section, key, SettingsFile());
}

void DropWindowState::SetOperation(Operation op) {
  operation_ = op;
  // No listener may be set, so the call is guarded.
  if (on_operation_changed) on_operation_changed();
}

void DropWindowState::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  if (on_caption_changed) on_caption_changed();
}

void DropWindowState::SelectAutoSort() {
  // Id 0 means auto sort; the path is left as it was.
  current_folder_id_ = 0;
  SetCaption(std::string(kAutoSortCaption));
}

void DropWindowState::SelectFolder(int k) {
  // A k of zero or below reads nothing and counts as missing.
  const auto record = k > 0 ? FolderSetFile(program_folder_).Read(k) : std::nullopt;
  if (!record) {
    SelectAutoSort();
    return;
  }
  current_folder_id_ = static_cast<int16_t>(k);
  // The caption is set before the path, so a caption listener still sees the old path.
  SetCaption(StripStars(record->FolderName));
  current_folder_path_ = StripStars(record->FolderPath);
}

void DropWindowState::FollowFolders() {
  // Auto sort has no folder to follow.
  if (current_folder_id_ == 0) return;
  const std::vector<FolderRecord> folders =
      FolderSetFile(program_folder_).ReadAll(StarFill::kStrip);
  int found = 0;
  // Among several matching records, the last one wins unless one of them keeps the current id. For
  // example, with matches at 2 and 5: current id 5 gives 5 through the break, and current id 7
  // gives 5 as the last match.
  for (size_t k = 0; k < folders.size(); ++k) {
    if (folders[k].FolderName != caption_ || folders[k].FolderPath != current_folder_path_) {
      continue;
    }
    found = static_cast<int>(k) + 1;
    if (found == current_folder_id_) break;  // where it was, among equals
  }
  if (found == 0) {
    SelectAutoSort();
  } else {
    // Rereads the record, which also refreshes the caption and the path.
    SelectFolder(found);
  }
}

void DropWindowState::RestoreFolder(int16_t id) {
  current_folder_id_ = id;
  // Unlike SelectAutoSort, id 0 here also clears the path.
  if (id == 0) {
    SetCaption(std::string(kAutoSortCaption));
    current_folder_path_.clear();
    return;
  }
  SelectFolder(id);
}

bool DropWindowState::Run(CommandCall call) {
  switch (call.command) {
    case Command::kCopy:
      SetOperation(Operation::kCopy);
      return true;
    case Command::kMove:
      SetOperation(Operation::kMove);
      return true;
    case Command::kDelete:
      SetOperation(Operation::kDelete);
      return true;
    case Command::kAutoSort:
      SelectAutoSort();
      return true;
    case Command::kFolder:
      SelectFolder(call.folder);
      return true;
    default:
      return false;
  }
}

void DropWindowState::StoreOnExit(double left_twips, double top_twips) const {
  const std::filesystem::path file = SettingsFile();
  WriteIniValue("Setting", "Top", TwipsText(top_twips), file);
  WriteIniValue("Setting", "Left", TwipsText(left_twips), file);
  // An operation with no setting word writes nothing, so the stored one stays.
  if (const std::string_view word = OperationSettingWord(operation_); !word.empty()) {
    WriteIniValue("User", "Operation", word, file);
  }
  WriteIniValue("User", "FolderID", std::to_string(current_folder_id_), file);
}

DropState DropWindowState::ForDrop() const {
  return DropState{operation_, current_folder_id_, current_folder_path_,
                   PathToUtf8(program_folder_)};
}

DropPreview DropWindowState::Preview(const std::vector<std::string>& names) const {
  // Auto sort passes no caption. The extension rules are read only if the planner calls the
  // lambda.
  return PreviewDrop(ForDrop(), current_folder_id_ == 0 ? std::string_view() : caption_, names,
                     [this] { return ExtSortFile(program_folder_).ReadAll(StarFill::kStrip); });
}

}  // namespace vantro

// The watched folders as the settings file keeps them: section [Watch], "Enabled" (1 on,
// anything else off) and "Folder1" .. "Folder8", one folder each, stored like every other path
// (code page 936; a leading "\" stands for the program's drive).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantro {

inline constexpr char kWatchSection[] = "Watch";
inline constexpr char kWatchEnabledKey[] = "Enabled";
inline constexpr size_t kMostWatchedFolders = 8;

struct WatchSettings {
  bool enabled = false;
  std::vector<std::string> folders;  // as stored, in key order, the empty ones left out
  bool operator==(const WatchSettings&) const = default;
};

// "Folder1" .. "Folder8".
std::string WatchFolderKey(size_t number);

using IniReader = std::function<std::string(std::string_view section, std::string_view key)>;
WatchSettings ReadWatchSettings(const IniReader& read);

// The keys and values that store `settings`: "Enabled", then every folder key, the unused ones
// emptied.
std::vector<std::pair<std::string, std::string>> WatchSettingsKeys(const WatchSettings& settings);

// Why a folder cannot be watched; kNone when it can.
enum class WatchRefusal { kNone, kEmpty, kNotAbsolute, kDriveRoot, kProgramFolder, kTwice, kFull };

// Checks a folder the user adds (as it will be stored) against the program folder and the
// folders already listed; paths are compared resolved, without a trailing "\", ignoring case.
WatchRefusal CheckWatchFolder(std::string_view folder, const std::vector<std::string>& listed,
                              std::string_view program_folder);
// The message for a refusal, naming the folder.
std::string WatchRefusalMessage(WatchRefusal why, std::string_view folder);

// A resolved folder path in the form paths are compared in: a leading "\" resolved, no trailing
// "\", lower case.
std::string ComparableFolder(std::string_view folder, std::string_view program_folder);
// Whether `inner` is `outer` or lies inside it (both comparable).
bool FolderWithin(std::string_view inner, std::string_view outer);

}  // namespace vantro

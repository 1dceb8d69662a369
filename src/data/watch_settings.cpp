/*
 * Reads and writes the watched folders through a caller-given key reader, and checks a folder
 * before it is added. ReadWatchSettings drops empty folder keys, and WatchSettingsKeys writes the
 * list back from Folder1 on, so a gap between keys closes after one read and write.
 * CheckWatchFolder compares every path only after ComparableFolder has turned it into one form,
 * and WatchRefusalMessage turns its answer into the text shown to the user.
 */
#include "data/watch_settings.h"

#include "data/make_folder_path.h"
#include "data/sort_rules.h"

namespace vantro {

std::string WatchFolderKey(size_t number) {
  return "Folder" + std::to_string(number);
}

WatchSettings ReadWatchSettings(const IniReader& read) {
  WatchSettings settings;
  // Only the exact text "1" turns watching on; "true", " 1" or a missing key all read as off.
  settings.enabled = read(kWatchSection, kWatchEnabledKey) == "1";
  for (size_t n = 1; n <= kMostWatchedFolders; ++n) {
    std::string folder = read(kWatchSection, WatchFolderKey(n));
    // Empty keys are skipped, so Folder1="a", Folder2="", Folder3="b" reads as {"a", "b"}.
    if (!folder.empty()) settings.folders.push_back(std::move(folder));
  }
  return settings;
}

std::vector<std::pair<std::string, std::string>> WatchSettingsKeys(const WatchSettings& settings) {
  std::vector<std::pair<std::string, std::string>> keys;
  keys.emplace_back(kWatchEnabledKey, settings.enabled ? "1" : "0");
  for (size_t n = 1; n <= kMostWatchedFolders; ++n) {
    // Every one of the eight keys is written, the unused ones empty, so a folder removed from the
    // list also leaves the file; folders past the eighth are not written.
    keys.emplace_back(WatchFolderKey(n),
                      n <= settings.folders.size() ? settings.folders[n - 1] : std::string());
  }
  return keys;
}

std::string ComparableFolder(std::string_view folder, std::string_view program_folder) {
  std::string path = LowerCase(ResolveFolderPath(folder, program_folder));
  // With "/" turned into "\" and trailing ones removed, "D:/Music/" and "d:\music" both become
  // "d:\music".
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

bool FolderWithin(std::string_view inner, std::string_view outer) {
  if (inner.size() < outer.size() || inner.substr(0, outer.size()) != outer) return false;
  // The next character must be "\": "d:\musicold" is not within "d:\music", though it starts with
  // it.
  return inner.size() == outer.size() || inner[outer.size()] == '\\';
}

WatchRefusal CheckWatchFolder(std::string_view folder, const std::vector<std::string>& listed,
                              std::string_view program_folder) {
  if (folder.empty()) return WatchRefusal::kEmpty;
  const std::string path = ComparableFolder(folder, program_folder);
  // ComparableFolder removed the trailing "\", so one is put back before the test.
  if (!IsAbsoluteTarget(path + "\\")) return WatchRefusal::kNotAbsolute;
  // A drive root such as "D:\" is left as two characters after the trailing "\" is removed.
  if (path.size() <= 2) return WatchRefusal::kDriveRoot;  // "d:"
  if (path == ComparableFolder(program_folder, program_folder)) {
    return WatchRefusal::kProgramFolder;
  }
  for (const std::string& other : listed) {
    if (ComparableFolder(other, program_folder) == path) return WatchRefusal::kTwice;
  }
  // Checked after the duplicate test, so a folder already listed reports kTwice even when the list
  // is full.
  if (listed.size() >= kMostWatchedFolders) return WatchRefusal::kFull;
  return WatchRefusal::kNone;
}

std::string WatchRefusalMessage(WatchRefusal why, std::string_view folder) {
  const std::string name(folder);
  switch (why) {
    case WatchRefusal::kNone:
      return {};
    case WatchRefusal::kEmpty:
      return "请先选择要监视的文件夹。";
    case WatchRefusal::kNotAbsolute:
      return "“" + name + "”不是完整的文件夹路径，请选择一个带盘符的文件夹。";
    case WatchRefusal::kDriveRoot:
      return "不能监视整个磁盘“" + name + "”，请选择其中的一个文件夹。";
    case WatchRefusal::kProgramFolder:
      return "不能监视本软件所在的文件夹“" + name + "”。";
    case WatchRefusal::kTwice:
      return "文件夹“" + name + "”已经在监视列表中。";
    case WatchRefusal::kFull:
      // The 8 in this text is written out, so it must be kept equal to kMostWatchedFolders by
      // hand.
      return "最多可以监视 8 个文件夹，请先移除一个。";
  }
  return {};
}

}  // namespace vantro

/*
 * Checks that watch settings are read through a section-and-key reader, written back as a
 * closed-up list of keys, and which folders CheckWatchFolder refuses and why.
 */
#include "data/watch_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vantro {
namespace {

TEST(WatchSettingsTest, ReadFromTheWatchSection) {
  // Folder2 is missing: the gap is skipped and Folder3 is kept, while Folder9 lies past the eight
  // folder keys and is not taken.
  std::map<std::string, std::string> ini = {
      {"Enabled", "1"}, {"Folder1", "D:\\下载"}, {"Folder3", "\\收件"}, {"Folder9", "X:\\九"}};
  const auto read = [&](std::string_view section, std::string_view key) {
    EXPECT_EQ(section, "Watch");
    const auto it = ini.find(std::string(key));
    return it == ini.end() ? std::string() : it->second;
  };
  const WatchSettings settings = ReadWatchSettings(read);
  EXPECT_TRUE(settings.enabled);
  EXPECT_EQ(settings.folders, (std::vector<std::string>{"D:\\下载", "\\收件"}));
  // Only exactly "1" turns watching on; "True", "yes" and "11" do not.
  for (const char* off : {"0", "", "yes", "True", "11"}) {
    ini["Enabled"] = off;
    EXPECT_FALSE(ReadWatchSettings(read).enabled) << off;
  }
  // Written back, the list closes up and the keys after it are emptied.
  const auto keys = WatchSettingsKeys(settings);
  // Enabled plus Folder1 to Folder8: the two folders fill Folder1 and Folder2, and Folder3 onward
  // are emptied.
  ASSERT_EQ(keys.size(), 9u);
  EXPECT_EQ(keys[0], (std::pair<std::string, std::string>{"Enabled", "1"}));
  EXPECT_EQ(keys[2], (std::pair<std::string, std::string>{"Folder2", "\\收件"}));
  EXPECT_EQ(keys[8], (std::pair<std::string, std::string>{"Folder8", ""}));
}

TEST(WatchSettingsTest, FoldersThatCannotBeWatched) {
  const std::vector<std::string> listed = {"D:\\下载", "\\\\收件"};
  const struct {
    const char* folder;
    WatchRefusal why;
  } kCases[] = {
      {"D:\\音乐", WatchRefusal::kNone},
      {"", WatchRefusal::kEmpty},
      {"下载", WatchRefusal::kNotAbsolute},
      {"D:\\", WatchRefusal::kDriveRoot},
      {"d:", WatchRefusal::kDriveRoot},
      {"E:\\Vantro", WatchRefusal::kProgramFolder},
      {"e:\\vantro\\", WatchRefusal::kProgramFolder},
      {"d:\\下载\\", WatchRefusal::kTwice},
      {"E:\\收件", WatchRefusal::kTwice},  // a leading "\" stands for the program's drive
      {"D:\\下载\\子", WatchRefusal::kNone},
  };
  // The program folder and listed folders match without case or trailing backslash, and "\\收件" in
  // the list counts as E:\收件.
  for (const auto& c : kCases) {
    EXPECT_EQ(CheckWatchFolder(c.folder, listed, "E:\\Vantro\\"), c.why) << c.folder;
  }
  // Eight folders fill the list, the same count as the Folder keys written back.
  const std::vector<std::string> full(8, "X:\\a");
  EXPECT_EQ(CheckWatchFolder("D:\\b", full, "E:\\Vantro\\"), WatchRefusal::kFull);
  EXPECT_EQ(WatchRefusalMessage(WatchRefusal::kTwice, "D:\\下载"),
            "文件夹“D:\\下载”已经在监视列表中。");
}

}  // namespace
}  // namespace vantro

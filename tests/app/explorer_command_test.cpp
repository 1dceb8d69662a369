// The explorer's argument for awkward folder names, and the folder a caption click opens.
#include "app/explorer_command.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vantro {
namespace {

TEST(ExplorerCommandTest, OneQuotedArgument) {
  const struct {
    const char* path;
    std::optional<std::string> argument;
  } kCases[] = {
      {"C:\\Music", R"(/n,"C:\Music")"},
      {"C:\\a, b & c\\", R"(/n,"C:\a, b & c\\")"},
      {"d:\\", R"(/n,"d:\\")"},
      {"E:\\音乐 收藏\\流行,2024", R"(/n,"E:\音乐 收藏\流行,2024")"},
      {"C:\\x\\\\", R"(/n,"C:\x\\\\")"},
      {"C:\\a\\b&c^d%PATH%(1)", R"x(/n,"C:\a\b&c^d%PATH%(1)")x"},
      {"\\\\server\\share\\", R"(/n,"\\server\share\\")"},
      {"Default", R"(/n,"Default")"},
      {"", std::nullopt},
      {"C:\\a\" /select,\"C:\\b", std::nullopt},
      {"C:\\a\"", std::nullopt},
      {"C:\\a\nb", std::nullopt},
      {"C:\\a\tb", std::nullopt},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ExplorerArgument(c.path), c.argument) << c.path;
  }
}

// The drive is everything through the colon of the program folder, so 中: carries over. A folder
// with its own drive is kept, an empty one gives an empty folder rather than none, and the caption
// 自动分类 opens nothing.
TEST(ExplorerCommandTest, CaptionFolderToOpen) {
  const struct {
    const char* caption;
    const char* current;
    const char* program_folder;
    std::optional<std::string> folder;
  } kCases[] = {
      // The folder page's "\\" is the program's drive: its first "\" is replaced.
      {"音乐", "\\\\Music\\", "E:\\Vantro", "E:\\Music\\"},
      {"音乐", "\\Music\\", "E:\\Vantro", "E:Music\\"},
      {"音乐", "D:\\Music\\", "E:\\Vantro", "D:\\Music\\"},
      {"音乐", "\\\\音乐\\", "中:\\Vantro", "中:\\音乐\\"},
      {"音乐", "", "E:\\Vantro", ""},
      {"自动分类", "\\Music\\", "E:\\Vantro", std::nullopt},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CaptionFolderToOpen(c.caption, c.current, c.program_folder), c.folder) << c.current;
  }
}

}  // namespace
}  // namespace vantro

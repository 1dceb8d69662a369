/*
 * Tests for turning a folder setting into a full path that ends in a backslash, resolved against
 * the drive of the program folder, and for creating each folder level from the outermost in.
 * MakeFolderPath reports each folder to create through a callback and returns the resolved path,
 * and ResolveFolderPath must return the same path.
 */
#include "data/make_folder_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantro {
namespace {

// For example, "\\Data\Docs" with the program folder "E:\Vantro" takes the drive "E:" and becomes
// "E:\Data\Docs\", reporting "E:\Data\" and then "E:\Data\Docs\". A single leading backslash gives
// the drive-relative "E:Data\". Roots such as "D:\" create nothing, and an empty setting gives
// "\".
TEST(MakeFolderPathTest, ResolvesAndCreatesOutermostFirst) {
  const struct {
    std::string current;
    std::string program_folder;
    std::string resolved;
    std::vector<std::string> created;
  } cases[] = {
      {"\\\\Data\\Docs", "E:\\Vantro", "E:\\Data\\Docs\\", {"E:\\Data\\", "E:\\Data\\Docs\\"}},
      {"\\Data", "E:\\Vantro", "E:Data\\", {"E:Data\\"}},
      {"D:\\Music\\", "E:\\Vantro", "D:\\Music\\", {"D:\\Music\\"}},
      {"", "E:\\Vantro", "\\", {}},
      {"\\\\server\\share\\",
       "E:\\",
       "E:\\server\\share\\",
       {"E:\\server\\", "E:\\server\\share\\"}},
      {"D:\\", "E:\\Vantro", "D:\\", {}},
      {"D:", "E:\\Vantro", "D:\\", {}},
      {"\\", "E:\\Vantro", "E:\\", {}},
      {"D:\\音乐\\流行", "E:\\Vantro", "D:\\音乐\\流行\\", {"D:\\音乐\\", "D:\\音乐\\流行\\"}},
      // The drive is counted in characters, a four-character prefix is created.
      {"\\音\\", "E:\\Vantro", "E:音\\", {"E:音\\"}},
      {"ab\\", "E:\\Vantro", "ab\\", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> created;
    const std::string resolved = MakeFolderPath(
        c.current, c.program_folder, [&](const std::string& folder) { created.push_back(folder); });
    EXPECT_EQ(resolved, c.resolved) << c.current;
    EXPECT_EQ(created, c.created) << c.current;
    EXPECT_EQ(ResolveFolderPath(c.current, c.program_folder), c.resolved) << c.current;
  }
}

// Passing the result back in returns it unchanged and reports the same two folders again, so the
// resolved form is stable under repeated calls.
TEST(MakeFolderPathTest, ResolvedPathIsAFixedPoint) {
  std::vector<std::string> created;
  const auto record = [&](const std::string& folder) { created.push_back(folder); };
  const std::string once = MakeFolderPath("\\\\Data\\Docs", "E:\\Vantro", record);
  created.clear();
  EXPECT_EQ(MakeFolderPath(once, "E:\\Vantro", record), once);
  EXPECT_EQ(created, (std::vector<std::string>{"E:\\Data\\", "E:\\Data\\Docs\\"}));
}

}  // namespace
}  // namespace vantro

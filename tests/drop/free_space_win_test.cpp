// The free bytes of a disk as the system reports them, and the explorer refusing a path that
// could leave its quotes.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/explorer_win.h"
#include "drop/free_space.h"
#include "drop/free_space_win.h"

namespace vantro {
namespace {

TEST(FreeSpaceWinTest, DiskFreeBytes) {
  ULARGE_INTEGER available{}, total{}, total_free{};
  ASSERT_TRUE(GetDiskFreeSpaceExW(L"C:\\", &available, &total, &total_free));
  const uint64_t bytes = DiskFreeBytes("C:\\");
  EXPECT_GT(bytes, 0u);
  EXPECT_EQ(FreeSpaceLabelText("c:\\", bytes).substr(0, 2), "C:");
  const struct {
    const char* drive;
  } kUnreadable[] = {{""}, {"Q:\\"}, {"不存在:\\"}, {"\\\\nowhere\\share\\"}};
  for (const auto& c : kUnreadable) {
    EXPECT_EQ(DiskFreeBytes(c.drive), 0u) << c.drive;
  }
}

TEST(FreeSpaceWinTest, ExplorerRefusesQuotedPaths) {
  EXPECT_FALSE(OpenInExplorer("C:\\a\" /select,\"C:\\b"));
  EXPECT_FALSE(OpenInExplorer(""));
  std::string current = "\\Music\\";
  EXPECT_FALSE(OpenCurrentFolder("自动分类", current, "C:\\Vantro"));
  EXPECT_EQ(current, "\\Music\\");  // untouched while auto sort is the target
}

}  // namespace
}  // namespace vantro

/*
 * Creates and lists real files whose names use Chinese, Japanese, a four-byte character and plain
 * ASCII. For each name it checks that PathFromUtf8 and PathToUtf8 give back the same text, both on
 * a built path and on one the directory iterator returns.
 */
#include "data/paths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "util/data_test_util.h"

namespace vantro {
namespace {

TEST(PathsTest, Utf8RoundTripsThroughRealFiles) {
  testing::TempFolder dir;
  for (const std::string name :
       {"音乐", "報告.doc", "ファイル", "emoji-\xF0\x9F\x98\x80", "plain.txt"}) {
    const std::filesystem::path path = dir.path() / PathFromUtf8(name);
    EXPECT_EQ(PathToUtf8(path.filename()), name);
    { std::ofstream(path) << "x"; }
    bool listed = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      listed = listed || PathToUtf8(entry.path().filename()) == name;
    }
    EXPECT_TRUE(listed) << name;
  }
  // The empty string maps to an empty path and back.
  EXPECT_EQ(PathToUtf8(PathFromUtf8("")), "");
}

}  // namespace
}  // namespace vantro

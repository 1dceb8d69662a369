/*
 * Checks that PackedTexts keeps every text in order while its storage grows, including empty and
 * multi-byte ones. It also covers Grow and Commit, and copy, move and clear.
 */
#include "data/packed_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace vantro {
namespace {

TEST(PackedTextsTest, KeepsTextsInOrderThroughGrowthAndCopies) {
  PackedTexts list{"", "文件夹", "a"};
  // Enough texts of varying length to make the block move several times.
  for (int i = 0; i < 5000; ++i) list.push_back(std::string(static_cast<size_t>(i % 7), 'x'));
  // Grow hands out room to write in place, and Commit takes the end of what was written, so this
  // adds the one-byte text "z" as item 5003.
  char* at = list.Grow(64);
  at[0] = 'z';
  list.Commit(at + 1);
  ASSERT_EQ(list.size(), 5004u);
  EXPECT_EQ(list[0], "");
  EXPECT_EQ(list[1], "文件夹");
  EXPECT_EQ(list[2], "a");
  EXPECT_EQ(list[3 + 4999], std::string(4999 % 7, 'x'));
  EXPECT_EQ(list[5003], "z");

  const PackedTexts copy = list;
  EXPECT_EQ(copy, list);
  PackedTexts moved = std::move(list);
  EXPECT_EQ(moved, copy);
  moved.clear();
  EXPECT_TRUE(moved.empty());
  moved.push_back("again");
  EXPECT_EQ(moved[0], "again");
  EXPECT_FALSE(moved == copy);
}

}  // namespace
}  // namespace vantro

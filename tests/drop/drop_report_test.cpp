// What the user is told about a drop: paths shown in a message, and names too long for the shell.
#include "drop/drop_report.h"

#include <gtest/gtest.h>

#include <string>

#include "data/encoding.h"

namespace vantro {
namespace {

// Returns text joined n times; an n of zero gives an empty string.
std::string Repeat(std::string_view text, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += text;
  return out;
}

TEST(DropReportTest, LongPathsAreShownByTheirStartAndTheirEnd) {
  const std::string name = "\\照片😀.txt";
  // "C:\" is 3 characters, so the a's bring "exactly the most shown" to kShownPathChars and keep
  // it whole; "one more" has one more a and is shortened.
  struct Case {
    const char* what;
    std::string path;
    bool whole;
  } cases[] = {
      {"short", "C:\\照片😀.txt", true},
      {"exactly the most shown",
       "C:\\" + Repeat("a", kShownPathChars - 3 - CountChars(name)) + name, true},
      {"one more", "C:\\" + Repeat("a", kShownPathChars - 2 - CountChars(name)) + name, false},
      {"emoji all along, 32,000 units", "\\\\?\\C:\\" + Repeat("😀", 15990) + name, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string shown = ShownPath(c.path);
    if (c.whole) {
      EXPECT_EQ(shown, c.path);
      continue;
    }
    // A shortened path has 40 leading characters, one ellipsis and 259 trailing ones, 300 in all.
    EXPECT_EQ(CountChars(shown), 40u + 1 + 259);
    // The tail's byte length is whatever follows the ellipsis, which takes 3 bytes in UTF-8.
    EXPECT_EQ(shown, std::string(FirstChars(c.path, 40)) + "…" +
                         c.path.substr(c.path.size() - (shown.size() - shown.find("…") - 3)));
    EXPECT_TRUE(shown.ends_with(name));
    // No character is cut: the text goes to UTF-16 and back unchanged.
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(shown)), shown);
  }
}

TEST(DropReportTest, TooLongMessageNamesTheFirstFileAndCountsTheRest) {
  const std::string deep = "C:\\" + Repeat("目录\\", 200) + "照片😀.txt";
  // With one file, the message names it shortened, mentions the 259 limit and counts no others.
  const std::string one = TooLongMessage(Operation::kMove, deep, 1);
  EXPECT_NE(one.find("没有被移动"), std::string::npos) << one;
  EXPECT_NE(one.find("文件：" + ShownPath(deep) + "\n"), std::string::npos) << one;
  EXPECT_NE(one.find("259"), std::string::npos) << one;
  EXPECT_EQ(one.find("另有"), std::string::npos) << one;
  // With three files, the first is named and the other 2 are counted.
  const std::string three = TooLongMessage(Operation::kCopy, deep, 3);
  EXPECT_NE(three.find("另有 2 个路径太长的文件也没有被复制。"), std::string::npos) << three;
  // Given a path inside it, the message names the folder first and then that file.
  const std::string folder = TooLongMessage(Operation::kCopy, "C:\\相册😀", 1, deep);
  EXPECT_NE(folder.find("这个文件夹没有被复制"), std::string::npos) << folder;
  EXPECT_NE(folder.find("文件夹：C:\\相册😀\n其中的文件：" + ShownPath(deep) + "\n"),
            std::string::npos)
      << folder;
}

}  // namespace
}  // namespace vantro

/*
 * Checks the watch rules by feeding them fixed strings and millisecond times: which names a
 * watched folder leaves alone, which sort rule may take an arriving file, when an arrival queue
 * hands out a batch, and how the notice text is built from an outcome. No window is run, so each
 * expectation follows from the rules alone.
 */
#include "watch/watch_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantro {
namespace {

// Each case pairs a name with whether it is skipped: download endings match in any case
// ("a.PART"), a full path is judged by its last part, and "~$" counts only at the start of the
// name, so "x~$y.doc" is taken.
TEST(WatchRulesTest, NamesLeftAlone) {
  const struct {
    const char* name;
    bool left;
  } kCases[] = {
      {"电影.mkv.crdownload", true},
      {"a.PART", true},
      {"a.partial", true},
      {"a.download", true},
      {"a.opdownload", true},
      {"D:\\下载\\x.tmp", true},
      {"~$报告.docx", true},
      {"D:\\下载\\~$a.xls", true},
      {"报告.docx", false},
      {"a.parts", false},
      {"tmp", false},
      {"x~$y.doc", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(LeftAloneName(c.name), c.left) << c.name;
}

TEST(WatchRulesTest, APartialDownloadsNamesAreLeftAlone) {
  // The second of the six names is the ".part" one; every one of them must itself be left alone.
  const std::vector<std::string> partial = PartialNamesOf("D:\\下载\\电影.mkv");
  ASSERT_EQ(partial.size(), 6u);
  EXPECT_EQ(partial[1], "D:\\下载\\电影.mkv.part");
  for (const std::string& name : partial) EXPECT_TRUE(LeftAloneName(name)) << name;
}

TEST(WatchRulesTest, OnlyARealRuleOutsideTheWatchedFolderTakesAFile) {
  // A folder starting with backslashes is put on the program's drive, so "\\\\图片" becomes
  // "E:\\图片\\".
  const SortRules rules({{"其他", "D:\\其他"},
                         {".mp3", "D:\\音乐\\"},
                         {".txt", "D:\\下载\\文本"},
                         {".doc", "D:\\下载"},
                         {".jpg", "\\\\图片"},
                         {".zip", "压缩"},
                         {".docx", "D:\\下载2"}},
                        "E:\\Vantro\\");
  const struct {
    const char* name;
    const char* folder;  // nullptr: stays
  } kCases[] = {
      {"D:\\下载\\歌.MP3", "D:\\音乐\\"},
      {"D:\\下载\\没有规则.pdf", nullptr},   // the default rule does not apply
      {"D:\\下载\\笔记.txt", nullptr},       // a folder inside the watched one
      {"D:\\下载\\信.doc", nullptr},         // the watched folder itself
      {"D:\\下载\\照片.jpg", "E:\\图片\\"},  // the program's drive
      {"D:\\下载\\包.zip", nullptr},         // names no drive
      {"D:\\下载\\文.docx", "D:\\下载2"},    // beside it, not inside
  };
  for (const auto& c : kCases) {
    // The watched folder is given in lower case with a trailing backslash, so the match ignores
    // case and that separator; "D:\\下载2" shows that a shared prefix is not being inside.
    const auto target = ChooseWatchTarget(c.name, "d:\\下载\\", rules, "E:\\Vantro\\");
    if (c.folder == nullptr) {
      EXPECT_FALSE(target.has_value()) << c.name;
    } else {
      ASSERT_TRUE(target.has_value()) << c.name;
      EXPECT_EQ(target->folder, c.folder) << c.name;
    }
  }
  // With no rules at all, nothing is chosen.
  EXPECT_FALSE(ChooseWatchTarget("a.mp3", "D:\\下载", SortRules({}, "E:\\"), "E:\\"));
}

TEST(WatchRulesTest, AFileIsCompleteOnceItsSizeRestsAndNobodyWritesIt) {
  ArrivalQueue q;
  q.Arrived("a", 0);
  q.Observed("a", 10, false, 0);
  q.Arrived("b", 500);
  q.Observed("b", 5, true, 500);
  // The last arrival was at 500, so the batch is due at 2500 at the earliest.
  EXPECT_FALSE(q.BatchDue(2400));  // two seconds since the last arrival not yet passed
  EXPECT_TRUE(q.SizeRested("a", 10, 1000));
  EXPECT_FALSE(q.SizeRested("a", 11, 1000));  // it grew
  EXPECT_FALSE(q.SizeRested("b", 5, 1400));   // not a second yet
  EXPECT_FALSE(q.SizeRested("gone", 0, 9000));
  q.Observed("a", 10, false, 2500);
  q.Observed("b", 5, true, 2500);
  EXPECT_TRUE(q.BatchDue(2500));
  // b is still open for writing, so it stays queued.
  EXPECT_EQ(q.TakeBatch(2500), std::vector<std::string>{"a"});  // b is still written
  q.Observed("b", 8, false, 3000);                              // it grew: its second begins
  EXPECT_FALSE(q.BatchDue(3900));
  // b's size changed at 3000, so it rests at 3000 + 1000 = 4000.
  EXPECT_TRUE(q.BatchDue(4000));
  q.Arrived("c", 4000);
  q.Observed("c", 1, false, 4000);
  // c arrived at 4000, which moves the due time to 6000.
  EXPECT_FALSE(q.BatchDue(5900));  // a new arrival holds the batch open
  EXPECT_EQ(q.TakeBatch(6000), (std::vector<std::string>{"b", "c"}));  // in arrival order
  EXPECT_TRUE(q.empty());
  q.Arrived("gone", 0);
  q.Dropped("gone");
  EXPECT_FALSE(q.BatchDue(10000));
}

TEST(WatchRulesTest, TheNoticeSaysWhereFilesWentAndWhyOthersStayed) {
  const struct {
    WatchOutcome outcome;
    // Folder counts are listed largest first; more than two names shrink to two and a total; the
    // true flag turns the failure reason into a full disk; an empty outcome gives empty text.
    const char* text;
  } kCases[] = {
      {{{{"图片", 1}, {"音乐", 2}}, {}, {}}, "已整理 3 个文件：2 → 音乐，1 → 图片"},
      {{{}, {"报告.doc"}, {}}, "1 个文件未整理：同名文件已存在（报告.doc）"},
      {{{{"音乐", 1}}, {"a", "b", "c"}, {"d"}},
       "已整理 1 个文件：1 → 音乐\n3 个文件未整理：同名文件已存在（a、b 等 3 个）\n"
       "1 个文件未整理：无法移入目标文件夹（d）"},
      {{{}, {}, {"d"}, true}, "1 个文件未整理：目标磁盘空间不足（d）"},
      {{}, ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(WatchNotice(c.outcome), c.text);
  EXPECT_EQ(FolderDisplayName("D:\\资料\\音乐\\"), "音乐");
  // A drive root has no folder name, so the drive is shown without its backslash.
  EXPECT_EQ(FolderDisplayName("D:\\"), "D:");
}

}  // namespace
}  // namespace vantro

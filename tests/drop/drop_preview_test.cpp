// What a drag over the drop window says before it lands: the bubble's text and the cursor's
// effect, from the drop's own plan.
#include "drop/drop_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantro {
namespace {

using Rules = std::vector<ExtSortRecord>;

// Stored without star fill; the third folder ends in a backslash, yet the bubble names it "Text".
const Rules kRules = {{"其他", "D:\\Other"}, {".mp3", "D:\\音乐"}, {".txt", "D:\\Text\\"}};

// One drag: the state and names given to PreviewDrop, the rules its reader returns, and the bubble
// text and cursor effect expected.
struct Case {
  const char* what;
  Operation op;
  int16_t folder_id;
  // Shown for a fixed folder; when it is empty, the last part of folder_path is shown instead.
  std::string folder_name;
  std::string folder_path;
  std::vector<std::string> names;
  Rules rules;
  // For a fixed folder "复制 N 个文件 → name", for auto sort "自动分类：" with counts per folder, for a
  // refusal "不能放下：" and the reason, and empty when there are no names.
  std::string text;
  // Copy for a copy, move for a move or a delete, none when nothing will happen; a refused drop
  // keeps its operation's effect.
  uint32_t effect;
};

// Worked rows: auto sort groups names by target folder, not by rule, puts the largest group first,
// and names the default 其他 whatever its path; with five or more folders the first three are named
// and the rest summed, e.g. six files in five folders give 2, 1, 1 and "其余 2 个 → 另 2 处", while
// four folders are all named. Too-long names drop out of every count.
const Case kCases[] = {
    {"copy into a folder",
     Operation::kCopy,
     1,
     "音乐",
     "D:\\Music",
     {"C:\\a.mp3", "C:\\b.txt", "C:\\c"},
     kRules,
     "复制 3 个文件 → 音乐",
     kDropEffectCopy},
    {"move one file into a folder",
     Operation::kMove,
     2,
     "音乐",
     "D:\\Music",
     {"C:\\a.mp3"},
     kRules,
     "移动 1 个文件 → 音乐",
     kDropEffectMove},
    {"delete goes to the recycle bin, folder or not",
     Operation::kDelete,
     1,
     "音乐",
     "D:\\Music",
     {"C:\\a", "C:\\b"},
     kRules,
     "删除 2 个文件 → 回收站",
     kDropEffectMove},
    {"delete in auto sort is no sort",
     Operation::kDelete,
     0,
     "",
     "",
     {"C:\\a.mp3", "C:\\b"},
     kRules,
     "删除 2 个文件 → 回收站",
     kDropEffectMove},
    {"a long folder name is cut",
     Operation::kCopy,
     1,
     "一二三四五六七八九十甲乙丙丁",
     "D:\\x",
     {"C:\\a"},
     kRules,
     "复制 1 个文件 → 一二三四五六七八九十甲…",
     kDropEffectCopy},
    {"a folder without a name goes by its path's last folder",
     Operation::kCopy,
     1,
     "",
     "D:\\Work\\报告\\",
     {"C:\\a"},
     kRules,
     "复制 1 个文件 → 报告",
     kDropEffectCopy},
    {"the program's drive stands for a leading backslash",
     Operation::kCopy,
     1,
     "",
     "\\",
     {"C:\\a"},
     kRules,
     "复制 1 个文件 → E:",
     kDropEffectCopy},
    {"auto sort names each rule's folder and the default as 其他",
     Operation::kMove,
     0,
     "",
     "",
     {"C:\\x.mp3", "C:\\y.jpg", "C:\\z.MP3"},
     kRules,
     "自动分类：2 → 音乐，1 → 其他",
     kDropEffectMove},
    {"auto sort: the folder that takes most files comes first",
     Operation::kCopy,
     0,
     "",
     "",
     {"C:\\x.txt", "C:\\y.mp3", "C:\\z.mp3", "C:\\w.mp3", "C:\\v.jpg"},
     kRules,
     "自动分类：3 → 音乐，1 → Text，1 → 其他",
     kDropEffectCopy},
    {"auto sort: two rules to one folder are one folder",
     Operation::kCopy,
     0,
     "",
     "",
     {"C:\\x.mp3", "C:\\y.wav"},
     Rules{{"其他", "D:\\Other"}, {".mp3", "D:\\音乐"}, {".wav", "D:\\音乐"}},
     "自动分类：2 → 音乐",
     kDropEffectCopy},
    {"auto sort: beyond three folders the rest are counted",
     Operation::kCopy,
     0,
     "",
     "",
     {"C:\\1.a", "C:\\2.a", "C:\\3.b", "C:\\4.c", "C:\\5.d", "C:\\6.e"},
     Rules{{"其他", "D:\\O"},
           {".a", "D:\\A"},
           {".b", "D:\\B"},
           {".c", "D:\\C"},
           {".d", "D:\\D"},
           {".e", "D:\\E"}},
     "自动分类：2 → A，1 → B，1 → C，其余 2 个 → 另 2 处",
     kDropEffectCopy},
    {"auto sort: four folders are all named",
     Operation::kCopy,
     0,
     "",
     "",
     {"C:\\1.a", "C:\\3.b", "C:\\4.c", "C:\\5.d"},
     Rules{{"其他", "D:\\O"}, {".a", "D:\\A"}, {".b", "D:\\B"}, {".c", "D:\\C"}, {".d", "D:\\D"}},
     "自动分类：1 → A，1 → B，1 → C，1 → D",
     kDropEffectCopy},
    {"auto sort: the default folder 'default' is still 其他",
     Operation::kMove,
     0,
     "",
     "",
     {"C:\\a.jpg"},
     Rules{{"其他", "DEFAULT"}},
     "自动分类：1 → 其他",
     kDropEffectMove},
    {"auto sort without rules is refused; the drop still shows why",
     Operation::kMove,
     0,
     "",
     "",
     {"C:\\a.jpg"},
     Rules{},
     "不能放下：自动分类没有默认文件夹",
     kDropEffectMove},
    {"an empty default is refused only when a file needs it",
     Operation::kCopy,
     0,
     "",
     "",
     {"C:\\a.jpg"},
     Rules{{"其他", ""}, {".mp3", "D:\\音乐"}},
     "不能放下：自动分类没有默认文件夹",
     kDropEffectCopy},
    {"an empty default no file needs",
     Operation::kCopy,
     0,
     "",
     "",
     {"C:\\a.mp3"},
     Rules{{"其他", ""}, {".mp3", "D:\\音乐"}},
     "自动分类：1 → 音乐",
     kDropEffectCopy},
    {"an empty folder path is refused",
     Operation::kCopy,
     1,
     "空",
     "",
     {"C:\\a"},
     kRules,
     "不能放下：目标文件夹的路径是空的",
     kDropEffectCopy},
    {"a relative rule path is refused",
     Operation::kMove,
     0,
     "",
     "",
     {"C:\\a.mp3"},
     Rules{{"其他", "D:\\O"}, {".mp3", "Music\\"}},
     "不能放下：目标文件夹不是完整的路径",
     kDropEffectMove},
    {"a name too long for the shell stays where it is",
     Operation::kCopy,
     1,
     "音乐",
     "D:\\Music",
     {"C:\\a", "C:\\" + std::string(300, 'x'), "C:\\b"},
     kRules,
     "复制 2 个文件 → 音乐（另 1 个路径太长，不处理）",
     kDropEffectCopy},
    {"auto sort leaves a too long name out of its counts",
     Operation::kMove,
     0,
     "",
     "",
     {"C:\\" + std::string(300, 'x') + ".mp3", "C:\\b.mp3"},
     kRules,
     "自动分类：1 → 音乐（另 1 个路径太长，不处理）",
     kDropEffectMove},
    {"nothing but too long names",
     Operation::kDelete,
     1,
     "音乐",
     "D:\\Music",
     {"C:\\" + std::string(300, 'x')},
     kRules,
     "不能放下：1 个文件的路径太长",
     kDropEffectMove},
    {"no operation chosen: nothing happens",
     Operation::kNone,
     1,
     "音乐",
     "D:\\Music",
     {"C:\\a", "C:\\b"},
     kRules,
     "未选择操作，2 个文件不会被处理",
     kDropEffectNone},
    {"no names: nothing to tell",
     Operation::kCopy,
     1,
     "音乐",
     "D:\\Music",
     {},
     kRules,
     "",
     kDropEffectNone},
};

class DropPreviewTest : public ::testing::TestWithParam<Case> {};

TEST_P(DropPreviewTest, TextAndEffect) {
  const Case& c = GetParam();
  // The program folder E:\Vantro gives the drive that a stored "\" stands for, shown as "E:".
  const DropState state{c.op, c.folder_id, c.folder_path, "E:\\Vantro"};
  int reads = 0;
  const DropPreview preview = PreviewDrop(state, c.folder_name, c.names, [&] {
    ++reads;
    return c.rules;
  });
  EXPECT_EQ(preview.text, c.text);
  EXPECT_EQ(preview.effect, c.effect);
  // The rules are read once, and only for a drop that is sorted.
  const bool sorted = c.folder_id == 0 && (c.op == Operation::kCopy || c.op == Operation::kMove) &&
                      !c.names.empty();
  EXPECT_EQ(reads, sorted ? 1 : 0);
}

// Rows are named caseN by index, since gtest parameter names allow only letters, digits and
// underscores, and the descriptions have spaces and Chinese.
INSTANTIATE_TEST_SUITE_P(Cases, DropPreviewTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DropPreviewTest, NoFolderIsLookedForOrCreated) {
  // PlanDrop asks its folder test for every target; the preview's says yes to all of them, so
  // the plan it shows has nothing to create, and the disk is never asked.
  const DropState state{Operation::kCopy, 0, "", "E:\\Vantro"};
  const std::vector<std::string> names = {"C:\\a.mp3", "C:\\b.jpg"};
  const RuleReader rules = [] { return kRules; };
  // Here every folder is missing, so the real plan's first target, D:\音乐 for a.mp3, lists folders
  // to create.
  const DropPlan real = PlanDrop(state, names, rules, [](const std::string&) { return false; });
  ASSERT_FALSE(real.targets.empty());
  EXPECT_FALSE(real.targets.front().folders_to_create.empty());
  EXPECT_EQ(PreviewDrop(state, "", names, rules).text, "自动分类：1 → 音乐，1 → 其他");
}

struct NameCase {
  std::string path;
  std::string name;
};

// ShortFolderName takes the last non-empty part, splitting on either slash; a drive root gives
// "D:" and a lone "\" stays; 12 characters fit, and a 13th cuts the name to 11 plus "…".
TEST(DropPreviewTest, ShortFolderNames) {
  const NameCase cases[] = {
      {"D:\\音乐", "音乐"},
      {"D:\\音乐\\", "音乐"},
      {"D:/a/b//", "b"},
      {"D:\\", "D:"},
      {"D:", "D:"},
      {"\\\\server\\share\\", "share"},
      {"\\", "\\"},
      {"", ""},
      {"D:\\一二三四五六七八九十甲乙", "一二三四五六七八九十甲乙"},
      {"D:\\一二三四五六七八九十甲乙丙", "一二三四五六七八九十甲…"},
      {"D:\\abcdefghijklmnop", "abcdefghijk…"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(ShortFolderName(c.path), c.name) << c.path;
}

// CutText(text, n) keeps a text of n characters or fewer; a longer one keeps n - 1 and adds "…",
// so the mark counts as one of the n, and n = 0 gives empty.
TEST(DropPreviewTest, CutTextCountsCharactersNotBytes) {
  EXPECT_EQ(CutText("abc", 3), "abc");
  EXPECT_EQ(CutText("abcd", 3), "ab…");
  EXPECT_EQ(CutText("音乐文件", 3), "音乐…");
  EXPECT_EQ(CutText("😀😀😀😀", 2), "😀…");
  EXPECT_EQ(CutText("abc", 0), "");
  // Continuation bytes stay with the character before them, even a stray one at the start.
  EXPECT_EQ(CutText("\x80\x80\x80", 1), "\x80\x80\x80");
}

}  // namespace
}  // namespace vantro

// The rule auto sort chooses for a name, and the rule tester's answer built from it; a drop of
// the same name goes where the tester says.
#include "data/sort_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drop/drop_plan.h"
#include "settings/page_rules.h"

namespace vantro {
namespace {

constexpr char kProgramFolder[] = "E:\\Vantro";

// As the rules file gives them, fill removed. Record 1 is the default.
const std::vector<ExtSortRecord> kRules = {
    {"其他", "Default"},       {".mp3", "D:\\音乐\\"},
    {".gz", "D:\\压缩"},       {".tar.gz", "D:\\Tar"},
    {".文档", "\\\\文档\\"},   {".MP3", "D:\\Second"},
    {".txt", "D:\\Text & Co"}, {".log", ""},
    {".bak", "backup"},
};

// One row per name, checked through Choose, FolderOf and the rule tester in turn.
struct Case {
  const char* name;
  size_t rule;         // SortRules::Choose
  std::string folder;  // SortRules::FolderOf
  std::string answer;  // RuleTesterAnswer
};

// Worked rows: "a.tar.gz" takes ".gz" (2), since only the text after the last dot is matched;
// "song.MP3" takes ".mp3" (1) over ".MP3" (5), the lower record winning in any case; "x.log" has
// an empty folder and "backup" is not absolute, so the tester names the problem instead of a path;
// an empty name gives an empty answer.
const Case kCases[] = {
    {"song.MP3", 1, "D:\\音乐\\", "→ .mp3  D:\\音乐\\"},
    {"C:\\下载\\歌.Mp3", 1, "D:\\音乐\\", "→ .mp3  D:\\音乐\\"},
    {"a.tar.gz", 2, "D:\\压缩", "→ .gz  D:\\压缩"},
    {"noext", 0, "E:\\Vantro\\其他\\", "→ 其他（默认）  E:\\Vantro\\其他\\"},
    {".hidden", 0, "E:\\Vantro\\其他\\", "→ 其他（默认）  E:\\Vantro\\其他\\"},
    {".TXT", 6, "D:\\Text & Co", "→ .txt  D:\\Text & Co"},
    {"报告.文档", 4, "E:\\文档\\", "→ .文档  E:\\文档\\"},
    {"dot.", 0, "E:\\Vantro\\其他\\", "→ 其他（默认）  E:\\Vantro\\其他\\"},
    {"C:\\Tools 1.5\\README", 0, "E:\\Vantro\\其他\\", "→ 其他（默认）  E:\\Vantro\\其他\\"},
    {"x.log", 7, "", "→ .log  路径为空，不能分类"},
    {"x.BAK", 8, "backup", "→ .bak  backup（路径不完整）"},
    {"", 0, "E:\\Vantro\\其他\\", ""},
};

TEST(SortRulesTest, RuleAndFolderForNames) {
  const SortRules rules(kRules, kProgramFolder);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const size_t k = rules.Choose(c.name);
    EXPECT_EQ(k, c.rule);
    EXPECT_EQ(rules.FolderOf(k), c.folder);
    EXPECT_EQ(RuleTesterAnswer(rules, c.name), c.answer);
  }
}

// What the tester names is where a drop sends the file.
TEST(SortRulesTest, DropsGoWhereTheTesterSays) {
  const SortRules rules(kRules, kProgramFolder);
  for (const Case& c : kCases) {
    // Only names whose folder is non-empty and absolute reach PlanDrop, since the others refuse
    // the drop; the empty name is skipped too.
    if (c.folder.empty() || !IsAbsoluteTarget(c.folder) || *c.name == '\0') continue;
    SCOPED_TRACE(c.name);
    // Folder id 0 with a copy sorts by rule; every folder is said to exist, so nothing is created
    // and each name is one request.
    const DropPlan plan = PlanDrop(
        DropState{Operation::kCopy, 0, "", kProgramFolder}, {c.name}, [] { return kRules; },
        [](const std::string&) { return true; });
    ASSERT_FALSE(plan.refused);
    ASSERT_EQ(plan.requests.size(), 1u);
    EXPECT_EQ(plan.targets.at(plan.requests[0].target).path, rules.FolderOf(rules.Choose(c.name)));
  }
}

// The stored default text decides TargetOf(0): "Default" in any ASCII case means 其他 in the program
// folder, other text is lower-cased (Ä too, CJK untouched), and a leading "\\" stays in the target
// but is shown resolved to E: by the tester.
TEST(SortRulesTest, DefaultFolders) {
  struct DefaultCase {
    const char* stored;
    std::string target;  // TargetOf(0)
    std::string answer;  // for "a.bin"
  } cases[] = {
      {"Default", "E:\\Vantro\\其他\\", "→ 其他（默认）  E:\\Vantro\\其他\\"},
      {"DEFAULT", "E:\\Vantro\\其他\\", "→ 其他（默认）  E:\\Vantro\\其他\\"},
      {"D:\\Ärger\\其他", "d:\\ärger\\其他", "→ 其他（默认）  d:\\ärger\\其他"},
      {"\\\\其他\\", "\\\\其他\\", "→ 其他（默认）  E:\\其他\\"},
      {"", "", "→ 其他（默认）  路径为空，不能分类"},
      {"Other", "other", "→ 其他（默认）  other（路径不完整）"},
  };
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(c.stored);
    const SortRules rules({{"其他", c.stored}, {".mp3", "D:\\M"}}, kProgramFolder);
    EXPECT_EQ(rules.TargetOf(0), c.target);
    EXPECT_EQ(RuleTesterAnswer(rules, "a.bin"), c.answer);
  }
  const SortRules none({}, kProgramFolder);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(RuleTesterAnswer(none, "a.mp3"), "→ 没有分类规则，不能分类");
  EXPECT_EQ(RuleTesterAnswer(none, ""), "");
}

}  // namespace
}  // namespace vantro

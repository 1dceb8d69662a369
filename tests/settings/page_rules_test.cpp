/*
 * Checks the planners behind the folder page and the auto-sort page. Each planner turns the boxes,
 * the chosen list item and the record count into a plan: a refusal, a question, record writes and
 * a success message. The From overloads flatten the three plan types into one Outcome, so a single
 * table can drive all seven buttons, and they also check the shape each plan must keep. Further
 * tests cover hotkey conflicts, duplicate extensions, target-folder checks, field limits while
 * typing, and the mapping of the word "Default".
 */
#include "settings/page_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace vantro {
namespace {

// A plan in a form one table can compare: the refusal, the question, the writes as
// "record: field|field|..." (0 appends), the success message.
struct Outcome {
  // An absent message becomes "", so a case that expects no refusal can leave this field empty.
  std::string refusal;
  std::string question;
  std::vector<std::string> writes;
  std::string success;
};

// A present message always gives at least ": ", so it never compares equal to an absent one.
std::string Text(const std::optional<PageMessage>& m) {
  return m ? m->title + ": " + m->text : "";
}

// One template serves both record types; if constexpr picks the member names, because folder and
// extension records have different fields.
template <typename Record>
Outcome From(const PagePlan<Record>& plan) {
  Outcome o{Text(plan.refusal), Text(plan.question), {}, Text(plan.success)};
  for (const auto& w : plan.writes) {
    // The record number comes from the list item minus one, because item 1 is the title: editing
    // item 3 writes record 2.
    std::string line = std::to_string(w.record) + ":";
    if constexpr (std::is_same_v<Record, FolderRecord>) {
      // The folder hotkey is shown in its stored form, modifiers then a comma and the key code, so
      // "Ctrl+Alt+A" appears as "Ctrl+Alt,65" and a lone "F1" as "112".
      line += " " + w.value.FolderName + "|" + w.value.FolderPath + "|" + w.value.FolderHotKey;
    } else {
      line += " " + w.value.ExtName + "|" + w.value.ExtPath;
    }
    o.writes.push_back(line);
  }
  // A plan is a refusal, writes, or nothing; never a refusal with writes.
  EXPECT_FALSE(plan.refusal && !plan.writes.empty());
  // nothing() must match exactly "no refusal and no writes", whatever the question holds.
  EXPECT_EQ(plan.nothing(), !plan.refusal && plan.writes.empty());
  return o;
}

// Delete plans carry one record number; 0 means nothing is deleted, so no "delete" line is added.
// These plans have no success message, so that field stays empty.
Outcome From(const DeletePlan& plan) {
  // An entry goes only after a question whose default is No.
  EXPECT_TRUE(!plan.question || plan.question->default_no);
  return {Text(plan.refusal), Text(plan.question),
          plan.record ? std::vector<std::string>{"delete " + std::to_string(plan.record)}
                      : std::vector<std::string>{}};
}

// A refusal leaves the question, writes and success empty; otherwise the stored hotkey form is the
// one write, under the key AutoSort.
Outcome From(const HotKeyPlan& plan) {
  if (plan.refusal) return {Text(plan.refusal)};
  return {"", "", {"AutoSort=" + plan.stored}, Text(plan.success)};
}

// Each value selects which planner the table loop calls, and so which boxes it reads.
enum Button { kFolderAdd, kFolderEdit, kFolderDelete, kRuleAdd, kRuleEdit, kRuleDelete, kHotKey };

// Builds strings of a known byte length in code page 936: "音" takes 2 bytes, so Repeat("音", 20) is
// 40 bytes.
std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(PageRulesTest, ButtonsOfTheFolderAndAutoSortPages) {
  // The folder path limit is 100 bytes including the backslash the save appends. a99 plus that
  // backslash is exactly 100 and is accepted; a100 becomes 101 and is refused.
  const std::string a99 = "D:" + std::string(97, 'a');  // 99 bytes
  const std::string a100 = a99 + "a";
  const std::string han50 = Repeat("音", 50);  // 100 bytes in code page 936
  const std::string han20 = Repeat("音", 20);  // 40 bytes
  // Refusals compare as "错误: " followed by the text, since Text joins the title and the text.
  const std::string kNoName = "错误: 请填写文件夹的名称。";
  const std::string kNoHotKey = "错误: 请在热键框中按下文件夹的热键。";
  const std::string kNoPath = "错误: 请填写路径。";
  const std::string kNoExt = "错误: 请填写扩展名。";
  const std::string kNoFolder = "错误: 请先在列表中选择一个文件夹。";
  const std::string kNoRule = "错误: 请先在列表中选择一条分类规则。";
  const std::string kPlainKey =
      "错误: 热键必须包含 Ctrl、Alt 或 Win 键\n（F1～F24 可以单独使用）。";
  const std::string kOnlyEntry = "只删除这一项设置，磁盘上的文件夹和文件不会被删除。";
  const std::string kFolderAsk = "请确认: 是否修改你所选择的文件夹？";
  const std::string kFolderDone = "修改文件夹: 文件夹已经成功修改。";
  const std::string kRuleAsk = "请确认: 是否修改你所选择的扩展名分类？";
  const std::string kRuleDone = "修改扩展名分类: 扩展名分类已经成功修改。";
  // The count includes the appended backslash, so a100, han50 (100 bytes) and an edit with a100
  // all hit 101 here.
  const std::string kPathOver101 =
      "错误: 路径太长：连同末尾补上的“\\”，保存时最多 100 个字节（一个汉字占 2 个字节），"
      "现在是 101 个字节。";
  const std::string kEmojiInName =
      "错误: 文件夹名称中有无法保存的字符“😀”：保存时只能使用简体中文 Windows（代码页 936）"
      "能表示的字符，请换用其他字符。";
  // The 8-byte limit counts the "." the planner puts in front: "1234567" becomes 8 bytes and
  // passes, while "12345678" becomes 9 and is refused.
  const std::string kExtOver9 =
      "错误: 扩展名太长：连同前面的“.”，保存时最多 8 个字节（一个汉字占 2 个字节），现在是 9 "
      "个字节。";

  // Box a is the name, extension or hotkey; b and c follow the order given on the box field.
  struct Case {
    const char* what;
    Button button;
    int item;             // list item (edit, delete)
    int count;            // records in the file
    std::string a, b, c;  // the boxes: name, hotkey, path; or extension, path; or hotkey
    // Refused cases give only the refusal, so question, writes and success default to empty.
    Outcome want;
  };
  // The cases also fix the order of the checks. The reserved name 自动分类 is refused before the empty
  // hotkey and path are looked at, and "Ctrl+" counts as no hotkey. An added extension is
  // lower-cased, while an edited one keeps its case. A leading space is kept, with the dot put in
  // front of it (" txt" gives ". txt"). A rule added to an empty file first appends the default
  // 其他|Default record. Editing the default rule (item 2, record 1) ignores the extension box.
  const Case kCases[] = {
      // Folder page, 添加(&A).
      {"add",
       kFolderAdd,
       0,
       2,
       "音乐",
       "Ctrl+Alt+A",
       "D:\\Music",
       {"", "", {"0: 音乐|D:\\Music\\|Ctrl+Alt,65"}, ""}},
      {"add, path with its \\",
       kFolderAdd,
       0,
       2,
       "音乐",
       "Ctrl+Home",
       "\\\\Music\\",
       {"", "", {"0: 音乐|\\\\Music\\|Ctrl,36"}, ""}},
      {"add, plain key", kFolderAdd, 0, 2, "音乐", "Home", "D:\\", {kPlainKey}},
      {"add, shift and a letter", kFolderAdd, 0, 2, "音乐", "Shift+M", "D:\\", {kPlainKey}},
      {"add, star in the name",
       kFolderAdd,
       0,
       2,
       "音*乐",
       "F1",
       "D:\\",
       {"错误: 文件夹名称中不能有“*”，请去掉它。"}},
      {"add, star in the path",
       kFolderAdd,
       0,
       2,
       "音乐",
       "F1",
       "D:\\*",
       {"错误: 路径中不能有“*”，请去掉它。"}},
      {"add auto sort, checked first",
       kFolderAdd,
       0,
       2,
       "自动分类",
       "",
       "",
       {"错误: 对不起，你不能增加名为 自动分类 的文件夹。"}},
      {"add without name", kFolderAdd, 0, 2, "", "F1", "D:\\", {kNoName}},
      {"add to a full file",
       kFolderAdd,
       0,
       kMaxRecords,
       "新的",
       "Ctrl+Alt+K",
       "D:\\新的",
       {"错误: " + std::string(kFolderListFullText)}},
      {"add without hotkey", kFolderAdd, 0, 2, "音乐", "", "D:\\", {kNoHotKey}},
      {"add without path", kFolderAdd, 0, 2, "音乐", "F1", "", {kNoPath}},
      {"add, modifiers only", kFolderAdd, 0, 2, "音乐", "Ctrl+", "D:\\", {kNoHotKey}},
      {"add, 99 bytes and \\",
       kFolderAdd,
       0,
       2,
       "a",
       "F1",
       a99,
       {"", "", {"0: a|" + a99 + "\\|112"}, ""}},
      {"add, 100 bytes ending in \\",
       kFolderAdd,
       0,
       2,
       "a",
       "F1",
       a99 + "\\",
       {"", "", {"0: a|" + a99 + "\\|112"}, ""}},
      {"add, 100 bytes and \\", kFolderAdd, 0, 2, "a", "F1", a100, {kPathOver101}},
      {"add, 50 Chinese characters and \\", kFolderAdd, 0, 2, "a", "F1", han50, {kPathOver101}},
      {"add, name of 40 bytes",
       kFolderAdd,
       0,
       2,
       han20,
       "F1",
       "D:\\",
       {"", "", {"0: " + han20 + "|D:\\|112"}, ""}},
      {"add, name of 41 bytes",
       kFolderAdd,
       0,
       2,
       han20 + "a",
       "F1",
       "D:\\",
       {"错误: 文件夹名称太长：保存时最多 40 个字节（一个汉字占 2 个字节），现在是 41 个字节。"}},
      {"add, emoji in the name", kFolderAdd, 0, 2, "音乐😀", "F1", "D:\\", {kEmojiInName}},
      {"add, emoji in the path",
       kFolderAdd,
       0,
       2,
       "a",
       "F1",
       "D:\\😀",
       {"错误: 路径中有无法保存的字符“😀”：保存时只能使用简体中文 Windows（代码页 936）"
        "能表示的字符，请换用其他字符。"}},
      // Folder page, 修改(&E).
      {"edit folder 2",
       kFolderEdit,
       3,
       3,
       "文档",
       "Alt+Shift+Z",
       "E:\\Doc",
       {"", kFolderAsk, {"2: 文档|E:\\Doc\\|Alt+Shift,90"}, kFolderDone}},
      {"edit the title", kFolderEdit, 1, 3, "文档", "F1", "E:\\", {kNoFolder}},
      {"edit, nothing chosen", kFolderEdit, 0, 3, "文档", "F1", "E:\\", {kNoFolder}},
      {"edit beyond the list", kFolderEdit, 5, 3, "文档", "F1", "E:\\", {kNoFolder}},
      {"edit without name", kFolderEdit, 2, 3, "", "F1", "E:\\", {kNoName}},
      {"edit without hotkey", kFolderEdit, 2, 3, "文档", "", "E:\\", {kNoHotKey}},
      {"edit without path", kFolderEdit, 2, 3, "文档", "F1", "", {kNoPath}},
      {"edit to auto sort",
       kFolderEdit,
       2,
       3,
       "自动分类",
       "F1",
       "E:\\",
       {"错误: 对不起，你不能把文件夹的名称改为 自动分类。"}},
      {"edit, 100 bytes and \\", kFolderEdit, 2, 3, "a", "F1", a100, {kPathOver101}},
      // Folder page, 删除(&D).
      {"delete folder 2",
       kFolderDelete,
       3,
       3,
       "文档",
       "",
       "",
       {"", "请确认: 确定要删除文件夹“文档”吗？\n" + kOnlyEntry, {"delete 2"}}},
      {"delete the title", kFolderDelete, 1, 3, "", "", "", {kNoFolder}},
      {"delete beyond the list", kFolderDelete, 4, 2, "", "", "", {kNoFolder}},
      // Auto-sort page, 添加(&A).
      {"add TXT", kRuleAdd, 0, 3, "TXT", "D:\\Text", "", {"", "", {"0: .txt|D:\\Text"}, ""}},
      {"add .Mp3", kRuleAdd, 0, 3, ".Mp3", "D:\\Music", "", {"", "", {"0: .mp3|D:\\Music"}, ""}},
      {"add \" .x\"", kRuleAdd, 0, 3, " .x", "D:\\X", "", {"", "", {"0: . .x|D:\\X"}, ""}},
      {"add \" txt\"", kRuleAdd, 0, 3, " txt", "D:\\X", "", {"", "", {"0: . txt|D:\\X"}, ""}},
      {"add without extension", kRuleAdd, 0, 3, "", "D:\\X", "", {kNoExt}},
      {"add without path", kRuleAdd, 0, 3, "txt", "", "", {kNoPath}},
      {"add, star in the extension",
       kRuleAdd,
       0,
       3,
       "t*t",
       "D:\\",
       "",
       {"错误: 扩展名中不能有“*”，请去掉它。"}},
      {"add to a full file",
       kRuleAdd,
       0,
       kMaxRecords,
       "txt",
       "D:\\Text",
       "",
       {"错误: " + std::string(kRuleListFullText)}},
      {"add to an empty file",
       kRuleAdd,
       0,
       0,
       "txt",
       "D:\\Text",
       "",
       {"", "", {"0: 其他|Default", "0: .txt|D:\\Text"}, ""}},
      {"add, extension of 8 bytes",
       kRuleAdd,
       0,
       3,
       "1234567",
       "D:\\",
       "",
       {"", "", {"0: .1234567|D:\\"}, ""}},
      {"add, extension of 9 bytes", kRuleAdd, 0, 3, "12345678", "D:\\", "", {kExtOver9}},
      {"add, path of 100 bytes",
       kRuleAdd,
       0,
       3,
       "txt",
       a100,
       "",
       {"", "", {"0: .txt|" + a100}, ""}},
      {"add, path of 101 bytes",
       kRuleAdd,
       0,
       3,
       "txt",
       a100 + "\\",
       "",
       {"错误: 路径太长：保存时最多 100 个字节（一个汉字占 2 个字节），现在是 101 个字节。"}},
      {"add, emoji in the extension",
       kRuleAdd,
       0,
       3,
       "😀",
       "D:\\",
       "",
       {"错误: 扩展名中有无法保存的字符“😀”：保存时只能使用简体中文 Windows（代码页 936）"
        "能表示的字符，请换用其他字符。"}},
      // Auto-sort page, 修改(&E).
      {"edit the default rule",
       kRuleEdit,
       2,
       3,
       "其他",
       "\\\\",
       "",
       {"", kRuleAsk, {"1: 其他|\\\\"}, ""}},
      {"edit the default rule, whatever the extension box",
       kRuleEdit,
       2,
       3,
       ".txt",
       "D:\\",
       "",
       {"", kRuleAsk, {"1: 其他|D:\\"}, ""}},
      {"edit the default rule without path", kRuleEdit, 2, 3, "其他", "", "", {kNoPath}},
      {"edit rule 2 typed Doc",
       kRuleEdit,
       3,
       3,
       "Doc",
       "D:\\Doc",
       "",
       {"", kRuleAsk, {"2: .Doc|D:\\Doc"}, kRuleDone}},
      {"edit rule 2 typed .Doc",
       kRuleEdit,
       3,
       3,
       ".Doc",
       "D:\\Doc",
       "",
       {"", kRuleAsk, {"2: .Doc|D:\\Doc"}, kRuleDone}},
      {"edit rule without extension", kRuleEdit, 3, 3, "", "D:\\Doc", "", {kNoExt}},
      {"edit rule without path", kRuleEdit, 3, 3, "Doc", "", "", {kNoPath}},
      {"edit the title", kRuleEdit, 1, 3, "Doc", "D:\\", "", {kNoRule}},
      {"edit the default rule of an empty file", kRuleEdit, 2, 0, "其他", "D:\\", "", {kNoRule}},
      {"edit, extension of 9 bytes", kRuleEdit, 3, 3, "1234567Z", "D:\\", "", {kExtOver9}},
      {"edit, path of 101 bytes",
       kRuleEdit,
       2,
       3,
       "其他",
       a100 + "\\",
       "",
       {"错误: 路径太长：保存时最多 100 个字节（一个汉字占 2 个字节），现在是 101 个字节。"}},
      // Auto-sort page, 删除(&D).
      {"delete rule 3",
       kRuleDelete,
       4,
       5,
       ".mp3",
       "",
       "",
       {"", "请确认: 确定要删除扩展名“.mp3”的分类规则吗？\n" + kOnlyEntry, {"delete 3"}}},
      {"delete the default rule",
       kRuleDelete,
       2,
       5,
       "其他",
       "",
       "",
       {"错误: “其他”是默认的分类，\n它不能删除，只能修改路径。"}},
      {"delete the title", kRuleDelete, 1, 5, "", "", "", {kNoRule}},
      // Auto-sort page, 设置(&S).
      {"set the hotkey",
       kHotKey,
       0,
       0,
       "Ctrl+Alt+S",
       "",
       "",
       {"", "", {"AutoSort=Ctrl+Alt,83"}, "热键设置: 自动分类的热键已设置成功。"}},
      {"set an empty hotkey",
       kHotKey,
       0,
       0,
       "",
       "",
       "",
       {"错误: 请先在输入框中按下要设置的热键。"}},
      {"set modifiers only",
       kHotKey,
       0,
       0,
       "Ctrl+",
       "",
       "",
       {"错误: 请先在输入框中按下要设置的热键。"}},
  };
  // SCOPED_TRACE puts the case name on every failure reported inside this iteration.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Outcome got;
    // The argument order differs by button: adds take the boxes then the count, while edits and
    // deletes take the item and count first.
    switch (c.button) {
      case kFolderAdd:
        // The count only matters when it reaches kMaxRecords, where adding is refused with the
        // list-full text.
        got = From(PlanFolderAdd(c.a, c.b, c.c, c.count));
        break;
      case kFolderEdit:
        got = From(PlanFolderEdit(c.item, c.count, c.a, c.b, c.c));
        break;
      case kFolderDelete:
        // Only the name box is passed, and it appears only in the question.
        got = From(PlanFolderDelete(c.item, c.count, c.a));
        break;
      case kRuleAdd:
        // With a count of 0, the plan writes the default rule before the new one.
        got = From(PlanRuleAdd(c.a, c.b, c.count));
        break;
      case kRuleEdit:
        got = From(PlanRuleEdit(c.item, c.count, c.a, c.b));
        break;
      case kRuleDelete:
        got = From(PlanRuleDelete(c.item, c.count, c.a));
        break;
      case kHotKey:
        // Only box a is read; item and count are unused for this button.
        got = From(PlanAutoSortHotKey(c.a));
        break;
    }
    // Comparing the four parts one by one shows which part of the plan differs.
    EXPECT_EQ(got.refusal, c.want.refusal);
    EXPECT_EQ(got.question, c.want.question);
    EXPECT_EQ(got.writes, c.want.writes);
    EXPECT_EQ(got.success, c.want.success);
  }
}

// The hotkeys held now, read from section HotKey and the folder records; a new one is refused
// when another holder has it (however its modifiers are written), never by the binding it
// replaces.
TEST(PageRulesTest, HotKeyUsedTwiceIsRefusedNamingItsHolder) {
  // std::less<> lets find take the string_view key without building a std::string. "Del" is empty,
  // so it holds no key.
  const std::map<std::string, std::string, std::less<>> ini = {{"Copy", "Ctrl+Alt,67"},
                                                               {"Move", "Ctrl+Alt,77"},
                                                               {"Del", ""},
                                                               {"Undo", "Ctrl,90"},
                                                               {"AutoSort", "Alt+Shift,65"}};
  // A key missing from the map reads as an empty string, the same as the unbound "Del".
  const HotKeyHolders holders = HotKeyHoldersOf(
      [&](std::string_view key) {
        const auto it = ini.find(key);
        return it == ini.end() ? std::string() : it->second;
      },
      {{"音乐******", "D:\\Music\\", "Ctrl+Alt,49*****"}, {"文档", "D:\\Doc\\", "120"}});
  const std::string kAgain = "，\n请换一个。";
  // self_key names the setting being changed, and self_folder the folder record being edited (1 is
  // 音乐); 0 and "" mean neither, as for an add.
  struct Case {
    const char* display;
    const char* self_key;
    int self_folder;
    std::string refusal;
  } cases[] = {
      {"Ctrl+Alt+1", "", 0, "Ctrl+Alt+1 已经是文件夹“音乐”的热键" + kAgain},
      {"Ctrl+Alt+1", "", 1, ""},  // the folder itself
      {"Ctrl+Alt+1", "", 2, "Ctrl+Alt+1 已经是文件夹“音乐”的热键" + kAgain},
      {"Ctrl+Alt+M", "Copy", 0, "Ctrl+Alt+M 已经是“移动”的热键" + kAgain},
      {"Ctrl+Alt+M", "Move", 0, ""},
      {"Ctrl+Z", "AutoSort", 0, "Ctrl+Z 已经是“撤销”的热键" + kAgain},
      {"Alt+Shift+A", "", 0, "Alt+Shift+A 已经是“自动分类”的热键" + kAgain},
      {"Ctrl+Alt+C", "", 1, "Ctrl+Alt+C 已经是“复制”的热键" + kAgain},
      {"Ctrl+Alt+D", "", 0, ""},
      {"F10", "Copy", 0, ""},
      {"Ctrl+Shift+1", "", 0, ""},
      {"1", "", 0, "热键必须包含 Ctrl、Alt 或 Win 键\n（F1～F24 可以单独使用）。"},
      {"Shift+F", "Del", 0, "热键必须包含 Ctrl、Alt 或 Win 键\n（F1～F24 可以单独使用）。"},
      {"", "Copy", 0, ""},
      {"Ctrl+", "Copy", 0, ""},
  };
  // The second and third cases differ only in self_folder: editing folder 1 keeps its own key,
  // while editing folder 2 to that key is refused.
  for (const auto& c : cases) {
    // Empty and modifier-only choices give no refusal here; the planners refuse them as a missing
    // hotkey instead.
    const auto got = CheckHotKeyChoice(c.display, holders, c.self_key, c.self_folder);
    EXPECT_EQ(got ? got->title + ": " + got->text : "",
              c.refusal.empty() ? "" : "错误: " + c.refusal)
        << c.display << " " << c.self_key << c.self_folder;
  }
  // The folder page and the auto-sort page ask the same.
  EXPECT_EQ(PlanFolderAdd("新", "F9", "D:\\", 2, holders).refusal.value_or(PageMessage{}).text,
            "F9 已经是文件夹“文档”的热键" + kAgain);
  // Item 3 is record 2, 文档 itself, so keeping its own F9 is allowed.
  EXPECT_TRUE(PlanFolderEdit(3, 2, "文档", "F9", "D:\\", holders).refusal == std::nullopt);
  EXPECT_EQ(PlanAutoSortHotKey("Ctrl+Alt+C", holders).refusal.value_or(PageMessage{}).text,
            "Ctrl+Alt+C 已经是“复制”的热键" + kAgain);
  // Alt+Shift+A belongs to AutoSort, so setting it again is allowed and stored as "Alt+Shift,65".
  EXPECT_EQ(PlanAutoSortHotKey("Alt+Shift+A", holders).stored, "Alt+Shift,65");
}

// An extension has one rule: a second one is refused with the folder of the first named.
TEST(PageRulesTest, ExtensionWithARuleIsRefused) {
  const std::vector<ExtSortRecord> rules = {
      {"其他", "Default"}, {".mp3", "D:\\音乐\\"}, {".TXT", "D:\\Text\\"}};
  const std::string kMp3 = "扩展名“.mp3”已经有分类规则，\n它的文件夹是“D:\\音乐\\”。";
  const std::string kTxt = "扩展名“.TXT”已经有分类规则，\n它的文件夹是“D:\\Text\\”。";
  // "MP3" gets its dot and matches ".mp3" without regard to case; ".txt" likewise matches the
  // stored ".TXT", and the refusal names the stored spelling.
  EXPECT_EQ(PlanRuleAdd("MP3", "E:\\", 3, rules).refusal.value_or(PageMessage{}).text, kMp3);
  EXPECT_EQ(PlanRuleAdd(".txt", "E:\\", 3, rules).refusal.value_or(PageMessage{}).text, kTxt);
  // The default rule's name is not treated as an extension, so adding 其他 finds no conflict.
  EXPECT_FALSE(PlanRuleAdd("其他", "E:\\", 3, rules).refusal);  // the default rule has none
  EXPECT_FALSE(PlanRuleAdd("wav", "E:\\", 3, rules).refusal);
  // Item 4 is record 3 (.TXT); changing it to mp3 clashes with record 2.
  EXPECT_EQ(PlanRuleEdit(4, 3, "mp3", "E:\\", rules).refusal.value_or(PageMessage{}).text, kMp3);
  // Item 3 is record 2, the .mp3 rule itself, so its own extension is no conflict.
  EXPECT_FALSE(PlanRuleEdit(3, 3, ".MP3", "E:\\", rules).refusal);  // the rule itself
}

// A target folder: missing is made after asking, a drive that is not there is refused; a
// leading "\" is the program's drive.
TEST(PageRulesTest, TargetFolderThatIsNotThere) {
  // Only these exact strings exist, so letter case and the trailing backslash matter:
  // "d:\\Music\\" is reported missing as typed.
  const auto exists = [](const std::string& f) { return f == "D:\\Music\\" || f == "E:\\"; };
  const auto drives = [](char d) { return d == 'D' || d == 'E'; };
  struct Case {
    const char* path;
    std::string refusal, missing;
  } cases[] = {
      {"D:\\Music", "", ""},
      {"d:\\Music\\", "", "d:\\Music\\"},  // the folder is asked for as typed
      {"D:\\新的\\文件夹", "", "D:\\新的\\文件夹\\"},
      {"\\\\", "", ""},
      {"\\\\Music\\", "", "E:\\Music\\"},
      {"Q:\\", "驱动器 Q: 不存在，\n请检查路径。", ""},
      {"q:\\a", "驱动器 Q: 不存在，\n请检查路径。", ""},
      {"Default", "", ""},
      {"Music", "", ""},
  };
  for (const auto& c : cases) {
    // The program folder "E:\\Vantro" supplies the drive for a leading backslash, so "\\\\Music\\"
    // is asked for as "E:\\Music\\". A drive letter is checked in upper case, so "q:" is refused
    // as "Q:". "Default" and a bare name give neither a refusal nor a missing folder.
    const TargetCheck got = CheckTargetFolder(c.path, "E:\\Vantro", exists, drives);
    EXPECT_EQ(got.refusal ? got.refusal->text : "", c.refusal) << c.path;
    EXPECT_EQ(got.missing, c.missing) << c.path;
  }
}

// While typing, a box stops at its field's bytes in code page 936 (a Chinese character is 2).
TEST(PageRulesTest, BoxesStopAtTheirFieldWhileTyping) {
  // 20 characters of "音" fill a 40-byte field exactly; one more ASCII byte overflows it.
  EXPECT_TRUE(FitsField(Repeat("音", 20), 40));
  EXPECT_FALSE(FitsField(Repeat("音", 20) + "a", 40));
  EXPECT_TRUE(FitsField(std::string(8, 'x'), 8));
  EXPECT_FALSE(FitsField(std::string(9, 'x'), 8));
  EXPECT_TRUE(FitsField("", 8));
  EXPECT_TRUE(FitsField("😀😀😀😀😀", 8));  // left to the save, which names the character
}

// The word "Default" shows as the folder it names, and that folder saved unchanged is the word
// again; anything else is shown and stored as it is.
TEST(PageRulesTest, DefaultRuleTargetShowsAsItsFolder) {
  // Each case is checked both ways: stored to shown, then shown back to stored.
  const struct {
    const char* program_folder;
    const char* stored;
    const char* shown;
  } cases[] = {
      {"E:\\绿色 软件\\Vantro", "Default", "E:\\绿色 软件\\Vantro\\其他\\"},
      {"E:\\", "Default", "E:\\其他\\"},
      {"E:\\Vantro", "default", "default"},  // letter case counts
      {"E:\\Vantro", "D:\\Other", "D:\\Other"},
      {"E:\\Vantro", "E:\\Vantro\\其他", "E:\\Vantro\\其他"},  // without its "\\": a path
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Only the exact word "Default" expands, to the program folder plus "其他\\". A program folder
    // that already ends in a backslash does not get a second one.
    EXPECT_EQ(DefaultRulePathForDisplay(c.stored, c.program_folder), c.shown);
    // Shown-to-store must undo the display for each case. A shown path missing its final backslash
    // is not taken for the default.
    EXPECT_EQ(DefaultRulePathToStore(c.shown, c.program_folder),
              std::string_view(c.stored) == "default" ? "default" : c.stored);
  }
}

}  // namespace
}  // namespace vantro

// What the buttons of the folder page and the auto-sort page do with the texts of their boxes,
// decided without any window: a refusal to show, or the records to write with the question to
// ask first and the message to show after. The settings window shows the messages and does the
// writing; these functions only decide.
//
// Texts are UTF-8. A text that does not fit its field in code page 936 is refused with a message
// that states the limit; nothing is ever cut or changed to make it fit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_files.h"
#include "data/sort_rules.h"

namespace vantro {

// ---- Messages ---------------------------------------------------------------------------

// A message box: refusals carry the error icon and OK, questions the question icon with Yes and
// No (only Yes goes on), success messages the information icon and OK.
struct PageMessage {
  std::string text;
  std::string title;

  bool operator==(const PageMessage&) const = default;
};

inline constexpr std::string_view kErrorTitle = "错误";
inline constexpr std::string_view kConfirmTitle = "请确认";
inline constexpr std::string_view kPickFolderTitle = "请选择文件夹：";

// The name the drop window shows for auto sort; no folder may take it.
inline constexpr std::string_view kAutoSortName = "自动分类";

// Folder page.
inline constexpr std::string_view kFolderAddReservedText =
    "对不起，你不能增加名为 自动分类 的文件夹。";
inline constexpr std::string_view kFolderEditReservedText =
    "对不起，你不能把文件夹的名称改为 自动分类。";
inline constexpr std::string_view kFolderAddIncompleteText =
    "请在对应的输入框中输入完整的文件夹名称、热键和路径。";
inline constexpr std::string_view kFolderEditIncompleteText =
    "请输入完整的文件夹名称、热键和路径。";
inline constexpr std::string_view kFolderEditQuestion = "是否修改你所选择的文件夹？";
inline constexpr std::string_view kFolderEditedText = "文件夹已经成功修改。";
inline constexpr std::string_view kFolderEditedTitle = "修改文件夹";
inline constexpr std::string_view kFolderDeleteQuestion = "是否删除你所选择的文件夹？";

// A file holds at most kMaxRecords records: no more can be added.
inline constexpr std::string_view kFolderListFullText =
    "已经有 32767 个文件夹，这是最多能保存的数目，不能再添加文件夹。";
inline constexpr std::string_view kRuleListFullText =
    "已经有 32767 个扩展名分类，这是最多能保存的数目，不能再添加分类。";

// Auto-sort page.
inline constexpr std::string_view kRuleAddIncompleteText = "请输入完整的扩展名和路径。";
inline constexpr std::string_view kDefaultRuleNoPathText = "请正确输入路径。";
inline constexpr std::string_view kRuleEditQuestion = "是否修改你所选择的扩展名分类？";
inline constexpr std::string_view kRuleEditedText = "扩展名分类已经成功修改。";
inline constexpr std::string_view kRuleEditedTitle = "修改扩展名分类";
inline constexpr std::string_view kRuleDeleteQuestion = "是否删除你所选择的分类？";
inline constexpr std::string_view kHotKeyMissingText = "请先在输入框中按下要设置的热键。";
inline constexpr std::string_view kAutoSortHotKeySetText = "自动分类的热键已设置成功。";
inline constexpr std::string_view kAutoSortHotKeySetTitle = "热键设置";

// The default rule, record 1 of the extension sort file: its name, and the target a new file
// gets (the folder "其他" in the program folder, DefaultFolderPath).
inline constexpr std::string_view kDefaultRuleName = "其他";
inline constexpr std::string_view kDefaultRuleTarget = kDefaultTargetWord;

// The error boxes (title "错误") after a write that failed: the data stayed as it was.
PageMessage FolderSaveFailedMessage();    // FolderSet.dat, a folder added or changed
PageMessage FolderDeleteFailedMessage();  // FolderSet.dat, a folder deleted
PageMessage RuleSaveFailedMessage();      // ExtNameSort.dat, a rule added or changed
PageMessage RuleDeleteFailedMessage();    // ExtNameSort.dat, a rule deleted
PageMessage HotKeySaveFailedMessage();    // setting.ini, the auto-sort hotkey

// ---- Decisions --------------------------------------------------------------------------

// What a save button does. Exactly one of three:
// - refusal set: show it (error icon, OK) and stop; the boxes keep what the user typed;
// - writes not empty: ask `question` first when it is set (only Yes goes on), then write the
//   records in order, then show `success` when it is set;
// - neither: nothing happens, silently.
template <typename Record>
struct PagePlan {
  struct Write {
    int record = 0;  // the record number to write; 0 appends
    Record value;

    bool operator==(const Write&) const = default;
  };

  std::optional<PageMessage> refusal;
  std::optional<PageMessage> question;
  std::vector<Write> writes;
  std::optional<PageMessage> success;

  bool nothing() const { return !refusal && writes.empty(); }
};

using FolderPlan = PagePlan<FolderRecord>;
using RulePlan = PagePlan<ExtSortRecord>;

// What a delete button does: nothing (record 0), or ask `question` and on Yes delete `record`.
struct DeletePlan {
  int record = 0;
  std::optional<PageMessage> question;
};

// Folder page, 添加(&A): the three boxes of the new folder, the hotkey in display form, and how
// many folders the file holds now (refused when it holds the most it can). The path gets a "\"
// at its end when it has none. Appends the folder on success, no message.
FolderPlan PlanFolderAdd(std::string_view name, std::string_view hotkey, std::string_view path,
                         int folder_count);

// Folder page, 修改(&E) on list item `item` (item 1 is the title, item k + 1 is folder k) of a
// list of `folder_count` folders: writes folder item - 1 after the question; any other item does
// nothing.
FolderPlan PlanFolderEdit(int item, int folder_count, std::string_view name,
                          std::string_view hotkey, std::string_view path);

// Folder page, 删除(&D) on list item `item`.
DeletePlan PlanFolderDelete(int item, int folder_count);

// Auto-sort page, 添加(&A): extension and path boxes of the new rule, and how many rules the
// file holds now. The extension is lower-cased, with a "." in front unless it begins with one
// (a leading space is kept and counts: " .x" becomes ". .x"); the path is kept as typed. In an
// empty file the default rule (其他 -> Default) is appended first, so that the new rule does not
// silently become the default; a file that holds the most rules it can takes none. No message.
RulePlan PlanRuleAdd(std::string_view ext, std::string_view path, int rule_count);

// Auto-sort page, 修改(&E) on list item `item` (item 1 the title, item 2 the default rule, item
// k + 1 rule k) of a list of `rule_count` rules. The default rule keeps the name 其他 whatever
// the extension box shows. Another rule's extension gets a "." in front unless it begins with
// one; its letter case is kept. The plan's record is what the boxes show after the save.
RulePlan PlanRuleEdit(int item, int rule_count, std::string_view ext, std::string_view path);

// Auto-sort page, 删除(&D) on list item `item`; the title and the default rule stay.
DeletePlan PlanRuleDelete(int item, int rule_count);

// The path box of the default rule shows a stored target "Default" (letter case counts) as the
// folder it names (DefaultFolderPath of `program_folder`); a save of the box unchanged stores
// "Default" again (DefaultRulePathToStore), so the rule keeps following the program folder.
std::string DefaultRulePathForDisplay(std::string_view stored_path,
                                      std::string_view program_folder);
std::string DefaultRulePathToStore(std::string_view shown_path, std::string_view program_folder);

// Auto-sort page, the rule tester (试一试): where auto sort sends a file of this name (a bare
// name or a whole path), chosen by `rules` as a drop chooses it. "→ .mp3  D:\音乐\" names the
// rule's extension and its folder, "→ 其他（默认）  E:\" the default rule; a leading "\" of a
// stored folder is shown resolved to the program's drive. A folder that a drop refuses says so:
// "路径为空，不能分类" when it is empty, "（路径不完整）" after one that names no drive. Without
// any rule the answer is "→ 没有分类规则，不能分类". An empty name gives "".
std::string RuleTesterAnswer(const SortRules& rules, std::string_view name);

// Auto-sort page, 设置(&S): the hotkey box's display text. Either a refusal, or the stored text
// to write to the key AutoSort of section HotKey, then the success message.
struct HotKeyPlan {
  std::optional<PageMessage> refusal;
  std::string stored;
  PageMessage success;
};
HotKeyPlan PlanAutoSortHotKey(std::string_view hotkey);

}  // namespace vantro

// What the buttons of the folder page and the auto-sort page do with the texts of their boxes,
// decided without any window: a refusal to show, or the records to write with the question to
// ask first and the message to show after. The settings window shows the messages and does the
// writing; these functions only decide.
//
// Texts are UTF-8. A text that does not fit its field in code page 936 is refused with a message
// that states the limit; nothing is ever cut or changed to make it fit.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_files.h"
#include "data/sort_rules.h"

namespace vantro {

// ---- Messages ---------------------------------------------------------------------------

// A message box: refusals of what was typed carry the warning icon and OK, failed writes the
// error icon, questions the question icon with Yes and No (only Yes goes on; `default_no`: No is
// the default button, before anything is removed), success messages the information icon and OK.
struct PageMessage {
  std::string text;
  std::string title;
  bool default_no = false;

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
// An incomplete entry: the message names the empty box.
inline constexpr std::string_view kFolderNameMissingText = "请填写文件夹的名称。";
inline constexpr std::string_view kFolderHotKeyMissingText = "请在热键框中按下文件夹的热键。";
inline constexpr std::string_view kPathMissingText = "请填写路径。";
inline constexpr std::string_view kExtMissingText = "请填写扩展名。";
inline constexpr std::string_view kNoFolderChosenText = "请先在列表中选择一个文件夹。";
inline constexpr std::string_view kNoRuleChosenText = "请先在列表中选择一条分类规则。";
inline constexpr std::string_view kDefaultRuleStaysText =
    "“其他”是默认的分类，\n它不能删除，只能修改路径。";
inline constexpr std::string_view kFolderEditQuestion = "是否修改你所选择的文件夹？";
inline constexpr std::string_view kFolderEditedText = "文件夹已经成功修改。";
inline constexpr std::string_view kFolderEditedTitle = "修改文件夹";
// Said under every question before an entry is deleted.
inline constexpr std::string_view kOnlyTheEntryGoesText =
    "只删除这一项设置，磁盘上的文件夹和文件不会被删除。";

// A file holds at most kMaxRecords records: no more can be added.
inline constexpr std::string_view kFolderListFullText =
    "已经有 32767 个文件夹，这是最多能保存的数目，不能再添加文件夹。";
inline constexpr std::string_view kRuleListFullText =
    "已经有 32767 个扩展名分类，这是最多能保存的数目，不能再添加分类。";

// Auto-sort page.
inline constexpr std::string_view kRuleEditQuestion = "是否修改你所选择的扩展名分类？";
inline constexpr std::string_view kRuleEditedText = "扩展名分类已经成功修改。";
inline constexpr std::string_view kRuleEditedTitle = "修改扩展名分类";
inline constexpr std::string_view kHotKeyMissingText = "请先在输入框中按下要设置的热键。";

// A target folder that is not there yet.
inline constexpr std::string_view kCreateFolderQuestion = "文件夹不存在，是否创建？";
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
// The auto-sort hotkey `stored` is held by another program: the old one stays.
PageMessage AutoSortHotKeyTakenMessage(std::string_view stored);

// ---- Checks of what was typed --------------------------------------------------------------

// Who holds a hotkey of the program: an operation or auto sort (its key of section HotKey of
// the settings file), or a folder (its record number).
struct HotKeyHolder {
  std::string key;     // "Copy", "Move", "Del", "Undo", "AutoSort"; empty for a folder
  int folder = 0;      // the folder's record number
  std::string name;    // as a message names it: “移动”, 文件夹“音乐”
  std::string stored;  // its hotkey, stored form (Ctrl+Alt,77)
};
using HotKeyHolders = std::vector<HotKeyHolder>;

// The hotkeys held now: the keys of section HotKey as `read_hotkey` gives them, and the
// folders' records (fields as stored, with or without their "*").
HotKeyHolders HotKeyHoldersOf(const std::function<std::string(std::string_view key)>& read_hotkey,
                              const std::vector<FolderRecord>& folders);
// The same read from setting.ini and FolderSet.dat in the program folder.
HotKeyHolders ReadHotKeyHolders(const std::filesystem::path& program_folder);

// A hotkey typed into a capture box (display text) that the program cannot take: one without
// Ctrl or Alt (F1 to F24 may stand alone), or one that another holder has already. `self_key`
// and `self_folder` name the binding being edited, which is no clash with itself. Nothing for an
// empty box or a box without a key (the page says what is missing).
std::optional<PageMessage> CheckHotKeyChoice(std::string_view display, const HotKeyHolders& holders,
                                             std::string_view self_key, int self_folder = 0);

// A target folder typed into a path box, as it will be stored. A path that names a drive that is
// not there is refused; one whose folder is missing gives that folder (absolute, ending with
// "\") to create after asking. A leading "\" stands for the program's drive. The default
// rule's word, and a path without a drive, are not looked at here.
struct TargetCheck {
  std::optional<PageMessage> refusal;
  std::string missing;
};
TargetCheck CheckTargetFolder(std::string_view stored_path, std::string_view program_folder,
                              const std::function<bool(const std::string&)>& folder_exists,
                              const std::function<bool(char drive)>& drive_exists);

// Whether a text being typed into a box still fits a field of `width` bytes in code page 936.
// A text with a character the code page cannot hold is left to the save to refuse.
bool FitsField(std::string_view text, size_t width);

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

// What a delete button does: a refusal, nothing (record 0), or ask `question` (No is the
// default) and on Yes delete `record`.
struct DeletePlan {
  int record = 0;
  std::optional<PageMessage> question;
  std::optional<PageMessage> refusal;
};

// Folder page, 添加(&A): the three boxes of the new folder, the hotkey in display form, and how
// many folders the file holds now (refused when it holds the most it can). The path gets a "\"
// at its end when it has none. The hotkey must be one the program can take (CheckHotKeyChoice
// with `holders`). Appends the folder on success, no message.
FolderPlan PlanFolderAdd(std::string_view name, std::string_view hotkey, std::string_view path,
                         int folder_count, const HotKeyHolders& holders = {});

// Folder page, 修改(&E) on list item `item` (item 1 is the title, item k + 1 is folder k) of a
// list of `folder_count` folders: writes folder item - 1 after the question; with no folder
// chosen it says so.
FolderPlan PlanFolderEdit(int item, int folder_count, std::string_view name,
                          std::string_view hotkey, std::string_view path,
                          const HotKeyHolders& holders = {});

// Folder page, 删除(&D) on list item `item`, the folder named `name`.
DeletePlan PlanFolderDelete(int item, int folder_count, std::string_view name);

// Auto-sort page, 添加(&A): extension and path boxes of the new rule, and how many rules the
// file holds now. The extension is lower-cased, with a "." in front unless it begins with one
// (a leading space is kept and counts: " .x" becomes ". .x"); the path is kept as typed. In an
// empty file the default rule (其他 -> Default) is appended first, so that the new rule does not
// silently become the default; a file that holds the most rules it can takes none. An extension
// that `rules` (the file's records, stars stripped) has already, in any letter case, is refused
// with its folder named. No message.
RulePlan PlanRuleAdd(std::string_view ext, std::string_view path, int rule_count,
                     const std::vector<ExtSortRecord>& rules = {});

// Auto-sort page, 修改(&E) on list item `item` (item 1 the title, item 2 the default rule, item
// k + 1 rule k) of a list of `rule_count` rules. The default rule keeps the name 其他 whatever
// the extension box shows. Another rule's extension gets a "." in front unless it begins with
// one; its letter case is kept. The plan's record is what the boxes show after the save.
// Another rule of `rules` with the same extension refuses the save.
RulePlan PlanRuleEdit(int item, int rule_count, std::string_view ext, std::string_view path,
                      const std::vector<ExtSortRecord>& rules = {});

// Auto-sort page, 删除(&D) on list item `item`, the rule of extension `ext`; the title and the
// default rule stay.
DeletePlan PlanRuleDelete(int item, int rule_count, std::string_view ext);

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
HotKeyPlan PlanAutoSortHotKey(std::string_view hotkey, const HotKeyHolders& holders = {});

}  // namespace vantro

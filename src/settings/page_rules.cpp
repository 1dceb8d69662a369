/*
 * Decides, without windows, what the folder, extension-rule and hotkey buttons of the settings
 * pages do. Each Plan function returns a refusal, or the records to write with an optional
 * question and success message. Checks run in a fixed order and only the first failure is
 * reported; writes are added only after every check passed. Field checks measure text in code page
 * 936 bytes against the record fields' widths. Hotkey checks compare parsed hotkeys with a holder
 * list built from section HotKey and the folder records.
 */
#include "settings/page_rules.h"

#include <string>

#include "data/encoding.h"
#include "data/make_folder_path.h"
#include "data/settings_file.h"
#include "data/sort_rules.h"
#include "hotkeys/hotkey_capture.h"
#include "hotkeys/hotkey_text.h"

namespace vantro {
namespace {

PageMessage Error(std::string_view text) {
  return {std::string(text), std::string(kErrorTitle)};
}

PageMessage Confirm(std::string_view text) {
  return {std::string(text), std::string(kConfirmTitle)};
}

PageMessage SaveFailed(std::string_view file, std::string_view what) {
  return Error("保存失败：无法写入 " + std::string(file) + "，" + std::string(what) +
               "。请检查程序所在的磁盘是否只读或已满。");
}

// The first character of the text that code page 936 cannot hold, or the empty text.
std::string FirstUnstorableChar(std::string_view text) {
  // Steps through UTF-8 by lead byte: below 0x80 one byte, from 0xC0 two, from 0xE0 three, from
  // 0xF0 four. A stray continuation byte is taken alone, and a sequence cut off by the end is
  // clamped to what remains.
  size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (at + len > text.size()) len = text.size() - at;
    const std::string_view c = text.substr(at, len);
    if (!FitsGbk(c)) return std::string(c);
    at += len;
  }
  return {};
}

// Refuses a text that the field of `width` bytes cannot hold as it is: a character without a
// code page 936 form, or more bytes than the field. `what` names the box, `note` says what the
// byte count includes.
std::optional<PageMessage> CheckFits(std::string_view text, size_t width, std::string_view what,
                                     std::string_view note = {}) {
  // "*" fills the fields of the record files: a reader would take it away.
  if (text.find('*') != std::string_view::npos) {
    return Error(std::string(what) + "中不能有“*”，请去掉它。");
  }
  // Runs only after the '*' test, and the length test only after this one, so a text with several
  // faults names just the first.
  if (!FitsGbk(text)) {
    const std::string c = FirstUnstorableChar(text);
    // A malformed byte is not worth quoting: it would show as a question mark at best.
    const bool quotable = Utf16ToUtf8(Utf8ToUtf16(c)) == c;
    return Error(std::string(what) + "中有无法保存的字符" + (quotable ? "“" + c + "”" : "") +
                 "：保存时只能使用简体中文 Windows（代码页 936）能表示的字符，请换用其他字符。");
  }
  // Width counts code page 936 bytes. With a width of 20, eleven Chinese characters make 22 bytes
  // and are refused, while twenty ASCII letters fit.
  const size_t bytes = Utf8ToGbk(text).size();
  if (bytes <= width) return std::nullopt;
  return Error(std::string(what) + "太长：" + std::string(note) + "保存时最多 " +
               std::to_string(width) + " 个字节（一个汉字占 2 个字节），现在是 " +
               std::to_string(bytes) + " 个字节。");
}

bool EndsWithBackslash(std::string_view path) {
  return !path.empty() && path.back() == '\\';
}

// A hotkey box that holds modifiers only (Ctrl+) has no key to register: it counts as empty.
bool HasKey(std::string_view stored_hotkey) {
  // Empty, or ending in ',' as a modifiers-only choice is stored, means no key.
  return !stored_hotkey.empty() && stored_hotkey.back() != ',';
}

// The checks both folder buttons share once the boxes are filled: the path gets its "\", and
// every field must fit as it is.
FolderPlan FolderWrite(int record, std::string_view name, std::string_view hotkey,
                       std::string_view path, const HotKeyHolders& holders) {
  FolderPlan plan;
  // This order fixes which refusal shows: name, key, path, clash, then byte widths. Record 0, a
  // new folder, is never taken as itself in the clash check, because CheckHotKeyChoice skips a
  // folder holder only for a non-zero self_folder.
  if (name.empty()) return {.refusal = Error(kFolderNameMissingText)};
  const std::string stored_hotkey = HotKeyToStored(hotkey);
  if (!HasKey(stored_hotkey)) return {.refusal = Error(kFolderHotKeyMissingText)};
  if (path.empty()) return {.refusal = Error(kPathMissingText)};
  if (auto refusal = CheckHotKeyChoice(hotkey, holders, "", record)) {
    return {.refusal = std::move(refusal)};
  }
  std::string full_path(path);
  const bool appended = !EndsWithBackslash(full_path);
  // The "\" is added before the width check, so the path must still fit with it, and the refusal
  // then says the count includes it.
  if (appended) full_path += '\\';
  std::optional<PageMessage> refusal = CheckFits(name, kFolderNameWidth, "文件夹名称");
  if (!refusal) {
    refusal =
        CheckFits(full_path, kFolderPathWidth, "路径", appended ? "连同末尾补上的“\\”，" : "");
  }
  if (!refusal) refusal = CheckFits(stored_hotkey, kFolderHotKeyWidth, "热键");
  if (refusal) {
    plan.refusal = std::move(refusal);
    return plan;
  }
  plan.writes.push_back({record, FolderRecord{std::string(name), full_path, stored_hotkey}});
  return plan;
}

// The extension a new rule stores: lower case, with a "." in front unless it begins with one.
// Spaces count as characters: " .x" becomes ". .x", never cut or trimmed.
std::string NewRuleExtension(std::string_view typed) {
  std::string ext = AsciiLower(typed);
  if (ext.empty() || ext.front() != '.') ext.insert(0, 1, '.');
  return ext;
}

// A rule as it would be stored: fields that fit, and an extension no other rule of `rules` has
// (record `self` is the rule being edited; the default rule, record 1, names no extension).
std::optional<PageMessage> CheckRule(const ExtSortRecord& rule,
                                     const std::vector<ExtSortRecord>& rules, int self) {
  std::optional<PageMessage> refusal =
      CheckFits(rule.ExtName, kExtNameWidth, "扩展名", "连同前面的“.”，");
  if (!refusal) refusal = CheckFits(rule.ExtPath, kExtPathWidth, "路径");
  if (refusal) return refusal;
  const std::string ext = LowerCase(rule.ExtName);
  // Record k is rules[k - 1]. The loop starts at record 2, so the default rule never counts as a
  // duplicate. The comparison ignores case, so ".TXT" clashes with ".txt". Self 0, a new rule,
  // excludes nothing.
  for (size_t k = 2; k <= rules.size(); ++k) {
    if (static_cast<int>(k) == self || LowerCase(rules[k - 1].ExtName) != ext) continue;
    return Error("扩展名“" + rules[k - 1].ExtName + "”已经有分类规则，\n它的文件夹是“" +
                 rules[k - 1].ExtPath + "”。");
  }
  return std::nullopt;
}

// The question before an entry goes: No is the default.
PageMessage DeleteQuestion(std::string_view what) {
  PageMessage m =
      Confirm("确定要删除" + std::string(what) + "吗？\n" + std::string(kOnlyTheEntryGoesText));
  m.default_no = true;
  return m;
}

// F1 to F24, the keys that may be a hotkey without Ctrl or Alt.
constexpr int kVkF1 = 0x70, kVkF24 = 0x87;

// The settings-file keys of the hotkeys other than the folders', as a message names them.
struct NamedKey {
  std::string_view key, name;
};
constexpr NamedKey kHotKeyKeys[] = {{"Copy", "复制"},
                                    {"Move", "移动"},
                                    {"Del", "删除"},
                                    {"Undo", "撤销"},
                                    {"AutoSort", "自动分类"}};

}  // namespace

HotKeyHolders HotKeyHoldersOf(const std::function<std::string(std::string_view key)>& read_hotkey,
                              const std::vector<FolderRecord>& folders) {
  HotKeyHolders holders;
  for (const NamedKey& k : kHotKeyKeys) {
    // The five named keys come first with folder number 0. Each folder follows with an empty key
    // and its 1-based record number, its name and hotkey stripped of '*'. When both a named hotkey
    // and a folder match, the clash message therefore names the named hotkey.
    holders.push_back({std::string(k.key), 0, "“" + std::string(k.name) + "”", read_hotkey(k.key)});
  }
  for (size_t k = 1; k <= folders.size(); ++k) {
    const FolderRecord& f = folders[k - 1];
    holders.push_back({"", static_cast<int>(k), "文件夹“" + StripStars(f.FolderName) + "”",
                       StripStars(f.FolderHotKey)});
  }
  return holders;
}

HotKeyHolders ReadHotKeyHolders(const std::filesystem::path& program_folder) {
  const auto ini = program_folder / kSettingsFileName;
  return HotKeyHoldersOf([&](std::string_view key) { return ReadIniValue("HotKey", key, ini); },
                         RecordSet<FolderCodec>(program_folder).ReadAll(StarFill::kStrip));
}

std::optional<PageMessage> CheckHotKeyChoice(std::string_view display, const HotKeyHolders& holders,
                                             std::string_view self_key, int self_folder) {
  const auto chosen = ParseStoredHotKey(HotKeyToStored(display));
  // A choice that parses to no hotkey is never refused here. The folder and auto-sort plans test
  // for a key with HasKey before calling.
  if (!chosen) return std::nullopt;
  const bool function_key = chosen->key_code >= kVkF1 && chosen->key_code <= kVkF24;
  // Without Ctrl or Alt, only F1 to F24 pass: Shift+A is refused, while F5 alone is accepted.
  if ((chosen->modifiers & (kModControl | kModAlt)) == 0 && !function_key) {
    return Error("热键必须包含 Ctrl、Alt 或 Win 键\n（F1～F24 可以单独使用）。");
  }
  for (const HotKeyHolder& h : holders) {
    // Named holders are matched to self by key, folder holders by number. A holder whose stored
    // text does not parse never equals the engaged choice, so it never clashes.
    const bool self =
        h.key.empty() ? h.folder == self_folder && self_folder != 0 : h.key == self_key;
    if (self || ParseStoredHotKey(h.stored) != chosen) continue;
    return Error(std::string(display) + " 已经是" + h.name + "的热键，\n请换一个。");
  }
  return std::nullopt;
}

TargetCheck CheckTargetFolder(std::string_view stored_path, std::string_view program_folder,
                              const std::function<bool(const std::string&)>& folder_exists,
                              const std::function<bool(char drive)>& drive_exists) {
  // The default target is not checked, nor is a resolved path that IsAbsoluteTarget rejects. Only
  // those paths lack a drive to test.
  if (stored_path == kDefaultRuleTarget) return {};
  const std::string folder = ResolveFolderPath(stored_path, program_folder);
  if (!IsAbsoluteTarget(folder)) return {};
  // The first character is taken as the drive letter and capitalised, so "e:\x" asks about E.
  const char drive = AsciiLower(folder.substr(0, 1)).front() - 'a' + 'A';
  if (!drive_exists(drive)) {
    return {.refusal = Error("驱动器 " + std::string(1, drive) + ": 不存在，\n请检查路径。")};
  }
  if (folder_exists(folder)) return {};
  // A missing folder on an existing drive is not a refusal. It is returned in `missing` for the
  // caller to handle.
  return {.missing = folder};
}

bool FitsField(std::string_view text, size_t width) {
  // Text with a character outside code page 936 counts as fitting here; only convertible text is
  // measured in bytes.
  return !FitsGbk(text) || Utf8ToGbk(text).size() <= width;
}

PageMessage FolderSaveFailedMessage() {
  return SaveFailed(kFolderSetFileName, "文件夹没有保存");
}

PageMessage FolderDeleteFailedMessage() {
  return SaveFailed(kFolderSetFileName, "文件夹没有删除");
}

PageMessage RuleSaveFailedMessage() {
  return SaveFailed(kExtSortFileName, "扩展名分类没有保存");
}

PageMessage RuleDeleteFailedMessage() {
  return SaveFailed(kExtSortFileName, "扩展名分类没有删除");
}

PageMessage HotKeySaveFailedMessage() {
  return SaveFailed("setting.ini", "热键没有保存");
}

PageMessage AutoSortHotKeyTakenMessage(std::string_view stored) {
  return {HotKeyToDisplay(stored) + " 已被其他程序占用，\n自动分类热键没有改变。", "自动分类热键"};
}

FolderPlan PlanFolderAdd(std::string_view name, std::string_view hotkey, std::string_view path,
                         int folder_count, const HotKeyHolders& holders) {
  if (folder_count >= kMaxRecords) return {.refusal = Error(kFolderListFullText)};
  if (name == kAutoSortName) return {.refusal = Error(kFolderAddReservedText)};
  return FolderWrite(0, name, hotkey, path, holders);
}

FolderPlan PlanFolderEdit(int item, int folder_count, std::string_view name,
                          std::string_view hotkey, std::string_view path,
                          const HotKeyHolders& holders) {
  // Items are list positions, and the record number is item - 1, so item 2 is record 1. With three
  // folders, item 4 (record 3) is accepted and item 5 refused.
  if (item < 2 || item - 1 > folder_count) return {.refusal = Error(kNoFolderChosenText)};
  if (name == kAutoSortName) return {.refusal = Error(kFolderEditReservedText)};
  FolderPlan plan = FolderWrite(item - 1, name, hotkey, path, holders);
  if (!plan.refusal) {
    plan.question = Confirm(kFolderEditQuestion);
    plan.success = PageMessage{std::string(kFolderEditedText), std::string(kFolderEditedTitle)};
  }
  return plan;
}

DeletePlan PlanFolderDelete(int item, int folder_count, std::string_view name) {
  if (item < 2 || item - 1 > folder_count) return {.refusal = Error(kNoFolderChosenText)};
  return {item - 1, DeleteQuestion("文件夹“" + std::string(name) + "”")};
}

RulePlan PlanRuleAdd(std::string_view ext, std::string_view path, int rule_count,
                     const std::vector<ExtSortRecord>& rules) {
  if (rule_count >= kMaxRecords) return {.refusal = Error(kRuleListFullText)};
  if (ext.empty()) return {.refusal = Error(kExtMissingText)};
  if (path.empty()) return {.refusal = Error(kPathMissingText)};
  const ExtSortRecord rule{NewRuleExtension(ext), std::string(path)};
  RulePlan plan;
  plan.refusal = CheckRule(rule, rules, 0);
  if (plan.refusal) return plan;
  // An empty list first gets the default rule, written ahead of the new one. Elsewhere the default
  // rule is record 1, the one CheckRule skips and PlanRuleEdit's item 2 edits.
  if (rule_count <= 0) {
    plan.writes.push_back(
        {0, ExtSortRecord{std::string(kDefaultRuleName), std::string(kDefaultRuleTarget)}});
  }
  plan.writes.push_back({0, rule});
  return plan;
}

RulePlan PlanRuleEdit(int item, int rule_count, std::string_view ext, std::string_view path,
                      const std::vector<ExtSortRecord>& rules) {
  if (item < 2 || item - 1 > rule_count) return {.refusal = Error(kNoRuleChosenText)};
  RulePlan plan;
  // Item 2 is the default rule. Its extension stays kDefaultRuleName, only the path is taken, and
  // there is no other rule to clash with. Unlike the other edits, it gets no success message.
  if (item == 2) {
    if (path.empty()) return {.refusal = Error(kPathMissingText)};
    const ExtSortRecord rule{std::string(kDefaultRuleName), std::string(path)};
    plan.refusal = CheckRule(rule, {}, 1);
    if (plan.refusal) return plan;
    plan.question = Confirm(kRuleEditQuestion);
    plan.writes.push_back({1, rule});
    return plan;
  }
  if (ext.empty()) return {.refusal = Error(kExtMissingText)};
  if (path.empty()) return {.refusal = Error(kPathMissingText)};
  // An edited extension keeps the case it was typed in, unlike PlanRuleAdd, and only gains the
  // '.'. Self is its own record, so it does not clash with itself.
  ExtSortRecord rule{std::string(ext), std::string(path)};
  if (rule.ExtName.front() != '.') rule.ExtName.insert(0, 1, '.');
  plan.refusal = CheckRule(rule, rules, item - 1);
  if (plan.refusal) return plan;
  plan.question = Confirm(kRuleEditQuestion);
  plan.writes.push_back({item - 1, rule});
  plan.success = PageMessage{std::string(kRuleEditedText), std::string(kRuleEditedTitle)};
  return plan;
}

DeletePlan PlanRuleDelete(int item, int rule_count, std::string_view ext) {
  // While any rule exists, item 2, the default rule, cannot be deleted. Items from 3 on map to
  // records from 2.
  if (item == 2 && rule_count >= 1) return {.refusal = Error(kDefaultRuleStaysText)};
  if (item < 3 || item - 1 > rule_count) return {.refusal = Error(kNoRuleChosenText)};
  return {item - 1, DeleteQuestion("扩展名“" + std::string(ext) + "”的分类规则")};
}

std::string DefaultRulePathForDisplay(std::string_view stored_path,
                                      std::string_view program_folder) {
  // Display and store are inverse. The default target shows as the default folder path, and a
  // shown path equal to that folder is stored as the default target again, even when typed by
  // hand.
  return stored_path == kDefaultRuleTarget ? DefaultFolderPath(program_folder)
                                           : std::string(stored_path);
}

std::string DefaultRulePathToStore(std::string_view shown_path, std::string_view program_folder) {
  return shown_path == DefaultFolderPath(program_folder) ? std::string(kDefaultRuleTarget)
                                                         : std::string(shown_path);
}

std::string RuleTesterAnswer(const SortRules& rules, std::string_view name) {
  if (name.empty()) return {};
  if (rules.empty()) return "→ 没有分类规则，不能分类";
  // Choose gives 0 for the default rule, else the number of the rule that applies. An empty stored
  // target is reported before the folder is resolved, and a folder that is not absolute is shown
  // with a note.
  const size_t k = rules.Choose(name);
  std::string answer = "→ ";
  answer += k == 0 ? std::string(kDefaultRuleName) + "（默认）" : rules.rule(k).ExtName;
  answer += "  ";
  const std::string& stored = rules.TargetOf(k);
  if (stored.empty()) return answer + "路径为空，不能分类";
  const std::string folder = rules.FolderOf(k);
  answer += folder;
  if (!IsAbsoluteTarget(folder)) answer += "（路径不完整）";
  return answer;
}

HotKeyPlan PlanAutoSortHotKey(std::string_view hotkey, const HotKeyHolders& holders) {
  HotKeyPlan plan{
      .success = {std::string(kAutoSortHotKeySetText), std::string(kAutoSortHotKeySetTitle)}};
  plan.stored = HotKeyToStored(hotkey);
  if (!HasKey(plan.stored)) {
    plan.refusal = Error(kHotKeyMissingText);
  } else {
    plan.refusal = CheckHotKeyChoice(hotkey, holders, "AutoSort");
  }
  // On refusal the stored text is cleared, so a caller cannot register it. The success message is
  // set either way.
  if (plan.refusal) plan.stored.clear();
  return plan;
}

}  // namespace vantro

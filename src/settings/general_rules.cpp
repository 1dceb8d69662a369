/*
 * Turns what the general and picture pages' controls hold into plans and messages, without
 * touching a window or a file. PlanGeneralSave checks the number boxes, then the drive, then the
 * hotkeys, and lists the settings-file writes in the order they must run. Any refusal empties that
 * list, so nothing is written. The hotkey check rebuilds the holder list so that each page box is
 * compared with the other boxes' new values, not their stored ones.
 */
#include "settings/general_rules.h"

#include <cmath>

#include "data/encoding.h"
#include "data/number_text.h"
#include "hotkeys/hotkey_capture.h"
#include "hotkeys/hotkey_text.h"

namespace vantro {
namespace {

PageMessage Refusal(std::string text) {
  return PageMessage{std::move(text), std::string(kErrorTitle)};
}

// A number box's key: its number when it lies in [low, high], else the refusal.
std::optional<PageMessage> NumberStep(std::string_view key, std::string_view text, double low,
                                      double high, std::string_view refusal,
                                      std::vector<GeneralStep>* steps) {
  // The negated range test also refuses NaN. What gets written is the parsed number, not the text,
  // so "12abc" in range 1 to 100 writes 12.
  const double n = LeadingNumberOrZero(text);
  if (!(n >= low && n <= high)) return Refusal(std::string(refusal));
  steps->push_back({"Setting", std::string(key), PlainNumberText(n)});
  return std::nullopt;
}

// The drive letter of a drive box's text: D, D: or D:\ (either case), as a capital.
std::optional<char> DriveLetterOf(std::string_view text) {
  // Lengths 1 to 3 cover D, D: and D:\. A trailing / is taken like \, so "d:/" gives 'D'. "D:\x"
  // (4 characters) is refused before any letter is read.
  if (text.empty() || text.size() > 3) return std::nullopt;
  const char c = text[0];
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (!letter) return std::nullopt;
  if (text.size() >= 2 && text[1] != ':') return std::nullopt;
  if (text.size() == 3 && text[2] != '\\' && text[2] != '/') return std::nullopt;
  return static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
}

std::optional<PageMessage> DriveStep(const GeneralInputs& in,
                                     const std::function<bool(char)>& drive_exists,
                                     std::vector<GeneralStep>* steps) {
  if (in.default_drive) {
    steps->push_back({"User", "ViewFreeSpaceDrive", std::string(kDefaultDrive)});
    return std::nullopt;
  }
  const auto drive = DriveLetterOf(in.drive);
  if (!drive) return Refusal("请填写要显示剩余容量的驱动器，\n例如 D 或 D:\\。");
  if (!drive_exists(*drive)) {
    return Refusal("驱动器 " + std::string(1, *drive) + ": 不存在，\n请换一个驱动器。");
  }
  // Written as typed, not as the capital that was asked about: "d:" is checked as D but stored as
  // "d:".
  steps->push_back({"User", "ViewFreeSpaceDrive", in.drive});
  return std::nullopt;
}

}  // namespace

GeneralPlan PlanGeneralSave(const GeneralInputs& in, const HotKeyHolders& holders,
                            const std::function<bool(char drive)>& drive_exists) {
  GeneralPlan plan;
  auto& steps = plan.steps;
  steps.push_back({"Setting", "WindowAlphaView", in.window_alpha_view ? "1" : "0"});
  steps.push_back({"Setting", "AlwaysOnTop", in.always_on_top ? "1" : "0"});
  plan.refusal = NumberStep("ScrollSpeed", in.scroll_speed, 1, 100, kScrollSpeedRangeText, &steps);
  if (!plan.refusal) {
    plan.refusal = NumberStep("FormTouming", in.form_alpha, 1, 255, kTranslucencyRangeText, &steps);
  }
  if (!plan.refusal) {
    plan.refusal =
        NumberStep("FrmSettingTouMing", in.settings_alpha, 1, 255, kTranslucencyRangeText, &steps);
  }
  if (!plan.refusal) plan.refusal = DriveStep(in, drive_exists, &steps);
  if (plan.refusal) {
    steps.clear();
    return plan;
  }

  // The page's hotkeys replace what section HotKey holds; each must differ from the others.
  const struct {
    std::string_view key, name;
    const std::string& display;
  } boxes[] = {{"Copy", "复制", in.copy_hotkey},
               {"Move", "移动", in.move_hotkey},
               {"Del", "删除", in.delete_hotkey},
               {"Undo", "撤销", in.undo_hotkey}};
  // Each box is checked against the other holders and the page's other boxes as they stand.
  HotKeyHolders others;
  // before[i] keeps the old stored value of box i's key, so that a box emptied now can be told
  // from one already empty. Holders whose key is none of the four stay in `others`; that includes
  // folders, whose key is empty.
  std::vector<std::string_view> before(std::size(boxes));
  for (const HotKeyHolder& h : holders) {
    bool on_page = false;
    for (size_t i = 0; i < std::size(boxes); ++i) {
      if (h.key != boxes[i].key) continue;
      on_page = true;
      before[i] = h.stored;
    }
    if (!on_page) others.push_back(h);
  }
  // Each page box joins `others` with its new value. CheckHotKeyChoice skips the entry whose key
  // equals its own, so a box is matched against the other three boxes' choices and every non-page
  // holder, never against its own old value.
  for (const auto& b : boxes) {
    others.push_back(
        {std::string(b.key), 0, "“" + std::string(b.name) + "”", HotKeyToStored(b.display)});
  }
  std::string removed;
  for (size_t i = 0; i < std::size(boxes); ++i) {
    const auto& b = boxes[i];
    // Boxes are checked in Copy, Move, Del, Undo order. The first clash refuses the whole plan and
    // clears the steps already pushed.
    if (auto refusal = CheckHotKeyChoice(b.display, others, b.key)) {
      plan.refusal = std::move(refusal);
      steps.clear();
      return plan;
    }
    steps.push_back({"HotKey", std::string(b.key), HotKeyToStored(b.display)});
    // Only a box that is now empty and held a parseable hotkey before counts as removed. Emptying
    // Copy and Del gives "复制、删除".
    if (b.display.empty() && ParseStoredHotKey(before[i])) {
      removed += removed.empty() ? "" : "、";
      removed += b.name;
    }
  }
  plan.question = {std::string(kGeneralSaveQuestion), std::string(kConfirmTitle)};
  if (!removed.empty()) {
    // The removals go in front of the usual question, and No becomes the default button.
    plan.question.text = "以下热键将被删除：" + removed + "。\n" + plan.question.text;
    plan.question.default_no = true;
  }
  return plan;
}

PageMessage GeneralSavedMessage() {
  return {std::string(kGeneralSavedText), std::string(kGeneralSavedTitle)};
}

PageMessage GeneralNotSavedMessage() {
  return {"设置文件无法写入（可能是只读的），你的设置没有全部保存。", std::string(kErrorTitle)};
}

std::optional<PageMessage> HotKeyClashMessage(const std::vector<HotKeyClash>& clashes) {
  if (clashes.empty()) return std::nullopt;
  std::string text = "以下热键已被其他程序占用，仍使用原来的热键：";
  for (const HotKeyClash& c : clashes) {
    // Any id other than 1, 2 or 3 is named as undo. Each clash adds its own line "name：display".
    const char* name = c.id == 1 ? "复制" : c.id == 2 ? "移动" : c.id == 3 ? "删除" : "撤销";
    text += "\n";
    text += name;
    text += "：";
    text += c.display;
  }
  return PageMessage{text, "热键设置"};
}

std::optional<bool> StoredTruth(std::string_view stored) {
  // A leading number decides first, so "2" is true. Only when there is none are outer spaces
  // trimmed and the words compared, so " TRUE " is true.
  if (const auto n = LeadingNumber(stored)) return *n != 0;
  while (!stored.empty() && stored.front() == ' ') stored.remove_prefix(1);
  while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
  if (EqualsIgnoreAsciiCase(stored, "true")) return true;
  if (EqualsIgnoreAsciiCase(stored, "false")) return false;
  return std::nullopt;
}

std::optional<int> SettingsWindowAlpha(std::string_view stored) {
  const auto n = LeadingNumber(stored);
  if (!n) return std::nullopt;
  // std::nearbyint uses the current rounding mode, normally nearest with ties to even. 255.4 gives
  // 255; 255.6 gives 256 and is refused; 0.4 gives 0 and is refused.
  const double a = std::nearbyint(*n);
  if (!(a >= 1 && a <= 255)) return std::nullopt;
  return static_cast<int>(a);
}

bool IsPictureFileName(std::string_view name) {
  // Only the text after the last dot counts: "a.tar.GIF" passes, and a name with no dot fails.
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string ext = AsciiLower(name.substr(dot + 1));
  return ext == "gif" || ext == "bmp" || ext == "jpg" || ext == "jpeg";
}

PicturePlan PlanApplyPicture(std::string_view selected) {
  if (selected.empty()) {
    return {PageMessage{"请先在列表中选择一个图片文件。", std::string(kErrorTitle)}, {}};
  }
  if (!FitsGbk(selected)) {
    return {PageMessage{"这个图片文件的名称中有系统无法保存的字符，请先给文件改名。",
                        std::string(kErrorTitle)},
            {}};
  }
  return {std::nullopt, std::string(selected)};
}

PageMessage PictureNotSavedMessage() {
  return {"设置文件无法写入（可能是只读的），图片没有设置。", std::string(kErrorTitle)};
}

}  // namespace vantro

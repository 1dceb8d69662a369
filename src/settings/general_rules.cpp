#include "settings/general_rules.h"

#include <cmath>

#include "data/encoding.h"
#include "data/number_text.h"
#include "hotkeys/hotkey_capture.h"

namespace vantro {
namespace {

// A number box's step: its number when it lies in [low, high], else the refusal.
GeneralStep NumberStep(std::string_view key, std::string_view text, double low, double high,
                       std::string_view refusal) {
  const double n = LeadingNumberOrZero(text);
  if (n >= low && n <= high) return {"Setting", std::string(key), PlainNumberText(n), {}};
  return {
      "Setting", std::string(key), {}, PageMessage{std::string(refusal), std::string(kErrorTitle)}};
}

}  // namespace

std::vector<GeneralStep> PlanGeneralSave(const GeneralInputs& in) {
  std::vector<GeneralStep> steps;
  steps.push_back({"Setting", "WindowAlphaView", in.window_alpha_view ? "1" : "0", {}});
  steps.push_back({"Setting", "AlwaysOnTop", in.always_on_top ? "1" : "0", {}});
  steps.push_back(NumberStep("ScrollSpeed", in.scroll_speed, 1, 100, kScrollSpeedRangeText));
  steps.push_back(NumberStep("FormTouming", in.form_alpha, 1, 255, kTranslucencyRangeText));
  steps.push_back(
      NumberStep("FrmSettingTouMing", in.settings_alpha, 1, 255, kTranslucencyRangeText));
  if (in.default_drive) {
    steps.push_back({"User", "ViewFreeSpaceDrive", std::string(kDefaultDrive), {}});
  } else if (!FitsGbk(in.drive)) {
    steps.push_back({"User",
                     "ViewFreeSpaceDrive",
                     {},
                     PageMessage{"驱动器中有系统无法保存的字符，驱动器的设置没有修改。",
                                 std::string(kErrorTitle)}});
  } else {
    steps.push_back({"User", "ViewFreeSpaceDrive", in.drive, {}});
  }
  steps.push_back({"HotKey", "Copy", HotKeyToStored(in.copy_hotkey), {}});
  steps.push_back({"HotKey", "Move", HotKeyToStored(in.move_hotkey), {}});
  steps.push_back({"HotKey", "Del", HotKeyToStored(in.delete_hotkey), {}});
  steps.push_back({"HotKey", "Undo", HotKeyToStored(in.undo_hotkey), {}});
  return steps;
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
    const char* name = c.id == 1 ? "复制" : c.id == 2 ? "移动" : c.id == 3 ? "删除" : "撤销";
    text += "\n";
    text += name;
    text += "：";
    text += c.display;
  }
  return PageMessage{text, "热键设置"};
}

std::optional<bool> StoredTruth(std::string_view stored) {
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
  const double a = std::nearbyint(*n);
  if (!(a >= 1 && a <= 255)) return std::nullopt;
  return static_cast<int>(a);
}

bool IsPictureFileName(std::string_view name) {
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

// What the general page and the picture page do with what their controls hold, decided without
// any window: the settings-file keys to write, each value's refusal, and the messages. The
// pages show the messages and do the writing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/page_rules.h"

namespace vantro {

// ---- General page -------------------------------------------------------------------------

inline constexpr std::string_view kGeneralSaveQuestion = "是否确定修改你的设置？";
inline constexpr std::string_view kScrollSpeedRangeText = "滚动速度的范围是1～100";
inline constexpr std::string_view kTranslucencyRangeText = "透明度的范围是1～255";
inline constexpr std::string_view kGeneralSavedText = "设置已成功修改，已经生效。";
inline constexpr std::string_view kGeneralSavedTitle = "修改设置";
inline constexpr std::string_view kUsbText =
    "由于技术原因此功能还未能实现，但我会继续努力尝试的！\n"
    "如果谁知道实现的详细方法欢迎指教！\n"
    "但我保证会在以后的版本中加入这一重要功能的！希望大家继续支持我！";
inline constexpr std::string_view kUsbTitle = "对不起";
inline constexpr std::string_view kDefaultDrive = "default";

// What the page's controls hold when "确定修改(&O)" is confirmed. Hotkeys in display form.
struct GeneralInputs {
  bool window_alpha_view = false;
  bool always_on_top = false;
  std::string scroll_speed;
  std::string form_alpha;
  std::string settings_alpha;
  bool default_drive = true;
  std::string drive;
  std::string copy_hotkey, move_hotkey, delete_hotkey;
  std::string undo_hotkey;  // empty: no undo hotkey (as shipped)
};

// One key to write.
struct GeneralStep {
  std::string section, key, value;

  bool operator==(const GeneralStep&) const = default;
};

// What "确定修改(&O)" does: a refusal of the first value that cannot be taken (shown before
// anything is asked; nothing is written), or the question and, after Yes, the keys to write in
// order.
struct GeneralPlan {
  std::optional<PageMessage> refusal;
  PageMessage question;
  std::vector<GeneralStep> steps;
};

// A number box is checked by the number at the start of its text, and that number is what gets
// written ("12abc" writes 12). The chosen drive must be one that `drive_exists` (a capital letter
// asked) knows, typed as D, D: or D:\; it is written as typed. With the default drive chosen,
// "default" is written and the page empties the box. A hotkey box may be empty (no hotkey); the
// question then names every hotkey that goes, with No as its default. Otherwise a hotkey must be
// one the program can take (CheckHotKeyChoice) and differ from the page's other hotkey boxes.
GeneralPlan PlanGeneralSave(const GeneralInputs& in, const HotKeyHolders& holders,
                            const std::function<bool(char drive)>& drive_exists);

// The message after the writes: success when every write went through, else that the settings
// were not saved.
PageMessage GeneralSavedMessage();
PageMessage GeneralNotSavedMessage();

// The hotkeys another program holds, by operation (1 copy, 2 move, 3 delete, 4 undo) with the
// display text the user chose; empty when there is none. The old hotkey of each stays in use.
inline constexpr int kUndoClash = 4;
struct HotKeyClash {
  int id = 0;
  std::string display;
};
std::optional<PageMessage> HotKeyClashMessage(const std::vector<HotKeyClash>& clashes);

// A stored truth value ("1"/"0" as written, any number, or the words True and False in any
// letter case); nothing when the text is none of these.
std::optional<bool> StoredTruth(std::string_view stored);

// The settings center's own opacity from FrmSettingTouMing: the number at the start of the
// text, rounded, as an alpha value 1 to 255; nothing (fully opaque) when the text holds no
// number or one outside 1 to 255, so that the window never becomes invisible.
std::optional<int> SettingsWindowAlpha(std::string_view stored);

// ---- Picture page -------------------------------------------------------------------------

inline constexpr std::string_view kPictureAppliedText = "图片已成功设置。";
inline constexpr std::string_view kPictureAppliedTitle = "设置图片";

// A file the picture list shows: one ending in .gif, .bmp, .jpg or .jpeg, in any letter case.
bool IsPictureFileName(std::string_view name);

// "应用图片(&C)" with the list's selected name (empty: none selected): a refusal, or the name to
// store in Picture and show.
struct PicturePlan {
  std::optional<PageMessage> refusal;
  std::string picture;
};
PicturePlan PlanApplyPicture(std::string_view selected);
PageMessage PictureNotSavedMessage();

}  // namespace vantro

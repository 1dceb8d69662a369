// The note a new user sees at the first start: while no target folder is set yet, a bubble
// beside the drop window says for a few seconds how to add one. Once it has been shown, the
// settings file says so ([User] HintShown=1) and it does not come back.
#pragma once

#include <string_view>

namespace vantro {

inline constexpr std::string_view kFirstStartHintText =
    "添加文件夹：单击图片 → 设置中心 → 文件夹设置";
inline constexpr std::string_view kHintShownSection = "User";
inline constexpr std::string_view kHintShownKey = "HintShown";
inline constexpr std::string_view kHintShownValue = "1";
// How long the note stays.
inline constexpr unsigned kFirstStartHintMs = 6000;

// Whether the note is due: no folder record yet, and HintShown (as the settings file gives it)
// is not "1".
bool FirstStartHintDue(std::string_view hint_shown, int folder_count);

}  // namespace vantro

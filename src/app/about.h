// The About and thanks messages of the main menu (also shown by the settings center).
#pragma once

#include <string>
#include <string_view>

namespace vantro {

inline constexpr std::string_view kAboutTitle = "关于 Vantro";
inline constexpr std::string_view kThanksTitle = "谢谢大家的支持";
std::string AboutText();
std::string ThanksText();

}  // namespace vantro

#include "app/startup_settings.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "picture/outline.h"
#include "data/encoding.h"
#include "data/number_text.h"

namespace vantro {

std::optional<double> ParseSettingNumber(std::string_view text) {
  auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0 || i != text.size() || digits > 30) return std::nullopt;
  return OutlineLineValue(text);
}

std::optional<bool> ParseSettingBool(std::string_view text) {
  if (const auto n = ParseSettingNumber(text)) return *n != 0;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (EqualsIgnoreAsciiCase(text, "true")) return true;
  if (EqualsIgnoreAsciiCase(text, "false")) return false;
  return std::nullopt;
}

std::string TwipsText(double twips) {
  // Always plain decimal (never an exponent, which start-up would not read back), with as many
  // decimals as keep the pixel it came from, and none for a whole number.
  if (!std::isfinite(twips)) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", twips);
  std::string text = buf;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

StartupSettings ReadStartupSettings(const SettingReader& read) {
  StartupSettings s;
  // Left is taken as its floor; Top as a 16-bit whole number (a half to the even neighbour).
  if (const auto left = ParseSettingNumber(read("Setting", "Left"));
      left && std::fabs(*left) < 1e9) {
    s.left_twips = std::floor(*left);
  }
  if (const auto top = ParseSettingNumber(read("Setting", "Top"))) {
    const double t = RoundHalfEven(*top);
    if (t >= std::numeric_limits<int16_t>::min() && t <= std::numeric_limits<int16_t>::max()) {
      s.top_twips = t;
    }
  }
  s.picture = read("User", "Picture");
  s.skin_file = read("Skin", "SkinFile");
  s.skin_picture = read("Skin", "SkinPicture");
  s.always_on_top = ParseSettingBool(read("Setting", "AlwaysOnTop")).value_or(true);
  s.window_alpha_view = ParseSettingBool(read("Setting", "WindowAlphaView")).value_or(false);
  // The two numbers the general page lets the user type are read the way the page reads them:
  // the number at the start of the text ("12abc" is 12).
  if (const auto speed = LeadingNumber(read("Setting", "ScrollSpeed"))) {
    const double ms = std::floor(*speed);
    if (ms >= 0 && ms <= 65535) s.scroll_speed_ms = static_cast<int>(ms);
  }
  s.view_free_space_drive = read("User", "ViewFreeSpaceDrive");
  s.operation = OperationFromSetting(read("User", "Operation"));
  if (const auto id = ParseSettingNumber(read("User", "FolderID"))) {
    const double k = std::floor(*id);
    if (k > 0 && k <= std::numeric_limits<int16_t>::max()) s.folder_id = static_cast<int16_t>(k);
  }
  if (s.window_alpha_view) {
    if (const auto alpha = LeadingNumber(read("Setting", "FormTouming"))) {
      const double a = std::floor(*alpha);
      // 0 would make the window invisible and let every click through it: like any value out
      // of range, it keeps the window opaque.
      if (a >= 1 && a <= 255) s.alpha = static_cast<uint8_t>(a);
    }
  }
  return s;
}

}  // namespace vantro

#include "hotkeys/hotkey_text.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace vantro {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The number the text starts with, as the key code.
int32_t LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double value = 0;
  bool any_digit = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    any_digit = true;
  }
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && IsDigit(text[i]); ++i, scale /= 10) {
      value += (text[i] - '0') * scale;
      any_digit = true;
    }
  }
  if (!any_digit) return 0;
  if (negative) value = -value;
  const double rounded = std::nearbyint(value);  // the default rounding: half to even
  if (rounded < std::numeric_limits<int32_t>::min() ||
      rounded > std::numeric_limits<int32_t>::max()) {
    return 0;
  }
  return static_cast<int32_t>(rounded);
}

}  // namespace

HotKeyParts SplitHotKeyText(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return {std::string(), LeadingNumber(text)};
  return {std::string(text.substr(0, comma)), LeadingNumber(text.substr(comma + 1))};
}

uint32_t HotKeyModifierFlags(std::string_view modifiers) {
  struct Entry {
    std::string_view text;
    uint32_t flags;
  };
  static constexpr Entry kTable[] = {
      {"Alt", kModAlt},
      {"Ctrl", kModControl},
      {"Ctrl+Alt", kModControl | kModAlt},
      {"Shift", kModShift},
      {"Alt+Shift", kModAlt | kModShift},
      {"Shift+Alt", kModAlt | kModShift},
      {"Ctrl+Shift", kModControl | kModShift},
      {"Ctrl+Alt+Shift", kModControl | kModAlt | kModShift},
  };
  for (const Entry& e : kTable) {
    if (e.text == modifiers) return e.flags;
  }
  return 0;
}

}  // namespace vantro

#include "hotkeys/hotkey_text.h"

#include "hotkeys/hotkey_capture.h"

namespace vantro {
namespace {

// The flags of a modifier text, compared exactly; nothing for a text that is none of them.
std::optional<uint32_t> ModifierFlags(std::string_view modifiers) {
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
  return std::nullopt;
}

// The code of a named key written as the program writes it; nothing otherwise.
std::optional<int> KeyCode(std::string_view text) {
  // Three digits at most: every named key is below 256.
  if (text.empty() || text.size() > 3 || text[0] == '0') return std::nullopt;
  int code = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    code = code * 10 + (c - '0');
  }
  if (HotKeyKeyName(code).empty()) return std::nullopt;
  return code;
}

}  // namespace

std::optional<StoredHotKey> ParseStoredHotKey(std::string_view text) {
  const size_t comma = text.find(',');
  std::optional<uint32_t> modifiers = 0;
  std::string_view code_part = text;
  if (comma != std::string_view::npos) {
    modifiers = ModifierFlags(text.substr(0, comma));
    code_part = text.substr(comma + 1);
  }
  const std::optional<int> code = KeyCode(code_part);
  if (!modifiers || !code) return std::nullopt;
  return StoredHotKey{*modifiers, *code};
}

}  // namespace vantro

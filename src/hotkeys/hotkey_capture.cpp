/*
 * Converts hotkeys between the display text a capture box shows and the stored text kept in
 * settings, using one table of 256 key names. KeyNames maps a code to a name, and HotKeyKeyCode
 * maps a name back to its code by scanning that table. SplitDisplay separates the modifier part
 * from the key name, with a special case for "NUM +", whose name itself contains the separator.
 * HotKeyToStored and HotKeyToDisplay pass the modifier part through unchecked and convert only the
 * key part.
 */
#include "hotkeys/hotkey_capture.h"

#include <array>
#include <string>

namespace vantro {
namespace {

// The one key name that ends with the separator "+".
constexpr std::string_view kNumPlusName = "NUM +";

// One name per code 0..255, the empty text for a code without one.
const std::array<std::string, 256>& KeyNames() {
  // The table is built on the first call and shared by every later lookup.
  static const std::array<std::string, 256> names = [] {
    std::array<std::string, 256> n;
    const struct {
      int code;
      const char* name;
    } kFixed[] = {
        {8, "Back"},
        {13, "Enter"},
        {19, "Pause Break"},
        {20, "Caps Lock"},
        {27, "Esc"},
        {32, "Space"},
        {33, "Page Up"},
        {34, "Page Down"},
        {35, "End"},
        {36, "Home"},
        {37, "←"},
        {38, "↑"},
        {39, "→"},
        {40, "↓"},
        {45, "Insert"},
        {46, "Delete"},
        {106, "NUM *"},
        {107, "NUM +"},
        {109, "NUM -"},
        {110, "NUM ."},
        {111, "NUM /"},
        {144, "Num Lock"},
        {145, "Scroll Lock"},
        {186, ";"},
        {187, "="},
        {188, ","},
        {189, "-"},
        {190, "."},
        {191, "/"},
        {192, "`"},
        {219, "["},
        {220, "\\"},
        {221, "]"},
        {222, "'"},
    };
    for (const auto& f : kFixed) n[f.code] = f.name;
    // Digit and capital-letter keys take their character's code, so n[48] is "0" and n[65] is "A".
    for (int c = '0'; c <= '9'; ++c) n[c] = std::string(1, static_cast<char>(c));
    for (int c = 'A'; c <= 'Z'; ++c) n[c] = std::string(1, static_cast<char>(c));
    // Keypad digits fill 96..105 and F1..F12 fill 112..123, right after "NUM /" at 111.
    for (int d = 0; d <= 9; ++d) n[96 + d] = "NUM " + std::to_string(d);
    for (int f = 1; f <= 12; ++f) n[111 + f] = "F" + std::to_string(f);
    return n;
  }();
  return names;
}

// A decimal number of digits only, or -1 (also for one too long to be a key code).
int ParseCode(std::string_view text) {
  // Ten digits could overflow int, so longer texts are refused. Nine-digit values fit, and any
  // value past 255 becomes the empty name in HotKeyKeyName.
  if (text.empty() || text.size() > 9) return -1;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A display text split into its modifier part and its key name. The split is at the last "+",
// but a text ending with the keypad plus key's name keeps that name whole.
struct DisplayParts {
  bool has_modifiers = false;
  std::string_view modifiers;
  std::string_view key_name;
};

DisplayParts SplitDisplay(std::string_view display) {
  size_t plus = display.rfind('+');
  // For "Ctrl+NUM +", the last '+' at index 9 would leave an empty key name. "NUM +" starts at
  // index 5 and index 4 is '+', so the split moves to 4, giving "Ctrl" and "NUM +".
  if (display.ends_with(kNumPlusName)) {
    const size_t name_at = display.size() - kNumPlusName.size();
    // "NUM +" alone has no modifier part. If the character before the name is not '+', the
    // last-'+' split is kept.
    if (name_at == 0) {
      plus = std::string_view::npos;
    } else if (display[name_at - 1] == '+') {
      plus = name_at - 1;
    }
  }
  if (plus == std::string_view::npos) return {false, {}, display};
  return {true, display.substr(0, plus), display.substr(plus + 1)};
}

}  // namespace

// Ctrl and Alt give 2|4 = 6, which HotKeyModifierText maps to "Ctrl+Alt".
int HotKeyModifierState(bool shift, bool ctrl, bool alt) {
  return (shift ? kStateShift : 0) | (ctrl ? kStateCtrl : 0) | (alt ? kStateAlt : 0);
}

std::string_view HotKeyModifierText(int state) {
  static constexpr std::string_view kTexts[8] = {"",    "Shift",     "Ctrl",     "Ctrl+Shift",
                                                 "Alt", "Alt+Shift", "Ctrl+Alt", "Ctrl+Alt+Shift"};
  // Masking with 7 keeps any int state inside the eight entries.
  return kTexts[state & 7];
}

std::string_view HotKeyKeyName(int code) {
  if (code < 0 || code > 255) return {};
  return KeyNames()[static_cast<size_t>(code)];
}

int HotKeyKeyCode(std::string_view name) {
  // Many table entries are empty, so without this check an empty name would match code 0.
  if (name.empty()) return 0;
  const auto& names = KeyNames();
  for (size_t code = 0; code < names.size(); ++code) {
    if (names[code] == name) return static_cast<int>(code);
  }
  return 0;
}

// "Ctrl+Alt+A" becomes "Ctrl+Alt,65". An unknown key name leaves "Ctrl+Alt,".
std::string HotKeyToStored(std::string_view display) {
  const DisplayParts parts = SplitDisplay(display);
  std::string out(parts.modifiers);
  if (parts.has_modifiers) out += ',';
  const int code = HotKeyKeyCode(parts.key_name);
  if (code != 0) out += std::to_string(code);
  return out;
}

std::string HotKeyToDisplay(std::string_view stored) {
  std::string out;
  std::string_view code_part = stored;
  // "Ctrl+Alt,65" gives "Ctrl+Alt+" and then "A". ParseCode's -1 for a bad code turns into the
  // empty name.
  const size_t comma = stored.rfind(',');
  if (comma != std::string_view::npos) {
    out.assign(stored.substr(0, comma));
    out += '+';
    code_part = stored.substr(comma + 1);
  }
  out += HotKeyKeyName(ParseCode(code_part));
  return out;
}

// Code 36 with state 3 shows "Ctrl+Shift+Home". Modifier keys have no name, so holding only Ctrl
// shows "Ctrl+".
std::string CaptureKeyDownText(int code, int modifier_state) {
  const std::string_view modifiers = HotKeyModifierText(modifier_state);
  std::string out(modifiers);
  if (!modifiers.empty()) out += '+';
  out += HotKeyKeyName(code);
  return out;
}

std::string CaptureKeyUpText(std::string_view text) {
  // Clears a text that has only modifiers or is empty, and keeps a complete combination.
  if (SplitDisplay(text).key_name.empty()) return std::string();
  return std::string(text);
}

}  // namespace vantro

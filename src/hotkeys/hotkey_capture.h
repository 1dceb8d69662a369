// The display form of a hotkey (Ctrl+Alt+A), how a capture box of the settings center builds it
// from key presses, and the conversions between it and the stored form (Ctrl+Alt,65).
//
// Display text: the modifier text, "+", the key name; without modifiers the key name alone.
// Stored text: the modifier text, ",", the decimal key code; without modifiers the code alone.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace vantro {

// The modifier state that key events deliver: a sum of these.
inline constexpr int kStateShift = 1;
inline constexpr int kStateCtrl = 2;
inline constexpr int kStateAlt = 4;

// The modifier state of the three keys.
int HotKeyModifierState(bool shift, bool ctrl, bool alt);

// "", "Shift", "Ctrl", "Ctrl+Shift", "Alt", "Alt+Shift", "Ctrl+Alt", "Ctrl+Alt+Shift" for the
// states 0 to 7; only the low three bits of `state` count.
std::string_view HotKeyModifierText(int state);

// The name of a virtual-key code ("Home", "A", "NUM 7", "F12", ","), or the empty text for a code
// without a name (Tab, Shift, Ctrl, Alt, the Windows keys, anything beyond the table).
std::string_view HotKeyKeyName(int code);

// The code of a key name, compared exactly (letter case counts), or 0 when no key has that name.
int HotKeyKeyCode(std::string_view name);

// Display text -> stored text. Splits at the last "+", except that a text ending with "+NUM +"
// (or the text "NUM +" alone) ends with the keypad plus key's name: the part before the split
// is the modifier part, which is kept as it is and followed by ","; the part after it is the key
// name. A key name without a code leaves the modifier part and "," alone (or the empty text).
std::string HotKeyToStored(std::string_view display);

// Stored text -> display text. Splits at the last ",": the part before it is the modifier part,
// kept as it is and followed by "+"; the part after it is the key code in decimal. An empty or
// non-numeric code, or one without a name, leaves the modifier part and "+" (or the empty text).
std::string HotKeyToDisplay(std::string_view stored);

// What a capture box shows after a key-down: the modifier text, "+" and the key's name, or the
// name alone without modifiers. It replaces the whole text, also for a held key's repeats.
std::string CaptureKeyDownText(int code, int modifier_state);

// What a capture box shows after a key-up: the empty text when `text` holds no key name after
// its modifier part, split as HotKeyToStored splits it (only modifiers were held, or the key
// had no name: "Ctrl+"), otherwise `text` unchanged ("Ctrl+NUM +" stays).
std::string CaptureKeyUpText(std::string_view text);

// A capture box's text, driven by its key events.
class HotKeyCapture {
 public:
  HotKeyCapture() = default;
  explicit HotKeyCapture(std::string text) : text_(std::move(text)), settled_(text_) {}

  void KeyDown(int code, int modifier_state) { text_ = CaptureKeyDownText(code, modifier_state); }
  void KeyUp() {
    text_ = CaptureKeyUpText(text_);
    settled_ = text_;
  }
  // The focus went elsewhere while keys were held (Shift+Tab moves back): modifiers alone are
  // not a hotkey, so the box shows again what it showed before they went down.
  void FocusLost() {
    if (CaptureKeyUpText(text_) != text_) text_ = settled_;
  }

  const std::string& text() const { return text_; }
  void set_text(std::string text) {
    text_ = std::move(text);
    settled_ = text_;
  }

 private:
  std::string text_;
  std::string settled_;  // the text once every key was released
};

}  // namespace vantro

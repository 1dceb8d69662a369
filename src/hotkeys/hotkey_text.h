// Reading the stored form of a hotkey (Ctrl+Alt,65; or the key code alone: 36) into what
// RegisterHotKey takes: the modifier flags and the virtual-key code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantro {

// The modifier flags of RegisterHotKey.
inline constexpr uint32_t kModAlt = 1;
inline constexpr uint32_t kModControl = 2;
inline constexpr uint32_t kModShift = 4;

struct HotKeyParts {
  std::string modifiers;  // the text before the first ",", or empty
  int32_t key_code = 0;   // 0 gives no working hotkey
};

// Splits at the first ",": the modifier text before it, the key code after it. Without a ","
// there is no modifier text and the key code is the number the text starts with. A number is
// read after blanks, with an optional sign and fraction, rounded to the nearest whole number
// (a half to the even one); no number, or one beyond 32 bits, gives 0.
HotKeyParts SplitHotKeyText(std::string_view text);

// The flags of one of the seven modifier texts, compared exactly ("Shift+Alt" is understood as
// well as "Alt+Shift"); any other text, the empty one included, gives 0.
uint32_t HotKeyModifierFlags(std::string_view modifiers);

}  // namespace vantro

// Reading the stored form of a hotkey (Ctrl+Alt,65; or the key code alone: 36) into what
// RegisterHotKey takes: the modifier flags and the virtual-key code. This one reader decides
// for every stored hotkey, those of the settings file and of the folder records alike, whether
// it is a hotkey at all and which one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantro {

// The modifier flags of RegisterHotKey.
inline constexpr uint32_t kModAlt = 1;
inline constexpr uint32_t kModControl = 2;
inline constexpr uint32_t kModShift = 4;

struct StoredHotKey {
  uint32_t modifiers = 0;  // a sum of the flags above
  int key_code = 0;        // a key of the key-name table (hotkey_capture.h)
  bool operator==(const StoredHotKey&) const = default;
};

// The hotkey a stored text names, when the text is written as the program writes it: one of the
// seven modifier texts ("Shift+Alt" is understood as well as "Alt+Shift"), ",", and the key code;
// or the key code alone. The code is plain decimal, without blanks, sign, fraction or leading
// zero, of a key that has a name. Anything else names no hotkey and registers nothing: an
// unknown modifier text ("ctrl,27" must not become a bare Esc), a second "," ("27,27,65"),
// "27 27 27". A broken or foreign file must not take Esc, Enter or letters from every program.
std::optional<StoredHotKey> ParseStoredHotKey(std::string_view text);

}  // namespace vantro

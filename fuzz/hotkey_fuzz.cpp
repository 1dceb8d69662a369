// The hotkey texts: what a capture box keeps survives display -> stored -> display, and the
// conversions and the stored-form reader take any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "hotkeys/hotkey_capture.h"
#include "hotkeys/hotkey_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 2) {
    const int state = data[0] & 7;
    const int code = data[1];
    const std::string text = vantro::CaptureKeyDownText(code, state);
    if (text.empty() || text.back() != '+') {
      const std::string stored = vantro::HotKeyToStored(text);
      FUZZ_CHECK(vantro::HotKeyToDisplay(stored) == text);
      // The stored form names the same key and modifiers for RegisterHotKey.
      if (!text.empty() && state != 0) {
        const vantro::HotKeyParts parts = vantro::SplitHotKeyText(stored);
        FUZZ_CHECK(parts.key_code == code);
        FUZZ_CHECK(parts.modifiers == vantro::HotKeyModifierText(state));
      }
    }
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)vantro::HotKeyToStored(bytes);
  (void)vantro::HotKeyToDisplay(bytes);
  (void)vantro::HotKeyKeyCode(bytes);
  const vantro::HotKeyParts parts = vantro::SplitHotKeyText(bytes);
  (void)vantro::HotKeyModifierFlags(parts.modifiers);
  (void)vantro::CaptureKeyUpText(bytes);
  return 0;
}

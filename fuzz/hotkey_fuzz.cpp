// The hotkey texts: what a capture box keeps survives display -> stored -> display and is
// registered as the key and modifiers it shows. Any stored text the reader takes as a hotkey
// (from the bytes, or from the bytes saved as if a box held them) is shown as that hotkey, kept
// by a key-up and saved back unchanged: what the pages show, check and store is what the drop
// window registers, and what it does not register the reader refuses for both.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "hotkeys/hotkey_capture.h"
#include "hotkeys/hotkey_text.h"

namespace {

uint32_t FlagsOfState(int state) {
  return ((state & vantro::kStateShift) ? vantro::kModShift : 0) |
         ((state & vantro::kStateCtrl) ? vantro::kModControl : 0) |
         ((state & vantro::kStateAlt) ? vantro::kModAlt : 0);
}

int StateOfFlags(uint32_t flags) {
  return ((flags & vantro::kModShift) ? vantro::kStateShift : 0) |
         ((flags & vantro::kModControl) ? vantro::kStateCtrl : 0) |
         ((flags & vantro::kModAlt) ? vantro::kStateAlt : 0);
}

void CheckStored(std::string_view stored) {
  const std::optional<vantro::StoredHotKey> key = vantro::ParseStoredHotKey(stored);
  if (!key) return;
  const std::string display = vantro::HotKeyToDisplay(stored);
  FUZZ_CHECK(vantro::HotKeyToStored(display) == stored);
  FUZZ_CHECK(vantro::CaptureKeyUpText(display) == display);
  // The same hotkey pressed in a box shows the same (but for "Shift+Alt", written by hand) and
  // is registered the same.
  const std::string typed = vantro::CaptureKeyDownText(key->key_code, StateOfFlags(key->modifiers));
  FUZZ_CHECK(typed == display || stored.starts_with("Shift+Alt,"));
  FUZZ_CHECK(vantro::ParseStoredHotKey(vantro::HotKeyToStored(typed)) == key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 2) {
    const int state = data[0] & 7;
    const int code = data[1];
    vantro::HotKeyCapture box;
    box.KeyDown(code, state);
    box.KeyUp();
    const std::string& text = box.text();
    const std::string stored = vantro::HotKeyToStored(text);
    FUZZ_CHECK(vantro::HotKeyToDisplay(stored) == text);
    const std::optional<vantro::StoredHotKey> key = vantro::ParseStoredHotKey(stored);
    FUZZ_CHECK(key.has_value() == !text.empty());
    if (key) FUZZ_CHECK(*key == (vantro::StoredHotKey{FlagsOfState(state), code}));
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)vantro::HotKeyKeyCode(bytes);
  (void)vantro::CaptureKeyUpText(bytes);
  CheckStored(bytes);
  CheckStored(vantro::HotKeyToStored(bytes));
  return 0;
}

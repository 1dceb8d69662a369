#include "hotkeys/hotkey_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vantro {
namespace {

TEST(HotKeyTextTest, SplitsAndLooksUpModifiers) {
  struct Case {
    const char* text;
    const char* modifiers;
    int32_t key_code;
    uint32_t flags;
  };
  const Case kCases[] = {
      {"Ctrl+Alt,67", "Ctrl+Alt", 67, 3},
      {"Alt+Shift,65", "Alt+Shift", 65, 5},
      {"Shift+Alt,65", "Shift+Alt", 65, 5},
      {"ctrl,65", "ctrl", 65, 0},  // letter case counts: the key alone
      {"120", "", 120, 0},
      {"", "", 0, 0},
      {"Ctrl,", "Ctrl", 0, 2},
      {"Alt,36", "Alt", 36, 1},
      {"Ctrl,188", "Ctrl", 188, 2},
      {"Shift,116", "Shift", 116, 4},
      {"Ctrl+Shift,90", "Ctrl+Shift", 90, 6},
      {"Ctrl+Alt+Shift,222", "Ctrl+Alt+Shift", 222, 7},
      {"Alt+Ctrl,65", "Alt+Ctrl", 65, 0},  // not one of the seven texts
      {" Ctrl,65", " Ctrl", 65, 0},
      {"Ctrl, 65 ", "Ctrl", 65, 2},
      {"Ctrl,x", "Ctrl", 0, 2},
      {"Ctrl,65,66", "Ctrl", 65, 2},  // only the first "," splits
      {"36abc", "", 36, 0},
      {"F9", "", 0, 0},
      {"  -7", "", -7, 0},
      {"12.5", "", 12, 0},  // a half goes to the even neighbour
      {"13.5", "", 14, 0},
      {"65.6", "", 66, 0},
      {".", "", 0, 0},
      {"2147483647", "", 2147483647, 0},
      {"2147483648", "", 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    const HotKeyParts parts = SplitHotKeyText(c.text);
    EXPECT_EQ(parts.modifiers, c.modifiers);
    EXPECT_EQ(parts.key_code, c.key_code);
    EXPECT_EQ(HotKeyModifierFlags(parts.modifiers), c.flags);
  }
}

}  // namespace
}  // namespace vantro

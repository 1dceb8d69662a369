#include "hotkeys/hotkey_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace vantro {

void PrintTo(const StoredHotKey& key, std::ostream* os) {
  *os << "{modifiers " << key.modifiers << ", key " << key.key_code << "}";
}

namespace {

// What the one reader of stored hotkey text makes of it: only what the program writes is a
// hotkey; everything else registers nothing.
TEST(HotKeyTextTest, OnlyTheStoredFormNamesAHotKey) {
  constexpr uint32_t kCtrlAlt = kModControl | kModAlt;
  struct Case {
    const char* text;
    std::optional<StoredHotKey> key;
  };
  const Case kCases[] = {
      {"Ctrl+Alt,67", StoredHotKey{kCtrlAlt, 67}},
      {"Alt+Shift,65", StoredHotKey{kModAlt | kModShift, 65}},
      {"Shift+Alt,65", StoredHotKey{kModAlt | kModShift, 65}},  // written by hand, understood
      {"Ctrl+Alt+Shift,222", StoredHotKey{kCtrlAlt | kModShift, 222}},
      {"Ctrl+Shift,90", StoredHotKey{kModControl | kModShift, 90}},
      {"Alt,36", StoredHotKey{kModAlt, 36}},
      {"Shift,116", StoredHotKey{kModShift, 116}},
      {"Ctrl,188", StoredHotKey{kModControl, 188}},
      {"Ctrl,107", StoredHotKey{kModControl, 107}},  // the keypad plus key
      {"107", StoredHotKey{0, 107}},
      {"120", StoredHotKey{0, 120}},
      {"27", StoredHotKey{0, 27}},
      // Two "," : the key is not the one after the last of them, nor the one after the first.
      {"27,27,65", std::nullopt},
      {"Ctrl,65,66", std::nullopt},
      {",65", std::nullopt},
      // Modifier texts that are none of the seven are not taken for "no modifier".
      {"ctrl,27", std::nullopt},
      {"ctrl,65", std::nullopt},
      {"Alt+Ctrl,65", std::nullopt},
      {" Ctrl,65", std::nullopt},
      {"Win,65", std::nullopt},
      // Key codes the program does not write.
      {"", std::nullopt},
      {"Ctrl,", std::nullopt},
      {"Ctrl+Alt,", std::nullopt},
      {"Ctrl, 65 ", std::nullopt},
      {"Ctrl+Alt,49 ", std::nullopt},
      {"Ctrl+Alt,049", std::nullopt},
      {"Ctrl+Alt,0", std::nullopt},
      {"Ctrl+Alt,300", std::nullopt},
      {"Ctrl+Alt,9", std::nullopt},  // Tab has no name
      {"Ctrl,x", std::nullopt},
      {"27 27 27 27 27", std::nullopt},
      {" 13 13 13", std::nullopt},
      {"36abc", std::nullopt},
      {"F9", std::nullopt},
      {"-7", std::nullopt},
      {"+49", std::nullopt},
      {"49.0", std::nullopt},
      {"65.6", std::nullopt},
      {"4294967361", std::nullopt},  // 65 beyond 32 bits
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ParseStoredHotKey(c.text), c.key) << "text \"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace vantro

/*
 * Checks the hotkey capture box and the conversions between display text such as "Ctrl+Alt+A" and
 * stored text such as "Ctrl+Alt,65", which is modifiers, a comma and the decimal key code. The
 * first test runs a table through HotKeyToDisplay and HotKeyToStored, each case in one or both
 * directions. The second presses every code under all eight modifier states in a fresh box. It
 * checks that each kept text round-trips, fits 20 bytes and GBK, and parses back to the same key.
 * The third replays down and up sequences and checks the box's text after each event.
 */
#include "hotkeys/hotkey_capture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/encoding.h"
#include "hotkeys/hotkey_text.h"

namespace vantro {
namespace {

TEST(HotKeyCaptureTest, ConvertsBetweenDisplayAndStoredText) {
  // kToDisplayOnly marks stored texts that do not come back the same way, such as codes without a
  // name. kToStoredOnly marks display texts whose stored form does not show back as the same
  // display, such as wrong case or unknown key names.
  enum Way { kBoth, kToDisplayOnly, kToStoredOnly };
  struct Case {
    const char* display;
    const char* stored;
    Way way;
  };
  const Case kCases[] = {
      {"Ctrl+,", "Ctrl,188", kBoth},  // each split takes the last separator
      {"NUM 7", "103", kBoth},
      {"7", "55", kBoth},
      {"F1", "112", kBoth},
      {"F10", "121", kBoth},
      {"F11", "122", kBoth},
      {"F12", "123", kBoth},
      {"Home", "36", kBoth},
      {"Alt+Shift+Z", "Alt+Shift,90", kBoth},
      {"Ctrl+Alt+A", "Ctrl+Alt,65", kBoth},
      {"Shift+F5", "Shift,116", kBoth},
      {"Ctrl+NUM 3", "Ctrl,99", kBoth},
      {"Ctrl+Alt+Shift+'", "Ctrl+Alt+Shift,222", kBoth},
      {"Ctrl+\\", "Ctrl,220", kBoth},
      {"←", "37", kBoth},
      {"", "", kBoth},
      {"", "300", kToDisplayOnly},  // a code without a name
      {"Ctrl+", "Ctrl,300", kToDisplayOnly},
      {"Ctrl+", "Ctrl,", kBoth},  // a missing key code is no error
      {"Ctrl+", "Ctrl,x", kToDisplayOnly},
      {"", "-36", kToDisplayOnly},
      {"Alt+Ctrl+A", "Alt+Ctrl,65", kBoth},  // an unknown modifier part is kept as it is
      {"Ctrl+NUM +", "Ctrl,107", kBoth},     // the key name that ends with "+"
      {"NUM +", "107", kBoth},
      {"Alt+Shift+NUM +", "Alt+Shift,107", kBoth},
      {"XNUM +", "XNUM ,", kToStoredOnly},  // the name stands after a "+" or alone
      {"a", "", kToStoredOnly},             // names are compared exactly
      {"Ctrl+f1", "Ctrl,", kToStoredOnly},
      {"Ctrl+Tab", "Ctrl,", kToStoredOnly},
  };
  // Unless a case is store-only, the stored text must show as the display text. Unless it is
  // display-only, the display text must store as the stored text.
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("display \"") + c.display + "\", stored \"" + c.stored + "\"");
    if (c.way != kToStoredOnly) {
      EXPECT_EQ(HotKeyToDisplay(c.stored), c.display);
    }
    if (c.way != kToDisplayOnly) {
      EXPECT_EQ(HotKeyToStored(c.display), c.stored);
    }
  }
}

// Every text a capture box keeps once all keys are released converts to stored text that fits
// the 20-byte hotkey field and the settings file, and back to itself; the hotkey reader
// understands the stored text as the same key and modifiers.
TEST(HotKeyCaptureTest, EveryKeptTextSurvivesTheRoundTrip) {
  int kept = 0;
  // state is a bit set of kStateShift, kStateCtrl and kStateAlt, so 0..7 covers every combination.
  // Each code gets a fresh box pressed and released once. An empty text must mean the code has no
  // key name.
  for (int state = 0; state < 8; ++state) {
    for (int code = 0; code < 256; ++code) {
      HotKeyCapture box;
      box.KeyDown(code, state);
      box.KeyUp();
      const std::string& text = box.text();
      if (text.empty()) {
        EXPECT_TRUE(HotKeyKeyName(code).empty()) << code;
        continue;
      }
      ++kept;
      SCOPED_TRACE("state " + std::to_string(state) + ", code " + std::to_string(code));
      const std::string stored = HotKeyToStored(text);
      EXPECT_EQ(HotKeyToDisplay(stored), text);
      // The stored form must fit the 20-byte hotkey field.
      EXPECT_LE(stored.size(), 20u);
      EXPECT_TRUE(FitsGbk(text));
      const std::optional<StoredHotKey> key = ParseStoredHotKey(stored);
      ASSERT_TRUE(key.has_value());
      // The parsed modifiers must match the state bits mapped one to one onto kModShift,
      // kModControl and kModAlt.
      EXPECT_EQ(key->key_code, code);
      EXPECT_EQ(key->modifiers, ((state & kStateShift) ? kModShift : 0) |
                                    ((state & kStateCtrl) ? kModControl : 0) |
                                    ((state & kStateAlt) ? kModAlt : 0));
    }
  }
  // 16 named keys, 10 digits, 26 letters, 10 keypad digits, 5 keypad signs, 12 function keys,
  // 2 locks and 11 punctuation keys, under each of the 8 modifier states.
  EXPECT_EQ(kept, 92 * 8);
}

// Each event is a press or release with the Shift, Ctrl and Alt flags at that moment, and the text
// the box must show after it. KeyUp takes no code, so codes on release events are only
// descriptive. Codes are Windows virtual keys: 16 Shift, 17 Ctrl, 18 Alt, 91 the left Windows key.
// text_before is the box's starting text. The cases show that a complete combination stays after
// release, a lone modifier released clears the box, and a new modifier replaces a kept hotkey.
TEST(HotKeyCaptureTest, KeySequencesInACaptureBox) {
  struct Event {
    bool down;
    int code;
    bool shift, ctrl, alt;
    const char* text_after;
  };
  struct Case {
    const char* name;
    const char* text_before;
    std::vector<Event> events;
  };
  const Case kCases[] = {
      {"Ctrl, A, release both",
       "",
       {{true, 17, false, true, false, "Ctrl+"},
        {true, 65, false, true, false, "Ctrl+A"},
        {false, 65, false, true, false, "Ctrl+A"},
        {false, 17, false, false, false, "Ctrl+A"}}},
      {"Ctrl alone",
       "Home",
       {{true, 17, false, true, false, "Ctrl+"}, {false, 17, false, false, false, ""}}},
      {"Windows key alone",
       "Ctrl+A",
       {{true, 91, false, false, false, ""}, {false, 91, false, false, false, ""}}},
      {"a held key repeats",
       "",
       {{true, 16, true, false, false, "Shift+"},
        {true, 116, true, false, false, "Shift+F5"},
        {true, 116, true, false, false, "Shift+F5"},
        {true, 116, true, false, false, "Shift+F5"},
        {false, 116, true, false, false, "Shift+F5"},
        {false, 16, false, false, false, "Shift+F5"}}},
      {"Shift, Alt, Z",
       "",
       {{true, 16, true, false, false, "Shift+"},
        {true, 18, true, false, true, "Alt+Shift+"},
        {true, 90, true, false, true, "Alt+Shift+Z"},
        {false, 90, true, false, true, "Alt+Shift+Z"}}},
      {"all three modifiers and the apostrophe",
       "",
       {{true, 222, true, true, true, "Ctrl+Alt+Shift+'"},
        {false, 222, true, true, true, "Ctrl+Alt+Shift+'"}}},
      {"keypad plus alone",
       "F1",
       {{true, 107, false, false, false, "NUM +"}, {false, 107, false, false, false, "NUM +"}}},
      {"keypad plus with Ctrl",
       "",
       {{true, 17, false, true, false, "Ctrl+"},
        {true, 107, false, true, false, "Ctrl+NUM +"},
        {false, 107, false, true, false, "Ctrl+NUM +"},
        {false, 17, false, false, false, "Ctrl+NUM +"}}},
      {"a key-up reaching a box that shows a stored keypad plus",
       "Ctrl+NUM +",
       {{false, 9, false, false, false, "Ctrl+NUM +"}}},
      {"a modifier pressed after a kept hotkey replaces it",
       "Ctrl+A",
       {{true, 18, false, false, true, "Alt+"}, {false, 18, false, false, false, ""}}},
      {"keypad digit and comma",
       "",
       {{true, 103, false, false, false, "NUM 7"},
        {true, 188, false, true, false, "Ctrl+,"},
        {false, 188, false, true, false, "Ctrl+,"}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Events run in order on one box, and the text is checked after each; the event number in the
    // failure note counts from 1.
    HotKeyCapture box(c.text_before);
    for (size_t i = 0; i < c.events.size(); ++i) {
      const Event& e = c.events[i];
      if (e.down) {
        box.KeyDown(e.code, HotKeyModifierState(e.shift, e.ctrl, e.alt));
      } else {
        box.KeyUp();
      }
      EXPECT_EQ(box.text(), e.text_after) << "after event " << i + 1;
    }
  }
}

}  // namespace
}  // namespace vantro

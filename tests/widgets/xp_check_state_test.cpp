// The XP-look check box without a window: sequences of input against the value, the cell the
// box shows, the hover watch and the events raised in order; and its picture strips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "widgets/xp_check_looks.h"
#include "widgets/xp_check_state.h"

namespace vantro {
namespace {

// Each operation names one call that Apply makes on the box; only kSetValue and the three key
// operations read the step's argument.
enum Op {
  kSetValue,
  kEnable,
  kDisable,
  kMove,
  kDown,
  kUp,
  kClick,
  kKeyDown,
  kChar,
  kKeyUp,
  kFocus,
  kBlur,
  kTickIn,
  kTickOut
};
// One input step; arg is the value for kSetValue or the key or character code for kKeyDown, kChar
// and kKeyUp, and is left at 0 otherwise.
struct Step {
  Op op;
  int arg = 0;
};

// Maps each raised event to the word used in a case's expected events string, so a whole run can
// be compared as one string.
const char* EventName(CheckEvent e) {
  switch (e) {
    case CheckEvent::kClick:
      return "Click";
    case CheckEvent::kKeyDown:
      return "KeyDown";
    case CheckEvent::kKeyPress:
      return "KeyPress";
    case CheckEvent::kKeyUp:
      return "KeyUp";
    case CheckEvent::kMouseOut:
      return "MouseOut";
    case CheckEvent::kMouseDown:
      return "MouseDown";
    case CheckEvent::kMouseMove:
      return "MouseMove";
    case CheckEvent::kMouseUp:
      return "MouseUp";
  }
  // Reached only for a value outside the listed enumerators; "?" then makes the string comparison
  // fail visibly.
  return "?";
}

// Turns a step into exactly one call on the box, so a case's step list is the full input sequence
// the box sees.
void Apply(XpCheckState& box, const Step& s) {
  switch (s.op) {
    case kSetValue:
      box.SetValue(s.arg);
      break;
    case kEnable:
      box.SetEnabled(true);
      break;
    case kDisable:
      box.SetEnabled(false);
      break;
    case kMove:
      // Mouse moves carry button 0 and shift 0; every mouse step lands at (5, 5), so position
      // never decides a case.
      box.MouseMove(0, 0, 5, 5);
      break;
    case kDown:
      // Press and release use button 1, the same code the typed space reports for its own press.
      box.MouseDown(1, 0, 5, 5);
      break;
    case kUp:
      box.MouseUp(1, 0, 5, 5);
      break;
    case kClick:
      box.Click();
      break;
    case kKeyDown:
      box.KeyDown(s.arg, 0);
      break;
    case kChar:
      box.Char(s.arg);
      break;
    case kKeyUp:
      box.KeyUp(s.arg, 0);
      break;
    case kFocus:
      box.GotFocus();
      break;
    case kBlur:
      box.LostFocus();
      break;
    case kTickIn:
      // One hover-watch tick with the pointer found inside (true) or outside (false) the box.
      box.HoverTick(true);
      break;
    case kTickOut:
      box.HoverTick(false);
      break;
  }
}

// Space is the only key the cases expect to press or toggle the box; other keys raise KeyDown
// alone.
constexpr int kSpace = 32;

// One scripted run: the steps, then the state and event trace expected once all have been applied
// to a new box.
struct Case {
  const char* name;
  std::vector<Step> steps;
  // Lets a case check that the value set inside the Click handler survives after the box raises
  // Click.
  bool handler_unchecks;  // the Click handler sets the value to 0
  int value;
  // Cell index in the picture strip, value * 4 + state, with state 0 normal, 1 hot, 2 pressed, 3
  // disabled; for example, a checked, hovered box shows 1 * 4 + 1 = 5.
  int cell;
  // Whether the hover watch is running at the end of the case.
  bool watching;
  // Event names joined by single spaces in the order raised, or empty when the steps raise
  // nothing.
  const char* events;
};

TEST(XpCheckStateTest, EventSequences) {
  const std::vector<Case> cases = {
      {"new box", {}, false, 0, 0, false, ""},
      {"click checks", {{kClick}}, false, 1, 4, false, "Click"},
      {"click unchecks", {{kSetValue, 1}, {kClick}}, false, 0, 0, false, "Click"},
      {"mixed, click unchecks", {{kSetValue, 2}, {kClick}}, false, 0, 0, false, "Click"},
      {"mixed, second click checks",
       {{kSetValue, 2}, {kClick}, {kClick}},
       false,
       1,
       4,
       false,
       "Click Click"},
      {"handler's value stays", {{kClick}}, true, 0, 0, false, "Click"},
      {"handler's value stays on mixed", {{kSetValue, 2}, {kClick}}, true, 0, 0, false, "Click"},
      {"value by program raises nothing", {{kSetValue, 1}}, false, 1, 4, false, ""},
      {"mixed by program", {{kSetValue, 2}}, false, 2, 8, false, ""},
      {"value outside 0-2 keeps picture, click keeps value",
       {{kSetValue, 1}, {kSetValue, 7}, {kClick}},
       false,
       7,
       4,
       false,
       "Click"},
      {"hover once per entry",
       {{kMove}, {kMove}, {kTickIn}, {kMove}},
       false,
       0,
       1,
       true,
       "MouseMove"},
      {"hover on checked", {{kSetValue, 1}, {kMove}}, false, 1, 5, true, "MouseMove"},
      {"hover on mixed", {{kSetValue, 2}, {kMove}}, false, 2, 9, true, "MouseMove"},
      {"leaving restores normal, watch stops",
       {{kMove}, {kTickIn}, {kTickOut}},
       false,
       0,
       0,
       false,
       "MouseMove MouseOut"},
      {"press shows pressed cell", {{kMove}, {kDown}}, false, 0, 2, true, "MouseMove MouseDown"},
      {"mouse click",
       {{kMove}, {kDown}, {kUp}, {kClick}},
       false,
       1,
       4,
       true,
       "MouseMove MouseDown MouseUp Click"},
      {"pressed cell kept while dragged out",
       {{kMove}, {kDown}, {kTickOut}, {kMove}},
       false,
       0,
       2,
       true,
       "MouseMove MouseDown"},
      {"release outside, next tick restores",
       {{kMove}, {kDown}, {kTickOut}, {kUp}, {kTickOut}},
       false,
       0,
       0,
       false,
       "MouseMove MouseDown MouseUp MouseOut"},
      {"press takes the focus, released outside, next tick restores",
       {{kMove}, {kFocus}, {kDown}, {kTickOut}, {kUp}, {kTickOut}},
       false,
       0,
       0,
       false,
       "MouseMove MouseDown MouseUp MouseOut"},
      {"released inside: the tick leaves the box alone",
       {{kMove}, {kFocus}, {kDown}, {kUp}, {kClick}, {kTickIn}},
       false,
       1,
       4,
       true,
       "MouseMove MouseDown MouseUp Click"},
      {"space once",
       {{kKeyDown, kSpace}, {kChar, kSpace}, {kKeyUp, kSpace}},
       false,
       1,
       4,
       false,
       "KeyDown KeyPress MouseDown KeyUp Click"},
      {"space held toggles once, at release",
       {{kKeyDown, kSpace},
        {kChar, kSpace},
        {kKeyDown, kSpace},
        {kChar, kSpace},
        {kKeyDown, kSpace},
        {kChar, kSpace},
        {kKeyUp, kSpace}},
       false,
       1,
       4,
       false,
       "KeyDown KeyPress MouseDown KeyDown KeyPress MouseDown KeyDown KeyPress MouseDown KeyUp "
       "Click"},
      {"space held shows pressed",
       {{kKeyDown, kSpace}, {kChar, kSpace}, {kKeyDown, kSpace}},
       false,
       0,
       2,
       false,
       "KeyDown KeyPress MouseDown KeyDown"},
      {"space with handler unchecking",
       {{kKeyDown, kSpace}, {kChar, kSpace}, {kKeyUp, kSpace}},
       true,
       0,
       0,
       false,
       "KeyDown KeyPress MouseDown KeyUp Click"},
      {"space release clears the press",
       {{kChar, kSpace}, {kKeyUp, kSpace}, {kMove}},
       false,
       1,
       5,
       true,
       "KeyPress MouseDown KeyUp Click MouseMove"},
      {"other keys raise KeyDown only",
       {{kKeyDown, 'A'}, {kChar, 'a'}, {kKeyUp, 'A'}},
       false,
       0,
       0,
       false,
       "KeyDown"},
      {"disabled shows disabled cell", {{kDisable}}, false, 0, 3, false, ""},
      {"disabled checked", {{kSetValue, 1}, {kDisable}}, false, 1, 7, false, ""},
      {"disabled mixed", {{kSetValue, 2}, {kDisable}}, false, 2, 11, false, ""},
      {"value set while disabled", {{kDisable}, {kSetValue, 1}}, false, 1, 7, false, ""},
      {"disabled ignores all input",
       {{kDisable},
        {kMove},
        {kDown},
        {kUp},
        {kClick},
        {kKeyDown, kSpace},
        {kChar, kSpace},
        {kKeyUp, kSpace},
        {kFocus}},
       false,
       0,
       3,
       false,
       ""},
      {"disabling stops the watch", {{kMove}, {kDisable}}, false, 0, 3, false, "MouseMove"},
      {"disabling drops the press",
       {{kMove}, {kDown}, {kDisable}, {kEnable}, {kMove}},
       false,
       0,
       1,
       true,
       "MouseMove MouseDown MouseMove"},
      {"enabled again", {{kSetValue, 1}, {kDisable}, {kEnable}}, false, 1, 4, false, ""},
      {"focus shows hot, no watch", {{kFocus}}, false, 0, 1, false, "MouseMove"},
      {"focus while hovered stops the watch", {{kMove}, {kFocus}}, false, 0, 1, false, "MouseMove"},
      {"focus lost starts the watch",
       {{kFocus}, {kBlur}},
       false,
       0,
       1,
       true,
       "MouseMove MouseMove"},
      {"focus lost, pointer outside",
       {{kFocus}, {kBlur}, {kTickOut}},
       false,
       0,
       0,
       false,
       "MouseMove MouseMove MouseOut"},
      {"value set while hot, then hot again",
       {{kMove}, {kSetValue, 1}, {kMove}},
       false,
       1,
       5,
       true,
       "MouseMove MouseMove"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new box for each case, so no value, press, focus or watch state carries over between
    // cases.
    XpCheckState box;
    std::string events;
    int watch_calls_on = 0, watch_calls_off = 0;
    // The hooks are counted rather than flagged, so a stray extra on or off call also shows up in
    // the check below.
    box.on_watch = [&](bool on) { ++(on ? watch_calls_on : watch_calls_off); };
    box.on_event = [&](const CheckEventArgs& e) {
      if (!events.empty()) events += ' ';
      events += EventName(e.event);
      // Runs inside the Click event; with handler_unchecks the box must keep this 0 rather than
      // apply its own toggle afterwards.
      if (e.event == CheckEvent::kClick && c.handler_unchecks) box.SetValue(0);
    };
    for (const Step& s : c.steps) Apply(box, s);
    EXPECT_EQ(box.value(), c.value);
    EXPECT_EQ(box.cell(), c.cell);
    EXPECT_EQ(box.watching(), c.watching);
    // Hook calls must pair up: the net count is 1 exactly when the watch ends running, 0 when it
    // ends stopped.
    EXPECT_EQ(watch_calls_on - watch_calls_off, c.watching ? 1 : 0) << "hook follows the state";
    EXPECT_EQ(events, c.events);
  }
}

TEST(XpCheckStateTest, EventArgumentsPassOn) {
  XpCheckState box;
  std::vector<CheckEventArgs> seen;
  box.on_event = [&](const CheckEventArgs& e) { seen.push_back(e); };
  box.MouseMove(0, 2, 3.5f, 4.5f);
  box.KeyDown(kSpace, 1);
  box.Char(kSpace);
  // MouseMove, KeyDown and KeyPress, plus the MouseDown the typed space raises after its KeyPress.
  ASSERT_EQ(seen.size(), 4u);
  // The move's second argument arrives as shift, its last two as x and y.
  EXPECT_EQ(seen[0].shift, 2);
  EXPECT_EQ(seen[0].x, 3.5f);
  EXPECT_EQ(seen[0].y, 4.5f);
  EXPECT_EQ(seen[1].code, kSpace);
  EXPECT_EQ(seen[1].shift, 1);
  // KeyPress carries the typed character as its code.
  EXPECT_EQ(seen[2].event, CheckEvent::kKeyPress);
  EXPECT_EQ(seen[2].code, kSpace);
  // The typed space acts as a left-button press at 0, 0.
  EXPECT_EQ(seen[3].event, CheckEvent::kMouseDown);
  EXPECT_EQ(seen[3].code, 1);
  EXPECT_EQ(seen[3].x, 0.0f);
}

TEST(XpCheckStateTest, LookOutsideTheFourteenIsRefused) {
  XpCheckState box;
  box.SetValue(kChecked);
  int redraws = 0;
  box.on_cell = [&] { ++redraws; };
  // Look 7 is accepted; a new look counts as one redraw through on_cell.
  EXPECT_TRUE(box.SetLook(7));
  EXPECT_EQ(redraws, 1) << "a new look redraws";
  EXPECT_EQ(box.value(), kChecked);
  // Changing the look keeps the value and the shown cell: checked and normal is still cell 4.
  EXPECT_EQ(box.cell(), 4);
  // Each refused index, below 0 or at 14 and above, leaves the look at 7 and triggers no redraw.
  for (int bad : {-1, 14, 100}) {
    EXPECT_FALSE(box.SetLook(bad)) << bad;
    EXPECT_EQ(box.look(), 7);
  }
  EXPECT_EQ(redraws, 1);
  EXPECT_TRUE(box.SetLook(0));
  EXPECT_TRUE(box.SetLook(13));
  EXPECT_EQ(CheckLook(14), nullptr);
  EXPECT_EQ(CheckLook(-1), nullptr);
  // An out-of-range look or a cell size of 0 both give an empty strip.
  EXPECT_TRUE(DrawCheckStrip(14, 13).empty());
  EXPECT_TRUE(DrawCheckStrip(3, 0).empty());
}

// Packs a colour as opaque 0xAARRGGBB; r 0x12, g 0x34, b 0x56 give 0xFF123456.
uint32_t Rgb32(Rgb c) {
  return 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
}
// Brightness weighted 3:6:1 for red, green and blue; white gives (765 + 1530 + 255) / 10 = 255,
// black gives 0.
int Luma(uint32_t p) {
  return static_cast<int>(((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10;
}

// Each look's cells at 96 DPI: frame colour on the edge, the box's own colour in an empty box,
// the tick in checked cells, the square in mixed cells, paler disabled cells.
TEST(XpCheckLooksTest, CellsFollowTheColourTable) {
  for (int look = 0; look < kCheckLookCount; ++look) {
    SCOPED_TRACE(look);
    const CheckLookColors& colors = *CheckLook(look);
    const PictureStrip strip = DrawCheckStrip(look, 13);
    // Twelve cells side by side, each 13 pixels wide: 12 * 13 = 156.
    ASSERT_EQ(strip.width(), 156);
    ASSERT_EQ(strip.cell_height, 13);
    for (int cell = 0; cell < kCheckCellCount; ++cell) {
      SCOPED_TRACE(cell);
      const int x0 = cell * 13;
      // The strip keeps four states per value; cell 9 is state 1 (hot) of value 2 (mixed).
      const int state = cell % 4, value = cell / 4;
      // The left edge at the middle row must be frame colour except in disabled cells, whose frame
      // is paler.
      if (state != kCellDisabled) {
        EXPECT_EQ(strip.At(x0, 6), Rgb32(colors.frame));
      }
      // The tick passes through (5.4, 8.4) in the cell; the box's middle row is empty then.
      const uint32_t tick_spot = strip.At(x0 + 5, 8);
      // The tick is sampled at (5, 8) only for checked cells that are not disabled.
      if (value == kChecked && state != kCellDisabled) {
        EXPECT_EQ(tick_spot, Rgb32(colors.tick));
      }
      if (value == kMixed && state != kCellDisabled) {
        EXPECT_EQ(strip.At(x0 + 6, 6), Rgb32(colors.square));
      }
      // An unchecked box's centre must not carry the tick colour.
      if (value == kUnchecked) {
        EXPECT_NE(strip.At(x0 + 6, 6), Rgb32(colors.tick)) << "an empty box";
      }
    }
    for (int value = 0; value < 3; ++value) {
      // Disabled: the frame is paler than in the normal cell, and differs from it.
      const uint32_t normal = strip.At(CheckCell(value, kCellNormal) * 13, 6);
      const uint32_t disabled = strip.At(CheckCell(value, kCellDisabled) * 13, 6);
      EXPECT_GT(Luma(disabled), Luma(normal)) << value;
      // Hot: the ring just inside the frame differs from the normal cell's box.
      const int ring = colors.second_frame ? 2 : 1;
      EXPECT_NE(strip.At(CheckCell(value, kCellHot) * 13 + ring, 6),
                strip.At(CheckCell(value, kCellNormal) * 13 + ring, 6));
      // Pressed: another box than the normal cell, darker unless the box is black already.
      const uint32_t pressed_box = strip.At(CheckCell(value, kCellPressed) * 13 + 2, 2);
      const uint32_t normal_box = strip.At(CheckCell(value, kCellNormal) * 13 + 2, 2);
      EXPECT_NE(pressed_box, normal_box);
      // A box whose top colour has brightness 128 or less may not get darker when pressed, so only
      // the difference is required then.
      if (Luma(Rgb32(colors.box_top)) > 128) {
        EXPECT_LT(Luma(pressed_box), Luma(normal_box));
      }
    }
  }
}

TEST(XpCheckLooksTest, CellsScaleWithTheDisplay) {
  // At 150 % a 13-pixel cell becomes 20 pixels: 13 * 1.5 = 19.5, drawn as 20.
  const PictureStrip strip = DrawCheckStrip(0, 20);  // 150 %
  ASSERT_EQ(strip.width(), 240);
  // Cell returns one cell's pixels row by row, 20 * 20 = 400; index 12 and −1 fall outside the
  // twelve cells and give nothing.
  EXPECT_EQ(strip.Cell(4).size(), 400u);
  EXPECT_TRUE(strip.Cell(12).empty());
  EXPECT_TRUE(strip.Cell(-1).empty());
  const std::vector<uint32_t> checked = strip.Cell(4);
  // Cell 4 starts at x = 4 * 20 = 80, and its last pixel is at (80 + 19, 19) = (99, 19).
  EXPECT_EQ(checked[0], strip.At(80, 0));
  EXPECT_EQ(checked[19 * 20 + 19], strip.At(99, 19));
  // The frame is two whole pixels wide at this size, the tick crosses the middle.
  EXPECT_EQ(checked[10 * 20 + 0], Rgb32(CheckLook(0)->frame));
  EXPECT_EQ(checked[10 * 20 + 1], Rgb32(CheckLook(0)->frame));
}

}  // namespace
}  // namespace vantro

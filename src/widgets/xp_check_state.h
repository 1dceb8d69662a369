// The behaviour of the XP-look check box, apart from any window: its value, which of the 12
// cells of its picture strip the box shows, the pressed flag, the hover watch and the events it
// raises, in the order it raises them. The window feeds it mouse, keyboard, focus and timer input
// and does what it asks through the three hooks.
#pragma once

#include <functional>

namespace vantro {

// The control's events, in their declared order.
enum class CheckEvent {
  kClick,
  kKeyDown,
  kKeyPress,
  kKeyUp,
  kMouseOut,
  kMouseDown,
  kMouseMove,
  kMouseUp
};

// One raised event with its arguments: KeyDown and KeyUp carry the key code and shift state,
// KeyPress the character, the mouse events the button, shift state and the point as received.
struct CheckEventArgs {
  CheckEvent event = CheckEvent::kClick;
  int code = 0;  // key code, character or mouse button
  int shift = 0;
  float x = 0;
  float y = 0;
};

enum CheckValue { kUnchecked = 0, kChecked = 1, kMixed = 2 };
enum CheckCellState { kCellNormal = 0, kCellHot = 1, kCellPressed = 2, kCellDisabled = 3 };

inline constexpr int kCheckCellCount = 12;
inline constexpr int kCheckLookCount = 14;
// The look a newly made check box has.
inline constexpr int kDefaultCheckLook = 0;
inline constexpr int kSpaceKey = 32;

// The cell of a value in a state: 4 x value + state.
constexpr int CheckCell(int value, int state) {
  return 4 * value + state;
}

class XpCheckState {
 public:
  // The box must show another cell (cell() tells which).
  std::function<void()> on_cell;
  // The 10 ms hover watch must start (true) or stop (false).
  std::function<void(bool)> on_watch;
  // An event is raised. A handler may set the value again.
  std::function<void(const CheckEventArgs&)> on_event;

  int value() const { return value_; }
  int cell() const { return cell_; }
  bool enabled() const { return enabled_; }
  bool pressed() const { return pressed_; }
  bool watching() const { return watching_; }
  int look() const { return look_; }

  // Stores the value and shows its normal (or disabled) cell; raises nothing. A value outside
  // 0 to 2 is stored but leaves the picture as it is.
  void SetValue(int value);
  // Enables or disables the control and refreshes the look. Disabling stops the watch and
  // drops a press in progress.
  void SetEnabled(bool enabled);
  // Takes look 0 to 13 and refreshes the look; any other look is refused (false) and the
  // previous one stays.
  bool SetLook(int look);

  // Input, in the coordinates of the part under the pointer.
  void MouseDown(int button, int shift, float x, float y);
  void MouseMove(int button, int shift, float x, float y);
  void MouseUp(int button, int shift, float x, float y);
  // A click (press and release on the control, or the space key released).
  void Click();
  void KeyDown(int key, int shift);
  void Char(int character);
  void KeyUp(int key, int shift);
  void GotFocus();
  void LostFocus();
  // One tick of the hover watch: is the pointer inside the control (edges included)?
  void HoverTick(bool inside);

 private:
  void ShowCell(int cell);
  void ShowNormal();
  void RefreshLook();
  void Watch(bool on);
  void Raise(CheckEvent event, int code = 0, int shift = 0, float x = 0, float y = 0);

  int value_ = kUnchecked;
  int cell_ = CheckCell(kUnchecked, kCellNormal);
  int hot_cell_ = CheckCell(kUnchecked, kCellHot);  // the hot cell last shown
  int look_ = kDefaultCheckLook;
  bool enabled_ = true;
  bool pressed_ = false;
  bool watching_ = false;
};

}  // namespace vantro

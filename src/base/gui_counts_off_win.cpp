// The program's side of gui_counts_win.h: nothing is counted.
#include "base/gui_counts_win.h"

namespace vantro {

const char* GuiKindName(GuiKind) {
  return "";
}
void CountGuiObject(GuiKind, int) {}
int LiveGuiObjects(GuiKind) {
  return 0;
}
bool GuiCountsKept() {
  return false;
}
void CountTimerSet(HWND, UINT_PTR) {}
void CountTimerKilled(HWND, UINT_PTR) {}
void CountWindowGone(HWND) {}
int LiveTimers(HWND) {
  return 0;
}

}  // namespace vantro

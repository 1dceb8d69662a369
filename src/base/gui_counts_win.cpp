// The counting side of gui_counts_win.h, linked into the test programs only. Everything the
// program counts is made and let go of on its one window thread.
#include "base/gui_counts_win.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <set>
#include <utility>

namespace vantro {
namespace {

// Kernel handles are made on other threads too (the space check's count, the folder watcher).
std::array<std::atomic<int>, kGuiKindCount>& Counts() {
  static std::array<std::atomic<int>, kGuiKindCount> counts{};
  return counts;
}

std::set<std::pair<HWND, UINT_PTR>>& Timers() {
  static std::set<std::pair<HWND, UINT_PTR>> timers;
  return timers;
}

}  // namespace

const char* GuiKindName(GuiKind kind) {
  static constexpr const char* kNames[kGuiKindCount] = {"bitmaps",      "fonts",
                                                        "brushes",      "pens",
                                                        "regions",      "memory DCs",
                                                        "borrowed DCs", "windows",
                                                        "icons",        "image lists",
                                                        "hooks",        "kernel handles",
                                                        "find handles", "change notifications"};
  const int i = static_cast<int>(kind);
  return i >= 0 && i < kGuiKindCount ? kNames[i] : "?";
}

void CountGuiObject(GuiKind kind, int change) {
  const int i = static_cast<int>(kind);
  if (i >= 0 && i < kGuiKindCount) Counts()[static_cast<size_t>(i)] += change;
}

int LiveGuiObjects(GuiKind kind) {
  const int i = static_cast<int>(kind);
  return i >= 0 && i < kGuiKindCount ? Counts()[static_cast<size_t>(i)].load() : 0;
}

bool GuiCountsKept() {
  return true;
}

void CountTimerSet(HWND hwnd, UINT_PTR id) {
  Timers().insert({hwnd, id});
}

void CountTimerKilled(HWND hwnd, UINT_PTR id) {
  Timers().erase({hwnd, id});
}

void CountWindowGone(HWND hwnd) {
  auto& timers = Timers();
  const auto first = timers.lower_bound({hwnd, 0});
  auto last = first;
  while (last != timers.end() && last->first == hwnd) ++last;
  timers.erase(first, last);
}

int LiveTimers(HWND hwnd) {
  const auto& timers = Timers();
  if (hwnd == nullptr) return static_cast<int>(timers.size());
  return static_cast<int>(std::count_if(timers.begin(), timers.end(),
                                        [hwnd](const auto& t) { return t.first == hwnd; }));
}

}  // namespace vantro

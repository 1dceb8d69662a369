// The system's high-contrast mode: while it is on, the program's own painting uses the system's
// colours (window, window text, highlight, highlight text, grey text) instead of its artwork's.
// Painting asks at every paint, so a window that repaints on WM_SYSCOLORCHANGE and
// WM_SETTINGCHANGE (ColorsMayHaveChanged) follows a switch at once.
#pragma once

#include <windows.h>

#include <optional>

namespace vantro {

// Whether high contrast is on (SPI_GETHIGHCONTRAST), or what a test set.
bool HighContrastOn();
// Tests: HighContrastOn() answers `on` until set back to nothing.
void SetHighContrastForTest(std::optional<bool> on);
// `artwork`, or in high contrast the system colour `system_index` (COLOR_...).
COLORREF ContrastColor(COLORREF artwork, int system_index);
// For a window that paints itself: whether `msg` may have switched high contrast or the system
// colours (the window repaints). The answer of HighContrastOn() is kept between such messages
// (painting asks it for every control), and asked of the system afresh after one.
bool ColorsMayHaveChanged(UINT msg);

}  // namespace vantro

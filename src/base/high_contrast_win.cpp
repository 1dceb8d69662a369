/*
 * Tells whether high contrast is on, keeping the system's answer until ColorsMayHaveChanged sees a
 * colour, setting or theme message and drops it. A test answer, while set, takes precedence and
 * leaves that cache alone.
 */
#include "base/high_contrast_win.h"

namespace vantro {
namespace {

std::optional<bool> g_test_answer;
std::optional<bool> g_system_answer;  // kept until the colours may have changed

}  // namespace

bool HighContrastOn() {
  if (g_test_answer) return *g_test_answer;
  if (!g_system_answer) {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    // A failed SystemParametersInfoW call counts as off, and that answer is kept too.
    g_system_answer =
        SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE &&
        (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
  }
  return *g_system_answer;
}

bool ColorsMayHaveChanged(UINT msg) {
  const bool may = msg == WM_SYSCOLORCHANGE || msg == WM_SETTINGCHANGE || msg == WM_THEMECHANGED;
  if (may) g_system_answer.reset();
  return may;
}

void SetHighContrastForTest(std::optional<bool> on) {
  g_test_answer = on;
}

COLORREF ContrastColor(COLORREF artwork, int system_index) {
  return HighContrastOn() ? GetSysColor(system_index) : artwork;
}

}  // namespace vantro

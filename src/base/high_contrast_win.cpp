#include "base/high_contrast_win.h"

namespace vantro {
namespace {

std::optional<bool> g_test_answer;

}  // namespace

bool HighContrastOn() {
  if (g_test_answer) return *g_test_answer;
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

void SetHighContrastForTest(std::optional<bool> on) {
  g_test_answer = on;
}

COLORREF ContrastColor(COLORREF artwork, int system_index) {
  return HighContrastOn() ? GetSysColor(system_index) : artwork;
}

}  // namespace vantro

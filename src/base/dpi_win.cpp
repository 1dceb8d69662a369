/*
 * Answers DPI questions with the newest user32 function the system has, falling back step by step
 * to older calls: GetDpiForWindow, then GetDpiForSystem, then the screen DC's LOGPIXELSY, then
 * kDesignDpi. Most functions are looked up by name once, into a function-local static.
 * MetricForDpi and CreateScaledFont build on these values, and ApplyDpiChange handles
 * WM_DPICHANGED.
 */
#include "base/dpi_win.h"

#include <cwchar>

#include "base/late_bound_win.h"

namespace vantro {
namespace {

// Functions of newer systems, looked up in user32 when first needed.
template <typename F>
F User32Function(const char* name) {
  return LateBound<F>(L"user32.dll", name);
}

using SetContextFn = BOOL(WINAPI*)(HANDLE);
using SetAwareFn = BOOL(WINAPI*)();
using DpiForWindowFn = UINT(WINAPI*)(HWND);
using DpiForSystemFn = UINT(WINAPI*)();
using MetricsForDpiFn = int(WINAPI*)(int, UINT);

// The last resort below GetDpiForSystem: the screen's vertical pixels per inch, or kDesignDpi when
// the device reports none.
int ScreenDpi() {
  const int dpi = GetDeviceCaps(WindowDc(nullptr).get(), LOGPIXELSY);
  return dpi > 0 ? dpi : kDesignDpi;
}

}  // namespace

void EnableDpiAwareness() {
  static const auto set_context = User32Function<SetContextFn>("SetProcessDpiAwarenessContext");
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 and _PER_MONITOR_AWARE.
  if (set_context != nullptr && (set_context(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))) ||
                                 set_context(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3))))) {
    return;
  }
  // Reached when the context call is missing or both contexts are refused; system-wide awareness
  // is the remaining choice.
  if (const auto set_aware = User32Function<SetAwareFn>("SetProcessDPIAware")) set_aware();
}

int SystemDpi() {
  static const auto for_system = User32Function<DpiForSystemFn>("GetDpiForSystem");
  if (for_system != nullptr) {
    // A 0 from the system falls through to the screen DC.
    if (const UINT dpi = for_system(); dpi > 0) return static_cast<int>(dpi);
  }
  return ScreenDpi();
}

int WindowDpi(HWND hwnd) {
  static const auto for_window = User32Function<DpiForWindowFn>("GetDpiForWindow");
  if (for_window != nullptr && hwnd != nullptr) {
    if (const UINT dpi = for_window(hwnd); dpi > 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

int MetricForDpi(int index, int dpi) {
  static const auto for_dpi = User32Function<MetricsForDpiFn>("GetSystemMetricsForDpi");
  // Without GetSystemMetricsForDpi, the metric is scaled by hand from the system DPI: 16 at 96 DPI
  // becomes MulDiv(16, 144, 96) = 24 at 144 DPI.
  if (for_dpi != nullptr) return for_dpi(index, static_cast<UINT>(dpi));
  return MulDiv(GetSystemMetrics(index), dpi, SystemDpi());
}

UniqueFont CreateScaledFont(const Scale& scale, const wchar_t* face, double points, int weight,
                            BYTE charset) {
  LOGFONTW lf{};
  lf.lfHeight = scale.FontHeight(points);
  lf.lfWeight = weight;
  lf.lfCharSet = charset;
  lf.lfQuality = DEFAULT_QUALITY;
  // lf was zeroed and at most LF_FACESIZE - 1 characters are copied, so a long face name is cut
  // short but stays terminated.
  wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return UniqueFont(CreateFontIndirectW(&lf));
}

int ApplyDpiChange(HWND hwnd, WPARAM wp, LPARAM lp) {
  const auto* suggested = reinterpret_cast<const RECT*>(lp);
  if (suggested != nullptr) {
    SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The new DPI is in the high word of wParam; 0 falls back to kDesignDpi.
  const int dpi = HIWORD(wp);
  return dpi > 0 ? dpi : kDesignDpi;
}

}  // namespace vantro

// The DPI a window is shown at, and what scales with it. Vantro is per-monitor DPI aware: each
// window takes the DPI of the monitor it is on (WM_DPICHANGED tells it when that changes), while
// stored positions are converted with the primary monitor's DPI, one for the whole desktop, so a
// stored position always comes back to the same pixel.
#pragma once

#include <windows.h>

#include "base/handles_win.h"
#include "picture/scale.h"

namespace vantro {

// Makes the process per-monitor DPI aware (v2 where the system has it, else v1, else system
// aware). The manifest asks for the same; this covers a program started without it.
void EnableDpiAwareness();

// The DPI of the primary monitor, the one DPI for stored positions.
int SystemDpi();

// The DPI of the monitor the window is on (the system DPI where the system cannot tell).
int WindowDpi(HWND hwnd);

// Scale for a window.
inline Scale WindowScale(HWND hwnd) {
  return Scale(WindowDpi(hwnd));
}

// A system metric (SM_CXSMICON, ...) at the given DPI.
int MetricForDpi(int index, int dpi);

// The system's small icon size at the DPI (16 at 96 DPI, 24 at 144 DPI).
inline int SmallIconSize(const Scale& scale) {
  return MetricForDpi(SM_CXSMICON, scale.dpi());
}

// A font of the given face and size in points at the scale's DPI.
UniqueFont CreateScaledFont(const Scale& scale, const wchar_t* face, double points,
                            int weight = FW_NORMAL, BYTE charset = GB2312_CHARSET);

// The suggested window rectangle of WM_DPICHANGED, applied; returns the new DPI.
int ApplyDpiChange(HWND hwnd, WPARAM wp, LPARAM lp);

}  // namespace vantro

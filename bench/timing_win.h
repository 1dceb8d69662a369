// The clock shared by the timers that run under Wine (with the median of median.h).
#pragma once

#include <windows.h>

#include "median.h"

namespace vantro::bench {

// Milliseconds from the performance counter.
inline double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

}  // namespace vantro::bench
